#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The ceiling hatch, seen from below: locked, and up in it the painting that
// belongs on the empty hook.
class CloseupRoom12_2 : public Closeup {
public:
    explicit CloseupRoom12_2(rt::Runtime& runtime);
};

}  // namespace museum
