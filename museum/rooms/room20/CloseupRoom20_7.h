#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The hook hanging on the parapet.
class CloseupRoom20_7 : public Closeup {
public:
    explicit CloseupRoom20_7(rt::Runtime& runtime);
};

}  // namespace museum
