#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The bucket standing by the wall.
class CloseupRoom15_2 : public Closeup {
public:
    explicit CloseupRoom15_2(rt::Runtime& runtime);
};

}  // namespace museum
