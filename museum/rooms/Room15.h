#pragma once
#include "museum/RoomClass.h"

namespace museum {

// Room 15: the forge. A flame burns in front of the lever that lifts the grate
// over the exit, and a heavy weight on a floor tile holds the gate shut. Water
// from the basin puts out the flame; the lever, pulled down and chained there,
// keeps the grate up. The display sword, driven into the wall's crack with the
// hammer, carries the chain that lifts the weight; the anvil set under it keeps
// the weight up when the chain is taken back for the lever.
class Room15 : public RoomClass<Room15> {
public:
    explicit Room15(rt::Runtime& runtime);

    // Before the usual Back: the lever springs back unless chained (a chained
    // one leaves the grate open) and a sword left loose in the crack comes back.
    void goBack() override;

    // The room's view of what the closeups change.
    rt::DisplayObject* closeupBtn1 = nullptr;
    rt::DisplayObject* flame = nullptr;
    rt::DisplayObject* sword = nullptr;       // the sword on its display plaque
    rt::DisplayObject* grate = nullptr;       // the grate over the exit
    rt::DisplayObject* gate = nullptr;        // the gate the weight holds shut
    rt::DisplayObject* leverA = nullptr;      // the lever up
    rt::DisplayObject* leverB = nullptr;      // the lever down
    rt::DisplayObject* leverChain = nullptr;  // the chain that holds the lever down
    rt::DisplayObject* swordWall = nullptr;   // the sword driven into the crack
    rt::DisplayObject* chainPlaced = nullptr; // the chain from the sword to the weight
    rt::DisplayObject* wTile = nullptr;       // the weight resting on its tile
    rt::DisplayObject* tileReleased = nullptr;
    rt::DisplayObject* weightUp = nullptr;
    rt::DisplayObject* anvilPlaced = nullptr;
    rt::DisplayObject* anvil = nullptr;
    rt::DisplayObject* hammer = nullptr;
    rt::DisplayObject* chain = nullptr;
    rt::DisplayObject* bucket = nullptr;

    // Where the raised weight rests on the anvil.
    static constexpr double kRestX = 120, kRestY = 384;

    // Shows an object that had been taken away again, reacting again.
    static void bringBack(rt::DisplayObject& obj);

private:
    void init();
};

}  // namespace museum
