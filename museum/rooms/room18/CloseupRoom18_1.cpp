/*
 * Gives out ItemKeyRoom18 on a click on keyBtn; the keyHider picture stays hidden until pickUp
 * reports success.
 */
#include "museum/rooms/room18/CloseupRoom18_1.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room18::CloseupRoom18_1", CloseupRoom18_1)

CloseupRoom18_1::CloseupRoom18_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom18_1") {
    auto* hider = picture("keyHider");
    hider->setVisible(false);
    onClick("keyBtn", [this, hider](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemKeyRoom18")) hider->setVisible(true);
    });
}

}  // namespace museum
