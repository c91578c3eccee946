#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The display cushion on its pedestal, with a hairpin on it.
class CloseupRoom12_3 : public Closeup {
public:
    explicit CloseupRoom12_3(rt::Runtime& runtime);
};

}  // namespace museum
