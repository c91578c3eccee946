/*
 * Breaks the vase with the extinguisher and uncovers the lockpick, changing the room's vase at the
 * same moment.
 */
#include "museum/rooms/room2/CloseupRoom2_2.h"

#include "museum/rooms/Room2.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room2::CloseupRoom2_2", CloseupRoom2_2)

CloseupRoom2_2::CloseupRoom2_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom2_2") {
    vasebtn_ = object("vasebtn");
    brokenvase_ = object("brokenvase");
    lockpick_ = object("lockpick");
    brokenvase_->setVisible(false);
    lockpick_->setVisible(false);

    // The extinguisher is swung, not used up: it stays in the inventory.
    onPress(*vasebtn_, [this](rt::Event&) {
        if (!use("ItemExtinguisher", Use::Keep)) return wiggle(*vasebtn_);
        // The extinguisher is kept, so without this another press would run the smash again and
        // show the lockpick once more. A failed use() returns before this and leaves the vase
        // whole.
        vasebtn_->setMouseEnabled(false);
        brokenvase_->setVisible(true);
        lockpick_->setVisible(true);
        auto& room = this->room<Room2>();
        room.vasebroken->setVisible(true);
        room.vase->setVisible(false);
        play("SFXRoom2Vase");
    });
    onPress(*lockpick_, [this](rt::Event&) { pickUp(*lockpick_, "ItemLockpick", {0, 20}); });
}

}  // namespace museum
