/*
 * Lets the player take the stick and the rock. The room's picture of each is hidden only after its
 * pick-up succeeds, so a refused one stays in both views.
 */
#include "museum/rooms/room10/CloseupRoom10_2.h"

#include "museum/rooms/Room10.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room10::CloseupRoom10_2", CloseupRoom10_2)

CloseupRoom10_2::CloseupRoom10_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom10_2") {
    onClick("stick", [this](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemStick")) room<Room10>().hidePicture("stick");
    });
    onClick("rock", [this](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemRock")) room<Room10>().hidePicture("rock");
    });
}

}  // namespace museum
