/*
 * Guards the way out with two steps, kept in the visible flags of its parts. ladder2_ shows that
 * the ladder is set up; ventOpen_ then replaces closedVent_ and takes the press that leaves. The
 * background clip follows along, on frame 1 while the vent is shut and on frame 2 once it is open.
 */
#include "museum/rooms/Room5.h"

#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room5", Room5)

Room5::Room5(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 5;
    numCloseups = 5;
    rt_.art->populate(*this, "Room5");
    declare({"ItemScrewdriverHandle", "ItemScrewdriverTip", "ItemGlue", "ItemScrewdriverTipWithGlue", kScrewdriver,
             "ItemTrowel", "ItemKey5", kLadder},
            {"SFXRoom2Lock", "SFXRoom5LockerUnlock", "SFXRoom5LockerPuzzle", "SFXRoom2OpenCase", "SFXRoom5Ladder",
             "SFXRoom5Vent"});
    init();
}

void Room5::init() {
    Room::init();
    background_ = part<rt::Clip>(*this, "background");
    closedVent_ = part(*this, "closedVent");
    ventOpen_ = part(*this, "ventOpen");
    ladder2_ = picture(*this, "ladder2");
    cabinetClosed = part(*this, "cabinetClosed");
    ladder1 = picture(*this, "ladder1");
    pipeClosed = part(*this, "pipeClosed");
    key = picture(*this, "key");
    screwdriverTip = part(*this, "screwdriverTip");
    spike = part(*this, "spike");
    glue = part(*this, "glue");

    rt::DisplayObject* spot = part(*this, "ladder2Btn");
    onPress(*ventOpen_, [this](rt::Event&) {
        background_->gotoAndStop(2);
        roomReady();
    });
    onPress(*spot, [this](rt::Event&) {
        // Once the ladder stands, further presses are ignored and use() is not called again.
        if (ladder2_->visible()) return;
        if (use(kLadder, Use::Consume, "SFXRoom5Ladder")) ladder2_->setVisible(true);
    });
    // Without the ladder standing under it the vent is out of reach.
    onPress(*closedVent_, [this](rt::Event&) {
        // The order of the tests matters: with no ladder up, || stops before use(), so the
        // screwdriver is not consumed. With the ladder up, a failed use() still leaves the vent
        // shut and wiggling.
        if (!ladder2_->visible() || !use(kScrewdriver, Use::Consume, "SFXRoom5Vent")) return wiggle(*closedVent_);
        takeAway(*closedVent_);
        ventOpen_->setVisible(true);
        background_->gotoAndStop(2);
    });

    background_->gotoAndStop(1);
    ventOpen_->setVisible(false);
    ladder1->setVisible(false);
    key->setVisible(false);
    ladder2_->setVisible(false);
    setAlpha(0);
    showMe();
}

}  // namespace museum
