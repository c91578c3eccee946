#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// Behind the swung-open painting: a niche with a lever in it.
class CloseupRoom6_6 : public Closeup {
public:
    explicit CloseupRoom6_6(rt::Runtime& runtime);
};

}  // namespace museum
