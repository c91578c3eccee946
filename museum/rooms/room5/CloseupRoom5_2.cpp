/*
 * Takes a locker through three stages: a key reveals the ring lock, turning the rings to kSolution
 * lights the lamp, and a timer then removes the door so that the ladder can be taken. unlocked_
 * and lockDone guard the first two stages against repeated presses. The ring rotations are the
 * puzzle's state, and angle() brings them to one form for comparison.
 */
#include "museum/rooms/room5/CloseupRoom5_2.h"

#include <cmath>
#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room5.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room5::CloseupRoom5_2", CloseupRoom5_2)

CloseupRoom5_2::CloseupRoom5_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom5_2") {
    closedLocker_ = object("closedLocker");
    ladder_ = object("ladder");
    lock_ = object("lock");
    auto* lock = lock_->asContainer();
    // The lamp and rings are looked up inside the lock, so art that is not a container is refused
    // here, before the pointer is used.
    if (!lock) throw rt::AssetError("art of CloseupRoom5_2 has lock of the wrong kind");
    lamp_ = Room::picture(*lock, "lockLamp");
    lamp_->setVisible(false);
    lock_->setVisible(false);
    for (int i = 0; i < kRings; ++i) {
        rt::DisplayObject* ring = part(*lock, "circle" + std::to_string(i + 1));
        rings_[i] = ring;
        // Only rings that start on a quarter can ever reach the setting.
        if (std::fabs(ring->rotation() - std::round(ring->rotation() / kQuarter) * kQuarter) > 0.01)
            throw rt::AssetError("art of CloseupRoom5_2 turns circle" + std::to_string(i + 1) + " off the quarters");
        // Stores the cleaned angle, removing the small error allowed above and any negative or
        // full turns.
        ring->setRotation(angle(*ring));
        onPress(*ring, [this, ring](rt::Event&) { turn(*ring); });
    }

    // Unlocked, the door still stands in front of the ladder until the rings
    // are set: it keeps taking presses, it only does nothing with them.
    onPress(*closedLocker_, [this](rt::Event&) {
        if (unlocked_ || !ladder_->visible()) return;
        // unlocked_ is set only after the key was accepted; a failed use shakes the door and can
        // be tried again.
        if (!use("ItemKey5", Use::Consume, "SFXRoom5LockerUnlock")) return wiggle(*closedLocker_);
        unlocked_ = true;
        lock_->setVisible(true);
    });
    onClick(*ladder_, [this](rt::Event&) { pickUp(*ladder_, Room5::kLadder, {}, {room<Room5>().ladder1}); });
}

// Rounds to the nearest quarter and brings the result into 0 to 359. The remainder keeps its sign
// in C++, so a ring one quarter below zero gives -kQuarter and needs 360 added; a full 360 becomes
// 0.
int CloseupRoom5_2::angle(const rt::DisplayObject& ring) {
    long a = std::lround(ring.rotation() / kQuarter) * kQuarter % 360;
    return static_cast<int>(a < 0 ? a + 360 : a);
}

void CloseupRoom5_2::turn(rt::DisplayObject& ring) {
    if (lockDone) return;
    play("SFXRoom5LockerPuzzle");
    ring.setRotation((angle(ring) + kQuarter) % 360);
    for (int i = 0; i < kRings; ++i)
        if (angle(*rings_[i]) != kSolution[i]) return;
    // Set before the timer starts, so presses while the door waits to open cannot turn a ring or
    // start a second timer.
    lockDone = true;
    lamp_->setVisible(true);
    play("SFXRoom5LockerUnlock");
    openTimer_ = every(kOpenMs, [this] { swingOpen(); });
}

void CloseupRoom5_2::swingOpen() {
    // every() repeats, so the first call cancels the timer; otherwise the door would be removed
    // and the sound played again on each tick.
    cancel(openTimer_);
    openTimer_ = 0;
    takeAway(*closedLocker_);
    auto& room = this->room<Room5>();
    room.cabinetClosed->setVisible(false);
    // The room now shows the ladder in an open cabinet, matching the close-up; picking the ladder
    // up later passes this same object along.
    room.ladder1->setVisible(true);
    lock_->setVisible(false);
    play("SFXRoom2OpenCase");
}

}  // namespace museum
