/*
 * Lets the player take one note; no object of the room is passed along with it.
 */
#include "museum/rooms/room1/CloseupRoom1_4.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_4", CloseupRoom1_4)

CloseupRoom1_4::CloseupRoom1_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_4") {
    onPress("note", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemNote1"); });
}

}  // namespace museum
