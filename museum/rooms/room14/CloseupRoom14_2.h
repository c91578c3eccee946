#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The powder shelf: a cannonball and a match.
class CloseupRoom14_2 : public Closeup {
public:
    explicit CloseupRoom14_2(rt::Runtime& runtime);
};

}  // namespace museum
