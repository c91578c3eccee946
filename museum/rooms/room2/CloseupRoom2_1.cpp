#include "museum/rooms/room2/CloseupRoom2_1.h"

#include "museum/FXSounds.h"
#include "museum/rooms/Room2.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room2::CloseupRoom2_1", CloseupRoom2_1)

CloseupRoom2_1::CloseupRoom2_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom2_1") {
    handle_ = object("handle");
    dooropen_ = object("dooropen");
    extinguisher_ = object("extinguisher");
    handle_->setVisible(false);
    dooropen_->setVisible(false);
    extinguisher_->setVisible(false);

    onPress("addHandleBtn", [this](rt::Event&) {
        if (handle_->visible() || Inventory::getSelectedType() != "ItemHandle") return;
        handle_->setVisible(true);
        Inventory::_instance->removeItemOfType("ItemHandle");
        FXSounds::doPlay("SFXRoom2Handle");
    });
    // The handle turns the latch every time it is pressed; the case stays open.
    onPress("handle", [this](rt::Event&) {
        auto* room = Room2::_instance;
        dooropen_->setVisible(true);
        if (room && room->extinguisher->visible()) extinguisher_->setVisible(true);
        if (room) room->extinguisherdoor->setVisible(false);
        FXSounds::doPlay("SFXRoom2OpenCase");
    });
    onPress("extinguisher", [this](rt::Event&) {
        auto* room = Room2::_instance;
        if (!room) return;
        room->pickUp(*extinguisher_, "ItemExtinguisher", static_cast<int>(extinguisher_->x()),
                     static_cast<int>(extinguisher_->y()) + 100, {room->extinguisher});
    });
}

}  // namespace museum
