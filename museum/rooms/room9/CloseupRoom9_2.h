#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The tool shelf: a roll of duct tape.
class CloseupRoom9_2 : public Closeup {
public:
    explicit CloseupRoom9_2(rt::Runtime& runtime);
};

}  // namespace museum
