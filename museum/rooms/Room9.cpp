/*
 * Runs the prybar, the door and the room's view of the power. One press swaps the shut door for
 * the open one, and another on that leaves the room. powerChanged() carries the fuse and wire
 * flags, and the result of powered(), over to the pictures and to closeup 5.
 */
#include "museum/rooms/Room9.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room9/CloseupRoom9_5.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room9", Room9)

Room9::Room9(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 9;
    numCloseups = 5;
    rt_.art->populate(*this, "Room9");
    declare({"ItemPrybar", "ItemFuse", "ItemDucktape", "ItemCardRoom9"},
            {"SFXRoom9Painting", "SFXRoom9FuseBox", "SFXRoom9Fuse", "SFXRoom9Wires", "SFXRoom3Button",
             "SFXRoom9Button", "SFXRoom9Bars", "SFXRoom2OpenCase"});
    init();
}

void Room9::init() {
    Room::init();
    closeupBtn1 = part(*this, "closeup_btn_1");
    closeupBtn4 = part(*this, "closeup_btn_4");
    painting = picture(*this, "painting");
    paintingHung = picture(*this, "painting_hung");
    bars = part(*this, "bars");
    tapeFar = picture(*this, "tape_far");
    boxFuse = picture(*this, "box_fuse");
    boxTape = picture(*this, "box_tape");
    keypadCard = picture(*this, "keypad_card");
    keypadPower = picture(*this, "keypad_power");
    keypadOk = picture(*this, "keypad_ok");
    prybar_ = part(*this, "prybar");
    // Mind the art names: "door_open" is the shut door and "doorOpen" the open one. With the
    // strings swapped, the room would start with the open picture showing.
    doorShut_ = part(*this, "door_open");
    doorOpen_ = part(*this, "doorOpen");

    onPress(*prybar_, [this](rt::Event&) { pickUp(*prybar_, "ItemPrybar"); });
    // While the bars stand they take every press in front of the door.
    onPress(*doorShut_, [this](rt::Event&) {
        doorShut_->setVisible(false);
        doorOpen_->setVisible(true);
        play("SFXRoom2OpenCase");
    });
    onPress(*doorOpen_, [this](rt::Event&) { roomReady(); });

    // Alpha 0 keeps the button able to take presses, which setVisible(false) would not.
    closeupBtn4->setAlpha(0);  // the closed box is drawn under it
    doorOpen_->setVisible(false);
    painting->setVisible(false);
    for (auto* o : {boxFuse, boxTape, keypadCard, keypadPower, keypadOk}) o->setVisible(false);
    setAlpha(0);
    showMe();
}

void Room9::powerChanged() {
    // Change the flags before calling this, as it reads them and sets none. With fusePlaced true
    // and wiresPlaced false, boxFuse shows and boxTape is hidden. Each picture is set afresh, so a
    // repeated call changes nothing.
    boxFuse->setVisible(fusePlaced);
    boxTape->setVisible(wiresPlaced);
    keypadPower->setVisible(powered());
    closeup<CloseupRoom9_5>(5).showPower(powered());
}

}  // namespace museum
