#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The chair: a note with the first half of the chest's pin code.
class CloseupRoom4_3 : public Closeup {
public:
    explicit CloseupRoom4_3(rt::Runtime& runtime);
};

}  // namespace museum
