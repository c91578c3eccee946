#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The shelf by the door: the box cutter and the sun relic.
class CloseupRoom11_1 : public Closeup {
public:
    explicit CloseupRoom11_1(rt::Runtime& runtime);
};

}  // namespace museum
