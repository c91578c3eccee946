#pragma once
#include "museum/RoomClass.h"

namespace museum {

// Room 3: a box with a two-digit combination holds the key to a cabinet with a
// note in it; a keypad code switches off the laser barrier; a screw from the
// tool shelf opens the vent door; the vent behind them is the way out.
class Room3 : public RoomClass<Room3> {
public:
    explicit Room3(rt::Runtime& runtime);

    // The room's view of things changed from the closeups.
    rt::DisplayObject* box_closed = nullptr;
    rt::DisplayObject* lasers = nullptr;
    rt::DisplayObject* screw = nullptr;
    rt::DisplayObject* boxOpen = nullptr;  // the opened box on its stand

private:
    void init();
    void pressCabinet();
    void pressDoor();

    rt::DisplayObject* cabinet_ = nullptr;
    rt::DisplayObject* cabinetBtn_ = nullptr;
    rt::DisplayObject* noteimg_ = nullptr;
    rt::DisplayObject* door_ = nullptr;
};

}  // namespace museum
