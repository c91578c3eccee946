#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The first note.
class CloseupRoom1_4 : public Closeup {
public:
    explicit CloseupRoom1_4(rt::Runtime& runtime);
};

}  // namespace museum
