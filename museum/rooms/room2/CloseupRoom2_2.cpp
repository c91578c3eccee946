#include "museum/rooms/room2/CloseupRoom2_2.h"

#include "museum/FXSounds.h"
#include "museum/rooms/Room2.h"
#include "museum/ui/Inventory.h"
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
    onPress("vasebtn", [this](rt::Event&) {
        if (Inventory::getSelectedType() != "ItemExtinguisher") return;
        vasebtn_->setMouseEnabled(false);
        brokenvase_->setVisible(true);
        lockpick_->setVisible(true);
        if (auto* room = Room2::_instance) {
            room->vasebroken->setVisible(true);
            room->vase->setVisible(false);
        }
        FXSounds::doPlay("SFXRoom2Vase");
    });
    onPress("lockpick", [this](rt::Event&) {
        if (auto* room = Room2::_instance)
            room->pickUp(*lockpick_, "ItemLockpick", static_cast<int>(lockpick_->x()), static_cast<int>(lockpick_->y()) + 20);
    });
}

}  // namespace museum
