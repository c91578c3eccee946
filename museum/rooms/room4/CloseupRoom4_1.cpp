/*
 * Lets the hairpin be taken by a click on its button, handing the pickup both the close-up's
 * picture and the room's pin so that the two views are dealt with together.
 */
#include "museum/rooms/room4/CloseupRoom4_1.h"

#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_1", CloseupRoom4_1)

CloseupRoom4_1::CloseupRoom4_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_1") {
    rt::DisplayObject* hairpin = object("hairpin");
    onClick("hairpin_btn", [this, hairpin](rt::Event& e) {
        pickUpNear(*e.currentTarget, "ItemHairpin", *hairpin, {10, 0}, {hairpin, room<Room4>().pin});
    });
}

}  // namespace museum
