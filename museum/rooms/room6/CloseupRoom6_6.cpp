/*
 * Makes the lever in this view a pickup for the first clock lever, handing over the room's lever
 * object along with it.
 */
#include "museum/rooms/room6/CloseupRoom6_6.h"

#include "museum/rooms/Room6.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room6::CloseupRoom6_6", CloseupRoom6_6)

CloseupRoom6_6::CloseupRoom6_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom6_6") {
    onClick("lever", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemLever1", {}, {room<Room6>().lever}); });
}

}  // namespace museum
