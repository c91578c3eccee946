#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The floor grille: the hatch key lies under its bars, out of the fingers'
// reach; a hairpin hooks it out.
class CloseupRoom12_6 : public Closeup {
public:
    explicit CloseupRoom12_6(rt::Runtime& runtime);
};

}  // namespace museum
