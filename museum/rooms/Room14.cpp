/*
 * Runs the parts of the armoury puzzle played in the room view: repairing the cannon, breaking
 * into the rack, taking the stool and rope, and leaving through the blasted door. The closeups use
 * takeMatchPart and blastDoor to report their own progress. What has been done is held in which
 * scene objects are visible, and pressCannon reads its state from there.
 */
#include "museum/rooms/Room14.h"

#include "museum/SceneParts.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room14", Room14)

Room14::Room14(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 14;
    numCloseups = 4;
    rt_.art->populate(*this, "Room14");
    declare({"ItemRope", "ItemStoolRoom14", "ItemCannonBall", "ItemMatch", "ItemMatchbox", "ItemLitMatch",
             "ItemGrenade", "ItemKnife", "ItemMagazine", "ItemFuseRoom14", "ItemGunpowder"},
            {"SFXRoom14Glass", "SFXRoom14CannonBreak", "SFXRoom6Open", "SFXRoom14Powder", "SFXRoom14FireMatch",
             "SFXRoom14Cannon"});
    init();
}

void Room14::init() {
    cannonBall = picture(*this, "cannonBall");
    accessories = picture(*this, "accessories");
    knife = picture(*this, "knife");
    magazine = picture(*this, "magazine");
    door = part(*this, "door");  // solid: no press reaches the way out behind it
    doorDamaged = part(*this, "doorDamaged");
    // Turned into pictures so that presses pass through them to the buttons, such as cannonBtn
    // over the cannon's three views.
    for (const char* name : {"canon", "canonBroken", "canonFixed", "wheel", "rack", "fuse"}) picture(*this, name);

    Room::init();

    onPress("cannonBtn", [this](rt::Event&) { pressCannon(); });
    onPress("rackBtn", [this](rt::Event& e) {
        // Without the grenade in use nothing changes. With it, the rack's contents and
        // closeup_btn_3 appear, and the pressed button is taken away so this cannot run twice.
        if (!use("ItemGrenade", Use::Consume, "SFXRoom14Glass")) return;
        for (const char* name : {"rack", "closeup_btn_3"}) part(*this, name)->setVisible(true);
        magazine->setVisible(true);
        knife->setVisible(true);
        takeAway(*e.currentTarget);
    });
    // The stool flies from where it stands.
    onPress("stool", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemStoolRoom14"); });
    onPress("rope", [this](rt::Event& e) { pickUpAt(*e.currentTarget, "ItemRope", centre(*e.currentTarget)); });
    onPress(*doorDamaged, [this](rt::Event&) { roomReady(); });

    for (const char* name : {"closeup_btn_1", "closeup_btn_3", "wheel", "fuse", "rack", "canonBroken", "canonFixed"})
        part(*this, name)->setVisible(false);
    for (auto* o : {magazine, knife, doorDamaged}) o->setVisible(false);
    setAlpha(0);
    showMe();
}

// The three views stand for three states. The first press finds only canon visible and swaps it
// for broken and the wheel, using no item. A later press with the stool swaps broken for fixed,
// opens the way to closeup 1 and removes the button.
void Room14::pressCannon() {
    auto* canon = part(*this, "canon");
    auto* broken = part(*this, "canonBroken");
    auto* fixed = part(*this, "canonFixed");
    if (canon->visible() && !broken->visible() && !fixed->visible()) {
        // The first touch, whatever is in hand: the rotten axle gives way.
        canon->setVisible(false);
        part(*this, "wheel")->setVisible(true);
        broken->setVisible(true);
        play("SFXRoom14CannonBreak");
        return;
    }
    // The fixed test comes first so that a repaired cannon never uses up a stool.
    if (fixed->visible() || !use("ItemStoolRoom14", Use::Consume, "SFXRoom6Open")) return;
    broken->setVisible(false);
    fixed->setVisible(true);
    part(*this, "closeup_btn_1")->setVisible(true);
    takeAway(*part(*this, "cannonBtn"));
}

// Works whichever half is taken first. Taking ItemMatch without ItemMatchbox in the inventory is a
// plain pick-up; with it, the pressed half never enters the inventory and both turn into
// ItemLitMatch. Having no inventory counts as not holding the other half.
void Room14::takeMatchPart(rt::DisplayObject& obj, const std::string& type, const std::string& other) {
    if (!Inventory::_instance || !Inventory::_instance->hasItem(other)) {
        pickUpAt(obj, type, centre(obj));
        return;
    }
    // The held half goes before the lit match comes, so a full inventory is no obstacle.
    rt::Point at = centre(obj);
    removeItem(other);
    takeAway(obj);
    Inventory::addItem("ItemLitMatch", static_cast<int>(at.x), static_cast<int>(at.y));
    play("SFXRoom14FireMatch");
}

// Hiding the solid door lets presses reach doorDamaged, whose handler ends the room.
void Room14::blastDoor() {
    door->setVisible(false);
    doorDamaged->setVisible(true);
}

// The middle of the bounds, as the stage point pickUpAt expects: x 200 with width 50 gives 225, y
// 80 with height 30 gives 95.
rt::Point Room14::centre(const rt::DisplayObject& obj) {
    rt::Rect b = obj.bounds(nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
}

}  // namespace museum
