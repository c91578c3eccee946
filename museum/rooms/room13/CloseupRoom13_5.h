#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The ceiling vent, locked until the key opens it; the open vent is the way out.
class CloseupRoom13_5 : public Closeup {
public:
    explicit CloseupRoom13_5(rt::Runtime& runtime);

};

}  // namespace museum
