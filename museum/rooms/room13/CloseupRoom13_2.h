#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The cabinet drawer, stuck shut until the pry bar opens it on the vent key
// and the lever blueprint.
class CloseupRoom13_2 : public Closeup {
public:
    explicit CloseupRoom13_2(rt::Runtime& runtime);

};

}  // namespace museum
