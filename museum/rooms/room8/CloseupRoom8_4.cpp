/*
 * Fits a card and a handle into two slots in either order and opens the door when both are in. No
 * separate flags are kept: a slot's alpha is the record, 0 for empty and 1 for fitted. Both click
 * handlers end in afterSlotClick, which decides about the door.
 */
#include "museum/rooms/room8/CloseupRoom8_4.h"

#include "museum/rooms/Room8.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room8::CloseupRoom8_4", CloseupRoom8_4)

namespace {
// A slot shows what was fitted into it; empty it is only its drawn opening.
void fit(rt::DisplayObject& slot) {
    // This also marks the slot as fitted, since cardFitted and handleFitted read the alpha.
    slot.setAlpha(1);
    slot.setMouseEnabled(false);
    slot.setMouseChildren(false);
}
}  // namespace

CloseupRoom8_4::CloseupRoom8_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom8_4") {
    card_ = object("card");
    handle_ = object("handle");
    card_->setAlpha(0);
    handle_->setAlpha(0);
    onClick(*card_, [this](rt::Event&) {
        if (!cardFitted() && use(kCard, Use::Consume, "SFXRoom3Button")) {
            fit(*card_);
            room<Room8>().cardPlaced->setVisible(true);
        }
        afterSlotClick();
    });
    onClick(*handle_, [this](rt::Event&) {
        if (!handleFitted() && use(kHandle, Use::Consume)) {
            fit(*handle_);
            room<Room8>().handlePlaced->setVisible(true);
            play("SFXRoom8Handle");
        }
        afterSlotClick();
    });
}

// The exact comparison works because this code sets the alpha only to 0 or 1.
bool CloseupRoom8_4::cardFitted() const { return card_->alpha() == 1; }
bool CloseupRoom8_4::handleFitted() const { return handle_->alpha() == 1; }

void CloseupRoom8_4::afterSlotClick() {
    if (!cardFitted() || !handleFitted()) return;
    auto& room = this->room<Room8>();
    // A door already open ends the call, so the view is not closed and the sound not played a
    // second time.
    if (room.doorOpen->visible()) return;
    room.doorOpen->setVisible(true);
    close();
    play("SFXRoom8Door");
}

}  // namespace museum
