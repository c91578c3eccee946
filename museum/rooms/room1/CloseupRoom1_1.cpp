/*
 * Lets the player take the note and the pliers; each press hands pickUp the pressed object
 * together with the room's own object for the same thing.
 */
#include "museum/rooms/room1/CloseupRoom1_1.h"

#include "museum/rooms/Room1.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_1", CloseupRoom1_1)

CloseupRoom1_1::CloseupRoom1_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_1") {
    onPress("note", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemNote4", {}, {room<Room1>().note4}); });
    onPress("pliers", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemPliers", {}, {room<Room1>().pliers}); });
}

}  // namespace museum
