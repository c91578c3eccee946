#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// A dry plant on the window sill, glad of some water.
class CloseupRoom18_5 : public Closeup {
public:
    explicit CloseupRoom18_5(rt::Runtime& runtime);
};

}  // namespace museum
