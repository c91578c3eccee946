#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The statue with the screwdriver (tutorial).
class CloseupRoom1_5 : public Closeup {
public:
    explicit CloseupRoom1_5(rt::Runtime& runtime);
};

}  // namespace museum
