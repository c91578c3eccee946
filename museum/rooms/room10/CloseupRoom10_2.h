#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The rubble in the corner: a stick and a loose rock.
class CloseupRoom10_2 : public Closeup {
public:
    explicit CloseupRoom10_2(rt::Runtime& runtime);
};

}  // namespace museum
