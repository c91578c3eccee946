/*
 * Opens the locker door with its key and then offers the card behind it, keeping the room's locker
 * in step.
 */
#include "museum/rooms/room8/CloseupRoom8_2.h"

#include "museum/rooms/Room8.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room8::CloseupRoom8_2", CloseupRoom8_2)

CloseupRoom8_2::CloseupRoom8_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom8_2") {
    closed_ = object("closed");
    card_ = object("card");
    onClick(*closed_, [this](rt::Event&) {
        // Without the key the door only wiggles, and neither view changes.
        if (!use(kKey, Use::Consume, "SFXRoom8Drawer")) return wiggle(*closed_);
        auto& room = this->room<Room8>();
        room.lockerOpened->setVisible(true);
        room.cardInLocker->setVisible(true);
        takeAway(*closed_);
    });
    // The room's card goes with this one, since opening the door showed both.
    onClick(*card_, [this](rt::Event&) { pickUp(*card_, "ItemCardRoom8", {}, {room<Room8>().cardInLocker}); });
}

}  // namespace museum
