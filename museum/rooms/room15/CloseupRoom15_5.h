#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The weight on its floor tile, with the anvil, the chain and the basin beside
// it (the smithy corner of closeup 3 from the other side). The anvil set under
// the raised weight keeps it up.
class CloseupRoom15_5 : public Closeup {
public:
    explicit CloseupRoom15_5(rt::Runtime& runtime);

    // The chain on the sword lifts the weight (true) or lets it drop (false).
    void weightRaised(bool up);
    // The chain is taken back over the anvil: the weight rests on it.
    void restOnAnvil();

    rt::DisplayObject* anvil = nullptr;
    rt::DisplayObject* chain = nullptr;
    rt::DisplayObject* waterBtn = nullptr;
    rt::DisplayObject* anvilBtn = nullptr;
    rt::DisplayObject* anvilPlaced = nullptr;
    rt::DisplayObject* wTile = nullptr;
    rt::DisplayObject* tileReleased = nullptr;
    rt::DisplayObject* wTileComplete = nullptr;
    rt::DisplayObject* weightHanging = nullptr;  // the weight up on its chain
};

}  // namespace museum
