/*
 * Makes the screwdriver tip in this view a pickup, handing over the room's own tip object in the
 * same call as the clicked one.
 */
#include "museum/rooms/room5/CloseupRoom5_3.h"

#include "museum/rooms/Room5.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room5::CloseupRoom5_3", CloseupRoom5_3)

CloseupRoom5_3::CloseupRoom5_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom5_3") {
    onClick("screwdriverTip", [this](rt::Event& e) {
        pickUp(*e.currentTarget, "ItemScrewdriverTip", {}, {room<Room5>().screwdriverTip});
    });
}

}  // namespace museum
