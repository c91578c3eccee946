/*
 * Takes two items on the same door in a fixed order, ItemC4 and then ItemCables, and mirrors each
 * in the room. Whether the explosive picture is visible decides which item a click asks for, so
 * the cables cannot go on first. After the cables the door stops taking clicks.
 */
#include "museum/rooms/room18/CloseupRoom18_6.h"

#include "museum/rooms/Room18.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room18::CloseupRoom18_6", CloseupRoom18_6)

CloseupRoom18_6::CloseupRoom18_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom18_6") {
    auto* door = object("doorBtn");
    auto* explosive = picture("explosive");
    auto* wire = picture("wire");
    explosive->setVisible(false);
    wire->setVisible(false);
    onClick(*door, [this, door, explosive, wire](rt::Event&) {
        auto& r = room<Room18>();
        if (!explosive->visible()) {
            if (!use("ItemC4", Use::Consume, "SFXRoom5Glue")) return;
            explosive->setVisible(true);
            r.explosive->setVisible(true);
        } else {
            if (!use("ItemCables", Use::Consume, "SFXRoom5Glue")) return;
            wire->setVisible(true);
            r.wire->setVisible(true);
            door->setMouseEnabled(false);
        }
    });
}

}  // namespace museum
