#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The high shelf, reached from the chair: the door handle lies there.
class CloseupRoom8_1 : public Closeup {
public:
    explicit CloseupRoom8_1(rt::Runtime& runtime);
};

}  // namespace museum
