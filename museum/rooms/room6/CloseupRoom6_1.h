#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The side table: the loose drawer handle and a lighter lie on it.
class CloseupRoom6_1 : public Closeup {
public:
    explicit CloseupRoom6_1(rt::Runtime& runtime);
};

}  // namespace museum
