/*
 * Hands out two items independently of each other; each click gives pickUp() the clicked object,
 * its item type and the room's own object for the same thing, prybar or p3.
 */
#include "museum/rooms/room13/CloseupRoom13_1.h"

#include "museum/rooms/Room13.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room13::CloseupRoom13_1", CloseupRoom13_1)

CloseupRoom13_1::CloseupRoom13_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom13_1") {
    auto* prybar = object("prybar");
    auto* painting = object("painting");
    onClick(*prybar, [this, prybar](rt::Event&) {
        pickUp(*prybar, "ItemPrybarRoom13", {}, {room<Room13>().prybar});
    });
    onClick(*painting, [this, painting](rt::Event&) {
        pickUp(*painting, "ItemAbsBlue", {}, {room<Room13>().p3});
    });
}

}  // namespace museum
