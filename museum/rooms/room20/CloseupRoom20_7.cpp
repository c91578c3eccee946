/*
 * Makes the hook collectable: a click picks up ItemHook and passes the room's kuka along in the
 * same call.
 */
#include "museum/rooms/room20/CloseupRoom20_7.h"

#include "museum/rooms/Room20.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room20::CloseupRoom20_7", CloseupRoom20_7)

CloseupRoom20_7::CloseupRoom20_7(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom20_7") {
    onClick("hook", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemHook", {}, {room<Room20>().kuka}); });
}

}  // namespace museum
