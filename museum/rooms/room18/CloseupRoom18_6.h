#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The steel door: the explosive and then its cables go on it.
class CloseupRoom18_6 : public Closeup {
public:
    explicit CloseupRoom18_6(rt::Runtime& runtime);
};

}  // namespace museum
