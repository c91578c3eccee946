#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The statue seen close: the tablet in its hands shows the way out of the
// board behind the wall panel. Looking at it shows where the panel gives.
class CloseupRoom16_3 : public Closeup {
public:
    explicit CloseupRoom16_3(rt::Runtime& runtime);
};

}  // namespace museum
