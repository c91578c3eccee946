#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The bucket by the wall: a spike and a tube of glue.
class CloseupRoom5_5 : public Closeup {
public:
    explicit CloseupRoom5_5(rt::Runtime& runtime);
};

}  // namespace museum
