/*
 * Makes the spike and the glue two independent pickups, each handing over the room's object of the
 * same name, so they can be taken in either order.
 */
#include "museum/rooms/room5/CloseupRoom5_5.h"

#include "museum/rooms/Room5.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room5::CloseupRoom5_5", CloseupRoom5_5)

CloseupRoom5_5::CloseupRoom5_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom5_5") {
    onClick("spike", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemTrowel", {}, {room<Room5>().spike}); });
    onClick("glue", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemGlue", {}, {room<Room5>().glue}); });
}

}  // namespace museum
