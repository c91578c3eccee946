#pragma once
#include "museum/RoomClass.h"

namespace rt {
class Clip;
}

namespace museum {

// Room 2: a chain of three tools. The handle lying on the floor opens the
// extinguisher case, the extinguisher smashes the vase that hides a lockpick,
// and the lockpick opens the lid of a box whose three switches open the door.
class Room2 : public RoomClass<Room2> {
public:
    explicit Room2(rt::Runtime& runtime);

    void goBack() override;

    // The room's view of what happens in the closeups.
    rt::DisplayObject* extinguisherdoor = nullptr;
    rt::DisplayObject* extinguisher = nullptr;
    rt::DisplayObject* vase = nullptr;
    rt::DisplayObject* vasebroken = nullptr;
    rt::DisplayObject* caseOpen = nullptr;       // the case with its door swung open
    rt::DisplayObject* handleMounted = nullptr;  // the handle on the case's lock
    rt::DisplayObject* strongboxOpen = nullptr;  // the strongbox without its lid

private:
    void init();
    rt::Clip* background_ = nullptr;
    rt::DisplayObject* opendoor_ = nullptr;
};

}  // namespace museum
