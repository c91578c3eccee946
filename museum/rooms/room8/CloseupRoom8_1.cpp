/*
 * Makes the handle in this view a pickup, handing over the room's handle object in the same call
 * as the clicked one.
 */
#include "museum/rooms/room8/CloseupRoom8_1.h"

#include "museum/rooms/Room8.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room8::CloseupRoom8_1", CloseupRoom8_1)

CloseupRoom8_1::CloseupRoom8_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom8_1") {
    onClick("handle", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemHandleRoom8", {}, {room<Room8>().handle}); });
}

}  // namespace museum
