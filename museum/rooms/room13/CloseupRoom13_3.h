#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The empty frame: the blue painting hung in it pushes out the yellow one
// tucked behind its backing board.
class CloseupRoom13_3 : public Closeup {
public:
    explicit CloseupRoom13_3(rt::Runtime& runtime);

};

}  // namespace museum
