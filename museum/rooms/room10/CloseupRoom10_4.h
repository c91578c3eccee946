#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The old crate: a cutting tool lies on it.
class CloseupRoom10_4 : public Closeup {
public:
    explicit CloseupRoom10_4(rt::Runtime& runtime);
};

}  // namespace museum
