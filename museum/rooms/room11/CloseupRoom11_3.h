#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The wall vent: the screwdriver takes its grille off; behind it lie the first note and the star relic.
class CloseupRoom11_3 : public Closeup {
public:
    explicit CloseupRoom11_3(rt::Runtime& runtime);
};

}  // namespace museum
