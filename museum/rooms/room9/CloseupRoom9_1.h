#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The crate by the wall: a spare fuse lies on it.
class CloseupRoom9_1 : public Closeup {
public:
    explicit CloseupRoom9_1(rt::Runtime& runtime);
};

}  // namespace museum
