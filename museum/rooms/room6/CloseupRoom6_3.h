#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The tall clock case. The key unlocks its upper door over two empty lever
// slots; with both levers set the lower compartment springs open on a
// crowbar. The shoes at its foot lead to their own view.
class CloseupRoom6_3 : public Closeup {
public:
    explicit CloseupRoom6_3(rt::Runtime& runtime);

private:
    void setLever();

    rt::DisplayObject* cabinBtn_ = nullptr;
    rt::DisplayObject* upperOpen_ = nullptr;
    rt::DisplayObject* lever1Placed_ = nullptr;
    rt::DisplayObject* lever2Placed_ = nullptr;
    rt::DisplayObject* lowerOpen_ = nullptr;
    rt::DisplayObject* crowbar_ = nullptr;
};

}  // namespace museum
