/*
 * Sets up the forge scene and holds its progress in the visibility of shared objects. The
 * constructor fills the room from the art library, then init looks up the parts, runs the base
 * init, wires the presses and hides the later states before calling showMe. The closeups change
 * the room through its public pointers, and a hidden grate and gate let the door press reach
 * roomReady. On Back, closeups 1 and 4 settle their own state before the base step runs.
 */
#include "museum/rooms/Room15.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room15/CloseupRoom15_1.h"
#include "museum/rooms/room15/CloseupRoom15_4.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room15", Room15)

Room15::Room15(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 15;
    numCloseups = 5;
    rt_.art->populate(*this, "Room15");
    declare({"ItemSword", "ItemBucket", "ItemBucketWater", "ItemHammerRoom15", "ItemAnvil", "ItemChain"},
            {"SFXRoom15Fire", "SFXRoom15RemoveSword", "SFXRoom15Water", "SFXRoom15Sword", "SFXRoom15Chain",
             "SFXRoom3Vent", "SFXRoom15Lever", "SFXRoom16Statue"});
    init();
}

void Room15::bringBack(rt::DisplayObject& obj) {
    obj.setVisible(true);
    obj.setMouseEnabled(true);
}

void Room15::init() {
    closeupBtn1 = part(*this, "closeup_btn_1");
    flame = part(*this, "flame");
    sword = part(*this, "sword");
    // The covers over the exit take presses, so none reaches the door behind them.
    grate = part(*this, "grate");
    gate = part(*this, "gate");
    leverA = picture(*this, "leverA");
    leverB = picture(*this, "leverB");
    leverChain = picture(*this, "leverChain");
    swordWall = picture(*this, "swordWall");
    chainPlaced = picture(*this, "chainPlaced");
    wTile = picture(*this, "wTile");
    tileReleased = picture(*this, "tileReleased");
    weightUp = picture(*this, "weightUp");
    anvilPlaced = picture(*this, "anvilPlaced");
    anvil = picture(*this, "anvil");
    hammer = picture(*this, "hammer");
    chain = picture(*this, "chain");
    bucket = picture(*this, "bucket");

    Room::init();

    onPress(*flame, [this](rt::Event&) {
        // A failed use changes nothing, so closeup button 1 stays hidden until the water has been
        // spent on the flame.
        if (!use("ItemBucketWater", Use::Consume, "SFXRoom15Fire")) return;
        flame->setVisible(false);
        closeupBtn1->setVisible(true);
    });
    onPress(*sword, [this](rt::Event&) {
        if (pickUp(*sword, "ItemSword")) play("SFXRoom15RemoveSword");
    });
    onPress("door_btn", [this](rt::Event&) {
        if (grate->visible() || gate->visible()) return;
        roomReady();
    });

    // States reached later start hidden; objects left off this list keep the visibility the art
    // gave them.
    for (auto* o : {tileReleased, closeupBtn1, swordWall, chainPlaced, weightUp, anvilPlaced, leverB, leverChain})
        o->setVisible(false);
    setAlpha(0);
    showMe();
}

void Room15::goBack() {
    // Closeup 4 is looked up below, so at least four must exist; with fewer, the base step runs
    // alone.
    if (closeups.size() >= 4) {
        closeup<CloseupRoom15_1>(1).onBack();
        closeup<CloseupRoom15_4>(4).onBack();
    }
    Room::goBack();
}

}  // namespace museum
