#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The pair of shoes: a key is tucked into one of them.
class CloseupRoom6_4 : public Closeup {
public:
    explicit CloseupRoom6_4(rt::Runtime& runtime);
};

}  // namespace museum
