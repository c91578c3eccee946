#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The painting of the three weathervanes: only to be looked at.
class CloseupRoom2_3 : public Closeup {
public:
    explicit CloseupRoom2_3(rt::Runtime& runtime);
};

}  // namespace museum
