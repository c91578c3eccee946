/*
 * Lets the player take the hairpin, passing the room's own pin to pickUp along with the clicked
 * object.
 */
#include "museum/rooms/room12/CloseupRoom12_3.h"

#include "museum/rooms/Room12.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room12::CloseupRoom12_3", CloseupRoom12_3)

CloseupRoom12_3::CloseupRoom12_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom12_3") {
    onClick("pin", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemHairpin", {}, {room<Room12>().pin}); });
}

}  // namespace museum
