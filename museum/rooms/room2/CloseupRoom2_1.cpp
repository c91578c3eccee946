/*
 * Takes the extinguisher case from fitting the handle to lifting out the extinguisher. Progress is
 * kept in what is visible: the handle, open door and extinguisher start hidden, and each step
 * shows its own and updates the room's pictures to match.
 */
#include "museum/rooms/room2/CloseupRoom2_1.h"

#include "museum/rooms/Room2.h"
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
        // The visible handle doubles as the fitted flag; testing it first keeps use() from running
        // a second time.
        if (handle_->visible() || !use("ItemHandle", Use::Consume, "SFXRoom2Handle")) return;
        handle_->setVisible(true);
        room<Room2>().handleMounted->setVisible(true);
    });
    // The handle turns the latch every time it is pressed; the case stays open.
    onPress(*handle_, [this](rt::Event&) {
        auto& room = this->room<Room2>();
        dooropen_->setVisible(true);
        // The room's extinguisher tells whether one is left, so a later press of the handle shows
        // none here once that one is hidden.
        if (room.extinguisher->visible()) extinguisher_->setVisible(true);
        room.extinguisherdoor->setVisible(false);
        room.caseOpen->setVisible(true);
        play("SFXRoom2OpenCase");
    });
    onPress(*extinguisher_, [this](rt::Event&) {
        pickUp(*extinguisher_, "ItemExtinguisher", {0, 100}, {room<Room2>().extinguisher});
    });
}

}  // namespace museum
