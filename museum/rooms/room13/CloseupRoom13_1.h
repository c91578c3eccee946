#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The bench: the pry bar and the blue painting leaning against it.
class CloseupRoom13_1 : public Closeup {
public:
    explicit CloseupRoom13_1(rt::Runtime& runtime);

};

}  // namespace museum
