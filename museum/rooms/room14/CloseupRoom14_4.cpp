/*
 * Sends the matchbox through the room's takeMatchPart(), its two item names in the reverse order
 * of CloseupRoom14_2, and the grenade through pickUpAt() with the room's accessories.
 */
#include "museum/rooms/room14/CloseupRoom14_4.h"

#include "museum/rooms/Room14.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room14::CloseupRoom14_4", CloseupRoom14_4)

CloseupRoom14_4::CloseupRoom14_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom14_4") {
    onClick("box", [this](rt::Event& e) { room<Room14>().takeMatchPart(*e.currentTarget, "ItemMatchbox", "ItemMatch"); });
    onClick("grenade", [this](rt::Event& e) {
        pickUpAt(*e.currentTarget, "ItemGrenade", Room14::centre(*e.currentTarget), {room<Room14>().accessories});
    });
}

}  // namespace museum
