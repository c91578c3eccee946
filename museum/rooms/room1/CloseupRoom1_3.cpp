/*
 * Lets the player take one note, passing the room's own note3 to pickUp along with the pressed
 * object.
 */
#include "museum/rooms/room1/CloseupRoom1_3.h"

#include "museum/rooms/Room1.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_3", CloseupRoom1_3)

CloseupRoom1_3::CloseupRoom1_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_3") {
    onPress("note", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemNote3", {}, {room<Room1>().note3}); });
}

}  // namespace museum
