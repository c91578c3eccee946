#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The accessories crate: a matchbox and a grenade.
class CloseupRoom14_4 : public Closeup {
public:
    explicit CloseupRoom14_4(rt::Runtime& runtime);
};

}  // namespace museum
