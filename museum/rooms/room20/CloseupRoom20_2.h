#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The air conditioner: the pliers open its grille, then pull out its filter,
// behind which the star map is hidden.
class CloseupRoom20_2 : public Closeup {
public:
    explicit CloseupRoom20_2(rt::Runtime& runtime);

private:
    void clickCon();
    rt::DisplayObject *conBtn_, *airConOpen_, *airConEmpty_, *map_;
};

}  // namespace museum
