#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The display case: a note (the fourth) and the pliers.
class CloseupRoom1_1 : public Closeup {
public:
    explicit CloseupRoom1_1(rt::Runtime& runtime);
};

}  // namespace museum
