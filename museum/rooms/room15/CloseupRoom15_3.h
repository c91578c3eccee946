#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The smithy corner seen from the basin: the anvil, the hammer, the chain and
// the water basin. Closeup 5 shows the same corner from the weight's side.
class CloseupRoom15_3 : public Closeup {
public:
    explicit CloseupRoom15_3(rt::Runtime& runtime);

    rt::DisplayObject* anvil = nullptr;
    rt::DisplayObject* hammer = nullptr;
    rt::DisplayObject* chain = nullptr;
    rt::DisplayObject* water = nullptr;
};

}  // namespace museum
