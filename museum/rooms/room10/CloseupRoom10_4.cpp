/*
 * Lets the player take the tool; the room's picture, there named cutting_tool, is hidden only if
 * the pick-up succeeds.
 */
#include "museum/rooms/room10/CloseupRoom10_4.h"

#include "museum/rooms/Room10.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room10::CloseupRoom10_4", CloseupRoom10_4)

CloseupRoom10_4::CloseupRoom10_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom10_4") {
    onClick("tool", [this](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemTool")) room<Room10>().hidePicture("cutting_tool");
    });
}

}  // namespace museum
