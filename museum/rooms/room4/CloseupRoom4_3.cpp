/*
 * Lets the note be picked up by a click on the note itself, passing along the room's chairNote as
 * its counterpart.
 */
#include "museum/rooms/room4/CloseupRoom4_3.h"

#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_3", CloseupRoom4_3)

CloseupRoom4_3::CloseupRoom4_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_3") {
    onClick("note", [this](rt::Event& e) {
        pickUp(*e.currentTarget, "ItemNoteChair", {30, 30}, {room<Room4>().chairNote});
    });
}

}  // namespace museum
