/*
 * Drives the clock case through a chain of clicks, with the visibility of its pictures serving as
 * the record of progress. The key reveals the upper part, whose clicks go to setLever, and the
 * second lever to be set reveals the lower compartment and the crowbar. Steps that change the case
 * are repeated on the room's objects.
 */
#include "museum/rooms/room6/CloseupRoom6_3.h"

#include "museum/rooms/Room6.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room6::CloseupRoom6_3", CloseupRoom6_3)

CloseupRoom6_3::CloseupRoom6_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom6_3") {
    cabinBtn_ = object("cabin_btn");
    upperOpen_ = object("upper_open");
    lever1Placed_ = picture("lever1_placed");
    lever2Placed_ = picture("lever2_placed");
    lowerOpen_ = object("lower_open");
    crowbar_ = picture("crowbar");
    for (rt::DisplayObject* o : {crowbar_, lever1Placed_, lever2Placed_, lowerOpen_, upperOpen_}) o->setVisible(false);

    onClick(*cabinBtn_, [this](rt::Event&) {
        if (!use("ItemKeyRoom6", Use::Consume, "SFXRoom6Watch")) return wiggle(*cabinBtn_);
        // The key is spent by now, so the keyhole stops taking presses and cannot ask for it
        // again.
        cabinBtn_->setMouseEnabled(false);
        upperOpen_->setVisible(true);
        room<Room6>().clockOpen->setVisible(true);
    });
    onClick(*upperOpen_, [this](rt::Event&) { setLever(); });
    // The crowbar flies in from where it lies; the compartment stays open.
    onClick(*lowerOpen_, [this](rt::Event&) {
        if (crowbar_->visible() && pickUp(*crowbar_, "ItemCrowbar")) lowerOpen_->setMouseEnabled(false);
    });
    onClick("shoesCloseup", [this](rt::Event&) {
        room<Room6>().switchToCloseup(4);
        play("Click", 0.5);
    });
}

// Sets at most one lever per click, in either order, because each slot accepts only its own item.
void CloseupRoom6_3::setLever() {
    auto& room = this->room<Room6>();
    // The slot is tested before use, so a filled slot never tries to consume an item.
    if (!lever1Placed_->visible() && use("ItemLever1", Use::Consume, "SFXRoom6PlacePart")) {
        lever1Placed_->setVisible(true);
        room.lever1->setVisible(true);
    } else if (!lever2Placed_->visible() && use("ItemLever2", Use::Consume, "SFXRoom6PlacePart")) {
        lever2Placed_->setVisible(true);
        room.lever2->setVisible(true);
    } else {
        return;
    }
    // With only lever 1 set the click ends here; setting lever 2 next passes this test and opens
    // the compartment.
    if (!lever1Placed_->visible() || !lever2Placed_->visible()) return;
    play("SFXRoom6Open");
    lowerOpen_->setVisible(true);
    crowbar_->setVisible(true);
    upperOpen_->setMouseEnabled(false);
    room.clockCabinOpen->setVisible(true);
}

}  // namespace museum
