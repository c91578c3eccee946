#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The side table: the hairpin.
class CloseupRoom4_1 : public Closeup {
public:
    explicit CloseupRoom4_1(rt::Runtime& runtime);
};

}  // namespace museum
