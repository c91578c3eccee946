/*
 * Offers two independent pickups, pliers and a note, built alike: a separate button takes the
 * click, and the call receives the close-up's picture together with its counterpart in the room.
 * Neither depends on the other, so they can be taken in either order.
 */
#include "museum/rooms/room4/CloseupRoom4_2.h"

#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_2", CloseupRoom4_2)

CloseupRoom4_2::CloseupRoom4_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_2") {
    rt::DisplayObject* pliers = object("pliers");
    rt::DisplayObject* note = object("note");
    onClick("pliers_btn", [this, pliers](rt::Event& e) {
        pickUpNear(*e.currentTarget, "ItemPliers2", *pliers, {20, 10}, {pliers, room<Room4>().pliers});
    });
    onClick("note_btn", [this, note](rt::Event& e) {
        pickUpNear(*e.currentTarget, "ItemNoteClock", *note, {20, 10}, {note, room<Room4>().cabinNote});
    });
}

}  // namespace museum
