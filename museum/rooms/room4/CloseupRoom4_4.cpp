/*
 * Turns two clock hands by dragging and opens a compartment when both are left within their
 * ranges. A press records the hand in dragged_, pointer moves rotate it, and the release stops the
 * ticking and tests both angles. Success sets done, which refuses further drags, and updates the
 * room's view too.
 */
#include "museum/rooms/room4/CloseupRoom4_4.h"

#include <cmath>
#include <numbers>

#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_4", CloseupRoom4_4)

CloseupRoom4_4::CloseupRoom4_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_4") {
    hours_ = object("hours");
    mins_ = object("mins");
    compartment_ = object("clock");
    note_ = object("note");
    compartment_->setVisible(false);
    note_->setVisible(false);
    for (auto* hand : {hours_, mins_})
        onPress(*hand, [this, hand](rt::Event& e) { startDrag(hand, e.stageX, e.stageY); });
    onClick(*note_, [this](rt::Event&) {
        pickUp(*note_, "ItemNotePart2", {10, 20}, {room<Room4>().clockNote});
    });
}

void CloseupRoom4_4::pointAt(rt::DisplayObject& hand, double stageX, double stageY) const {
    rt::Point o = hand.localToGlobal({0, 0});
    // Stage y grows downwards, so angles run clockwise from the right and upward ones are
    // negative. A pointer 100 right of and 100 above the pivot gives -45, which lies in the hour
    // range.
    hand.setRotation(std::atan2(stageY - o.y, stageX - o.x) * 180 / std::numbers::pi);
}

void CloseupRoom4_4::startDrag(rt::DisplayObject* hand, double stageX, double stageY) {
    if (done) return;
    drag_.end();  // a hand still held is let go first
    // Recorded after the earlier drag has ended, because endDrag() clears dragged_.
    dragged_ = hand;
    pointAt(*hand, stageX, stageY);
    loop(kTick, kTickLevel);
    // A pointer that leaves the canvas lets go as well.
    drag_.start(
        [this](double x, double y) {
            if (dragged_) pointAt(*dragged_, x, y);
        },
        [this] { endDrag(); });
}

void CloseupRoom4_4::endDrag() {
    // With no hand held there is nothing to finish, so a repeated end neither stops the sound
    // again nor tests the time.
    if (!dragged_) return;
    stopLoop(kTick);
    dragged_ = nullptr;
    double h = hours_->rotation(), m = mins_->rotation();
    // Tested on release, so sweeping a hand through its range does not open the clock. The limits
    // themselves do not count: an hour hand at exactly -35 fails.
    if (h > kHoursMin && h < kHoursMax && m > kMinsMin && m < kMinsMax) opened();
}

void CloseupRoom4_4::opened() {
    done = true;
    note_->setVisible(true);
    compartment_->setVisible(true);
    auto& room = this->room<Room4>();
    room.clock->setVisible(true);
    room.clockNote->setVisible(true);
    for (auto* hand : {hours_, mins_}) {
        hand->setMouseEnabled(false);
        hand->setMouseChildren(false);
    }
    play("SFXRoom5LockerOpen");
}

}  // namespace museum
