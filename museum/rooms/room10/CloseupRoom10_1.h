#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The altar: a red gem and a bone lie on it.
class CloseupRoom10_1 : public Closeup {
public:
    explicit CloseupRoom10_1(rt::Runtime& runtime);
};

}  // namespace museum
