/*
 * Sets up the first tool's pickup and the exit of a room whose puzzles are worked in closeups. The
 * open door and the broken vase start hidden, with the background on frame 1. When Back is pressed
 * and closeup 4 reports done, the door appears and the background moves to frame 2.
 */
#include "museum/rooms/Room2.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room2/CloseupRoom2_4.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room2", Room2)

Room2::Room2(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 2;
    numCloseups = 4;
    rt_.art->populate(*this, "Room2");
    declare({"ItemHandle", "ItemExtinguisher", "ItemLockpick"},
            {"SFXRoom2Handle", "SFXRoom2OpenCase", "SFXRoom2Vase", "SFXRoom2Lock", "Toggle", "OpenDoor"});
    init();
}

void Room2::init() {
    Room::init();
    extinguisherdoor = part(*this, "extinguisherdoor");
    extinguisher = part(*this, "extinguisher");
    vase = part(*this, "vase");
    vasebroken = part(*this, "vasebroken");
    opendoor_ = part(*this, "opendoor");
    caseOpen = picture(*this, "case_open");
    handleMounted = picture(*this, "handle_mounted");
    strongboxOpen = picture(*this, "strongbox_open");
    background_ = part<rt::Clip>(*this, "background");

    onPress("handle", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemHandle"); });
    // No condition is tested here: the door's visibility is the lock, since it stays hidden until
    // goBack shows it.
    onPress(*opendoor_, [this](rt::Event&) { roomReady(); });

    vasebroken->setVisible(false);
    opendoor_->setVisible(false);
    background_->gotoAndStop(1);
    setAlpha(0);
    showMe();
}

// The result of closeup 4 is read after the base step, and repeating it on later Backs sets the
// same state again.
void Room2::goBack() {
    Room::goBack();
    if (closeup<CloseupRoom2_4>(4).done) {
        opendoor_->setVisible(true);
        background_->gotoAndStop(2);
    }
}

}  // namespace museum
