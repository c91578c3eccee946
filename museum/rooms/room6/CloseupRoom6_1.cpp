/*
 * Makes the handle and the lighter two independent pickups, each handing over the room's object of
 * the same name, so neither has to be taken before the other.
 */
#include "museum/rooms/room6/CloseupRoom6_1.h"

#include "museum/rooms/Room6.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room6::CloseupRoom6_1", CloseupRoom6_1)

CloseupRoom6_1::CloseupRoom6_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom6_1") {
    onClick("handle", [this](rt::Event& e) {
        pickUp(*e.currentTarget, "ItemHandleRoom6", {}, {room<Room6>().handle});
    });
    onClick("lighter", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemLighter", {}, {room<Room6>().lighter}); });
}

}  // namespace museum
