#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The workbench: the screwdriver's handle, and the fitter's note with the
// cabinet lock's setting pinned above it.
class CloseupRoom5_1 : public Closeup {
public:
    explicit CloseupRoom5_1(rt::Runtime& runtime);
};

}  // namespace museum
