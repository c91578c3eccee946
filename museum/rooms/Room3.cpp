/*
 * Handles the presses on the cabinet, the vent door and the exit of this room. The visible flags
 * of cabinet_ and door_ are their lock state: shown means locked, and the right item hides them.
 * The public pointers are found here for the closeups to change.
 */
#include "museum/rooms/Room3.h"

#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room3", Room3)

Room3::Room3(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 3;
    numCloseups = 3;
    rt_.art->populate(*this, "Room3");
    declare({"ItemKey", "ItemNote", "ItemScrew"},
            {"SFXRoom3Safe", "SFXRoom3Vent", "SFXRoom3BoxClick", "SFXRoom4Lockpick", "SFXRoom3Button",
             "SFXRoom3Lasers"});
    init();
}

void Room3::init() {
    // Runs before the lookups below, so the part pointers are still null during this call.
    Room::init();
    box_closed = part(*this, "box_closed");
    lasers = part(*this, "lasers");
    screw = part(*this, "screw");
    boxOpen = picture(*this, "box_open");
    cabinet_ = part(*this, "cabinet");
    cabinetBtn_ = part(*this, "cabinet_btn");
    noteimg_ = part(*this, "noteimg");
    door_ = part(*this, "door");

    onPress(*cabinetBtn_, [this](rt::Event&) { pressCabinet(); });
    onPress(*door_, [this](rt::Event&) { pressDoor(); });
    onPress("exit_btn", [this](rt::Event&) { roomReady(); });

    setAlpha(0);
    showMe();
}

void Room3::pressCabinet() {
    if (cabinet_->visible()) {  // locked
        if (use("ItemKey", Use::Consume, "SFXRoom3Safe"))
            cabinet_->setVisible(false);
        else
            wiggle(*cabinet_);
        // The press that unlocks the cabinet ends here as well; taking the note needs another one.
        return;
    }
    pickUpNear(*cabinetBtn_, "ItemNote", *noteimg_, {}, {noteimg_});
}

void Room3::pressDoor() {
    if (use("ItemScrew", Use::Consume, "SFXRoom3Vent"))
        door_->setVisible(false);
    else
        wiggle(*door_);
}

}  // namespace museum
