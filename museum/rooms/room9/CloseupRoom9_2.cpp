/*
 * Binds a click on the tape to the shared pickUp, which is also handed the room's tapeFar.
 */
#include "museum/rooms/room9/CloseupRoom9_2.h"

#include "museum/rooms/Room9.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room9::CloseupRoom9_2", CloseupRoom9_2)

CloseupRoom9_2::CloseupRoom9_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom9_2") {
    onClick("ducktape", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemDucktape", {}, {room<Room9>().tapeFar}); });
}

}  // namespace museum
