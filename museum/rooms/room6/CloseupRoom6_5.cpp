/*
 * Holds the exit behind the planks: the crowbar clears them, the room is updated to match, and a
 * later click on the door tells the room it is finished.
 */
#include "museum/rooms/room6/CloseupRoom6_5.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room6.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room6::CloseupRoom6_5", CloseupRoom6_5)

namespace {
constexpr int kShut = 1, kAjar = 2;  // frames of the door
}

CloseupRoom6_5::CloseupRoom6_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom6_5") {
    planks_ = object("planks");
    doorExit_ = part<rt::Clip>(*this, "door_exit");
    doorExit_->gotoAndStop(kShut);

    onClick(*planks_, [this](rt::Event&) {
        if (!use("ItemCrowbar", Use::Consume, "SFXRoom6Planks")) return wiggle(*planks_);
        takeAway(*planks_);
        doorExit_->gotoAndStop(kAjar);
        auto& room = this->room<Room6>();
        room.planks->setVisible(false);
        room.doorOpen->setVisible(true);
        // The view closes once the room already shows its open door.
        close();
    });
    onClick(*doorExit_, [this](rt::Event&) {
        // Visible planks block the exit, so a click on the door before they are gone does nothing.
        if (!planks_->visible()) baseRoom().roomReady();
    });
}

}  // namespace museum
