/*
 * Keeps the room view in step with the closeups' puzzles and handles the glass door. Each step
 * method only switches far views on or off, and none checks that the steps before it have
 * happened, so callers must call them in puzzle order. The door itself is cut in the room view
 * with the diamond, which uncovers the way out.
 */
#include "museum/rooms/Room12.h"

#include <string>

#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room12", Room12)

Room12::Room12(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 12;
    numCloseups = 6;
    rt_.art->populate(*this, "Room12");
    declare({"ItemHairpin", "ItemKeyRoom12", "ItemPainting", "ItemMarker", "ItemDiamond"},
            {"SFXRoom12Safepin", "SFXRoom12Door", "SFXRoom12Marker", "SFXRoom6Open", "SFXRoom3BoxClick",
             "SFXRoom3Safe", "SFXRoom12Glass"});
    init();
}

void Room12::init() {
    Room::init();
    marker = picture(*this, "marker");
    pin = picture(*this, "pin");
    table = picture(*this, "table");
    hung = picture(*this, "hung");
    ceilingDoor = picture(*this, "ceiling_door");
    carpet = picture(*this, "carpet");
    note = picture(*this, "note");
    key = picture(*this, "key");
    wallPainting = picture(*this, "wallPainting");
    fallen = picture(*this, "fallen");
    safe = picture(*this, "safe");
    safeOpen = picture(*this, "safe_open");
    diamond = picture(*this, "diamond");
    for (int k = 0; k < 7; ++k) {
        strokes[k] = picture(*this, "stroke" + std::to_string(k));
        strokes[k]->setVisible(false);
    }
    doorBtn_ = part(*this, "door_btn");
    doorOpen_ = part(*this, "door_open");

    // Room presses come after the closeup buttons, in this order.
    onPress(*doorOpen_, [this](rt::Event&) { roomReady(); });
    onPress(*doorBtn_, [this](rt::Event&) {
        // When use refuses, the door stays as it is; otherwise the diamond is spent and the closed
        // door gives its place to the open one.
        if (!use("ItemDiamond", Use::Consume, "SFXRoom12Glass")) return;
        doorBtn_->setVisible(false);
        doorOpen_->setVisible(true);
    });

    // The table, key and wallPainting views are left out of this list: they belong to the starting
    // scene and are hidden later by paintingHung, keyFreed and paintingFell.
    for (auto* o : {doorOpen_, ceilingDoor, note, carpet, hung, fallen, safe, safeOpen, diamond}) o->setVisible(false);
    setAlpha(0);
    showMe();
}

void Room12::hatchOpened() { ceilingDoor->setVisible(true); }

void Room12::paintingHung() {
    table->setVisible(false);
    hung->setVisible(true);
}

// k runs from 0 to 6 and matches the object names, so 6 shows stroke6; at() throws on 7.
void Room12::strokeTraced(int k) { strokes.at(k)->setVisible(true); }

void Room12::carpetLifted() {
    carpet->setVisible(true);
    note->setVisible(true);
}

void Room12::keyFreed() { key->setVisible(false); }

void Room12::paintingFell() {
    wallPainting->setVisible(false);
    // The strokes are objects of their own, so hiding the painting alone would leave them drawn
    // over the safe.
    for (auto* s : strokes) s->setVisible(false);
    fallen->setVisible(true);
    safe->setVisible(true);
}

void Room12::safeOpened() {
    safe->setVisible(false);
    safeOpen->setVisible(true);
    // The diamond is a separate view from the open safe, so that diamondTaken can remove it and
    // leave the safe open.
    diamond->setVisible(true);
}

void Room12::diamondTaken() { diamond->setVisible(false); }

}  // namespace museum
