/*
 * Makes the loose piece in this view a pickup, handing over the room's woodenPiece in the same
 * call as the clicked object.
 */
#include "museum/rooms/room7/CloseupRoom7_1.h"

#include "museum/rooms/Room7.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room7::CloseupRoom7_1", CloseupRoom7_1)

CloseupRoom7_1::CloseupRoom7_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom7_1") {
    onClick("item", [this](rt::Event& e) {
        pickUp(*e.currentTarget, "ItemWoodenPiece", {50, 50}, {room<Room7>().woodenPiece});
    });
}

}  // namespace museum
