#pragma once
#include "museum/RoomClass.h"

namespace museum {

class IntroScreen;

// Room 4: a locked door, a cabinet, a chair, a wall clock and a locked chest.
// A hairpin and pliers make a lockpick for the chest's four-pin lock; the key
// inside opens the door. Setting the clock to a quarter to two opens its
// compartment with the last of three clue notes. The narrator asks for a
// rating on entry.
class Room4 : public RoomClass<Room4> {
public:
    static constexpr double kRateDelay = 0.2;
    static constexpr const char* kKey = "ItemKey4";

    explicit Room4(rt::Runtime& runtime);

    // The room's view of things the closeups change.
    rt::DisplayObject* pin = nullptr;         // the hairpin on the side table
    rt::DisplayObject* pliers = nullptr;      // the pliers in the cabinet
    rt::DisplayObject* cabinNote = nullptr;   // the note in the cabinet
    rt::DisplayObject* chairNote = nullptr;   // the note on the chair
    rt::DisplayObject* clock = nullptr;       // the clock with its compartment open
    rt::DisplayObject* clockNote = nullptr;   // the note in the open compartment
    rt::DisplayObject* chestOpen = nullptr;   // the opened chest

    // The game's narrator overlay (nullptr outside a game).
    static IntroScreen* intro();

private:
    void init();
    rt::DisplayObject* door_ = nullptr;
    rt::DisplayObject* exitGlow_ = nullptr;
};

}  // namespace museum
