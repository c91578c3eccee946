#pragma once
#include <array>

#include "museum/RoomClass.h"

namespace museum {

// Room 6: the candle room. Three candles on a chest of drawers, lit in the
// order the painting above them shows, swing the painting open on a lever; a
// second lever lies in a drawer that wants a handle. The key in the shoes opens
// the tall clock case, both levers set into it release a crowbar, and the
// crowbar prises the planks off the door.
class Room6 : public RoomClass<Room6> {
public:
    explicit Room6(rt::Runtime& runtime);

    // Back first closes the candle view of the chest, if it is open.
    void goBack() override;

    // The room's view of what is done in the closeups.
    rt::DisplayObject* handle = nullptr;
    rt::DisplayObject* lighter = nullptr;
    rt::DisplayObject* handlePlaced = nullptr;
    rt::DisplayObject* drawerOpen = nullptr;
    rt::DisplayObject* openPainting = nullptr;
    rt::DisplayObject* lever = nullptr;
    rt::DisplayObject* clockOpen = nullptr;
    rt::DisplayObject* lever1 = nullptr;
    rt::DisplayObject* lever2 = nullptr;
    rt::DisplayObject* clockCabinOpen = nullptr;
    rt::DisplayObject* planks = nullptr;
    rt::DisplayObject* doorOpen = nullptr;
    // The flames of the three candles on the chest, as seen from the room.
    std::array<rt::DisplayObject*, 3> lit{};

private:
    void init();
};

}  // namespace museum
