/*
 * Lets the player take the gem and the bone, and hides the room's own picture of each once its
 * pick-up has succeeded.
 */
#include "museum/rooms/room10/CloseupRoom10_1.h"

#include "museum/rooms/Room10.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room10::CloseupRoom10_1", CloseupRoom10_1)

CloseupRoom10_1::CloseupRoom10_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom10_1") {
    onClick("gem", [this](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemGem")) room<Room10>().hidePicture("gem");
    });
    onClick("bone", [this](rt::Event& e) {
        // The room's picture is called boneNew, unlike the object here.
        if (pickUp(*e.currentTarget, "ItemBone")) room<Room10>().hidePicture("boneNew");
    });
}

}  // namespace museum
