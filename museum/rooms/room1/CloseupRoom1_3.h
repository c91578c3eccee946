#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The third note.
class CloseupRoom1_3 : public Closeup {
public:
    explicit CloseupRoom1_3(rt::Runtime& runtime);
};

}  // namespace museum
