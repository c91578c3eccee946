#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The cabinet: the pliers and a note with the clock's time.
class CloseupRoom4_2 : public Closeup {
public:
    explicit CloseupRoom4_2(rt::Runtime& runtime);
};

}  // namespace museum
