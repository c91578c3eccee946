/*
 * Hands out two items: the ball goes through pickUpAt() with the room's cannonBall, the match
 * through the room's takeMatchPart(), which is also given the name of its counterpart, the
 * matchbox.
 */
#include "museum/rooms/room14/CloseupRoom14_2.h"

#include "museum/rooms/Room14.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room14::CloseupRoom14_2", CloseupRoom14_2)

CloseupRoom14_2::CloseupRoom14_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom14_2") {
    onClick("ball", [this](rt::Event& e) {
        auto& r = room<Room14>();
        pickUpAt(*e.currentTarget, "ItemCannonBall", Room14::centre(*e.currentTarget), {r.cannonBall});
    });
    onClick("match", [this](rt::Event& e) { room<Room14>().takeMatchPart(*e.currentTarget, "ItemMatch", "ItemMatchbox"); });
}

}  // namespace museum
