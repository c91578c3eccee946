/*
 * Sets up the room's far views, its locked door and the small altar. The closeups change the far
 * views through the public pointers and showOnAltar, so those pointers are filled before
 * Room::init builds the closeups. The door uses up its key, then gives way to the doorway that
 * ends the room.
 */
#include "museum/rooms/Room11.h"

#include <string>

#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room11", Room11)

Room11::Room11(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 11;
    numCloseups = 5;
    rt_.art->populate(*this, "Room11");
    declare({"ItemToolRoom11", "ItemScrewdriverRoom11", "ItemRelic1", "ItemRelic2", "ItemRelic3", "ItemRelic4",
             "ItemRelic5", "ItemKeyRoom13"},
            {"SFXRoom11Cardboard", "SFXRoom9Fuse", "SFXRoom16Statue", "SFXRoom11Pieces", "SFXRoom6Open",
             "SFXRoom5LockerOpen"});
    init();
}

void Room11::init() {
    // The far views first: the closeups built by the base init reach them.
    tool = picture(*this, "tool");
    relic1 = picture(*this, "relic1");
    boxCut = picture(*this, "box_cut");
    ventRemoved = picture(*this, "vent_removed");
    tileRemoved = picture(*this, "tile_removed");
    note = picture(*this, "note");
    relic4 = picture(*this, "relic4");
    chestOpen = picture(*this, "chest_open");
    doorOpenImage_ = picture(*this, "doorOpenImage");
    for (int k = 0; k < 5; ++k) {
        altar_[k] = part<rt::Clip>(*this, "altar_s" + std::to_string(k + 1));
        // Called for its effect on the clip, not its result: altar_s1 to altar_s5 become pictures
        // that let presses through.
        picture(*this, altar_[k]->name());
    }

    Room::init();

    doorBtn_ = part(*this, "door_btn");
    auto* doorway = part(*this, "door_open");
    onPress(*doorBtn_, [this](rt::Event&) {
        // With anything but the key selected the door only wiggles, and nothing is used up.
        if (!use("ItemKeyRoom13", Use::Consume)) return wiggle(*doorBtn_);
        takeAway(*doorBtn_);
        doorOpenImage_->setVisible(true);
        play("SFXRoom5LockerOpen");
    });
    // The doorway lies under the door and can only be reached once the door is open.
    onPress(*doorway, [this](rt::Event&) { roomReady(); });

    for (auto* o : {doorOpenImage_, chestOpen, tileRemoved, ventRemoved, boxCut, relic4, note}) o->setVisible(false);
    for (auto* a : altar_) a->setVisible(false);
    setAlpha(0);
    showMe();
}

void Room11::showOnAltar(int k, int relic) {
    // k counts from 1 and the array from 0, so showOnAltar(3, 2) puts altar_[2] on frame 2. A k
    // outside 1 to 5 makes at() throw. With relic 0 the clip is hidden and keeps its last frame.
    rt::Clip* a = altar_.at(k - 1);
    a->setVisible(relic > 0);
    if (relic > 0) a->gotoAndStop(relic);
}

}  // namespace museum
