#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The cannon's breech, propped up on the stool: the bore takes the ball and
// the gunpowder in either order, the touch-hole takes the fuse, and the lit
// match on the fitted fuse fires the loaded cannon at the door.
class CloseupRoom14_1 : public Closeup {
public:
    explicit CloseupRoom14_1(rt::Runtime& runtime);

    bool loadedBall() const { return cannonLoaded; }
    bool loadedPowder() const { return powderLoaded; }
    bool fired() const { return fired_; }

private:
    void clickFuse();

    bool cannonLoaded = false;
    bool powderLoaded = false;
    bool fired_ = false;
    rt::DisplayObject* fuse_ = nullptr;
};

}  // namespace museum
