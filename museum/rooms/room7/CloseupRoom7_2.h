#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The restorer's shelf: the box's symbol panel, a magnifying glass and pliers.
class CloseupRoom7_2 : public Closeup {
public:
    explicit CloseupRoom7_2(rt::Runtime& runtime);
};

}  // namespace museum
