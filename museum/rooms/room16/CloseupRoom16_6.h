#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The door wall seen close: the trigger stone takes the stone key and, pressed,
// opens the right wing. The bricks, the statue, the pry bar and the wings
// follow what happens to them in the room.
class CloseupRoom16_6 : public Closeup {
public:
    explicit CloseupRoom16_6(rt::Runtime& runtime);

    rt::DisplayObject* tA = nullptr;
    rt::DisplayObject* tB = nullptr;
    rt::DisplayObject* tC = nullptr;
    rt::DisplayObject* bricks = nullptr;
    rt::DisplayObject* statue = nullptr;
    rt::DisplayObject* prybar = nullptr;
    rt::DisplayObject* doorLeft = nullptr;
    rt::DisplayObject* doorRight = nullptr;

private:
    bool pressed_ = false;
};

}  // namespace museum
