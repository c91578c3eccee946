#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The wall shelf: the screwdriver's tip.
class CloseupRoom5_3 : public Closeup {
public:
    explicit CloseupRoom5_3(rt::Runtime& runtime);
};

}  // namespace museum
