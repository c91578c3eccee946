/*
 * Lets the player take the tool and the relic from one view, each pick-up naming the room's own
 * object for the same thing as well.
 */
#include "museum/rooms/room11/CloseupRoom11_1.h"

#include "museum/rooms/Room11.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room11::CloseupRoom11_1", CloseupRoom11_1)

CloseupRoom11_1::CloseupRoom11_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom11_1") {
    onClick("tool", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemToolRoom11", {}, {room<Room11>().tool}); });
    onClick("relic", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemRelic1", {}, {room<Room11>().relic1}); });
}

}  // namespace museum
