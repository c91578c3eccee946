#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The loose floor tile: lifted, it shows the second note and the pyramid relic.
class CloseupRoom11_4 : public Closeup {
public:
    explicit CloseupRoom11_4(rt::Runtime& runtime);
};

}  // namespace museum
