#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The tool shelf: the screw that opens the vent door, and the keypad's code card.
class CloseupRoom3_3 : public Closeup {
public:
    explicit CloseupRoom3_3(rt::Runtime& runtime);
};

}  // namespace museum
