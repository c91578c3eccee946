#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The taped cardboard box: the cutter opens it on a screwdriver and the moon relic.
class CloseupRoom11_2 : public Closeup {
public:
    explicit CloseupRoom11_2(rt::Runtime& runtime);
};

}  // namespace museum
