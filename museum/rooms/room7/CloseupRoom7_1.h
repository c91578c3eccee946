#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The crate of old frames: a loose wooden peg lies on top.
class CloseupRoom7_1 : public Closeup {
public:
    explicit CloseupRoom7_1(rt::Runtime& runtime);
};

}  // namespace museum
