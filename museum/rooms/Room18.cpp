/*
 * Handles the laboratory's final steps at the door and keeps pointers to the objects its closeups
 * change. With the cables showing, the controller item can be plugged in, and with the explosive
 * showing too, the key swaps the whole assembly for the open door, whose press calls roomReady.
 * The visibility of each object serves as the record of that step. Back first closes the oven
 * controls in closeup 2.
 */
#include "museum/rooms/Room18.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room18/CloseupRoom18_2.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room18", Room18)

Room18::Room18(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 18;
    numCloseups = 6;
    rt_.art->populate(*this, "Room18");
    declare({"ItemKeyRoom18", "ItemTubeWater", "ItemGelPot", "ItemFullPot", "ItemC4", "ItemAllen", "ItemController",
             "ItemCables", "ItemTubes", "ItemAlchohol", "ItemPaddle", "ItemTubesReady"},
            {"SFXRoom3Safe", "SFXRoom18Key", "SFXRoom18C4", "SFXRoom6Watch", "SFXRoom18Button", "SFXRoom18Temp",
             "SFXRoom18OvenBreak", "SFXRoom3Vent", "SFXRoom18Pouring", "SFXRoom18Stir", "SFXRoom18Tubes",
             "SFXRoom18PIN", "SFXRoom6Open", "SFXRoom5Glue"});
    init();
}

void Room18::init() {
    closeupBtn4 = part(*this, "closeup_btn_4");
    closeupBtn6 = part(*this, "closeup_btn_6");
    wireBtn = part(*this, "wireBtn");
    controller = part(*this, "controller");
    doorOpen = part(*this, "doorOpen");
    wire = picture(*this, "wire");  // the cables never take a press, nor do their parts
    explosive = picture(*this, "explosive");
    machine = picture(*this, "machine");
    // The detonator is a child of the machine, so it is looked up there; it is left out of the
    // hiding below and shows as soon as the machine does.
    machineDetonator = part(*part<rt::Container>(*this, "machine"), "machineDetonator");
    drawer = picture(*this, "drawer");
    oven = picture(*this, "oven");
    ovenPotGel = part(*part<rt::Container>(*this, "oven"), "ovenPotGel");
    ovenPotMix = part(*part<rt::Container>(*this, "oven"), "ovenPotMix");
    wires = picture(*this, "wires");
    wiresFixed = picture(*this, "wiresFixed");
    wiresGround = picture(*this, "wiresGround");
    plantWatered = picture(*this, "plantWatered");

    Room::init();

    onPress(*doorOpen, [this](rt::Event&) { roomReady(); });
    onPress(*wireBtn, [this](rt::Event&) {
        // The cables are tested before use is called, so a press made too early cannot consume the
        // controller.
        if (!wire->visible() || !use("ItemController", Use::Consume)) return;
        controller->setVisible(true);
        wireBtn->setVisible(false);
        play("SFXRoom3Safe");
    });
    onPress(*controller, [this](rt::Event&) {
        // The same order protects the key: it is not spent while the explosive is still hidden.
        if (!explosive->visible() || !use("ItemKeyRoom18", Use::Consume)) return;
        for (auto* o : {closeupBtn6, wire, explosive, controller}) o->setVisible(false);
        doorOpen->setVisible(true);
        play("SFXRoom18Key");
        play("SFXRoom18C4");
    });

    // The two pots are hidden on their own as well as through the oven, since a child keeps its
    // own flag and both would appear when the oven is shown.
    for (auto* o : {wiresGround, wire, wiresFixed, controller, doorOpen, explosive, machine, drawer, oven, wires,
                    plantWatered, ovenPotGel, ovenPotMix})
        o->setVisible(false);
    setAlpha(0);
    showMe();
}

void Room18::goBack() {
    // Closeup 2 must exist before its controls can be read; until then Back goes straight to the
    // base.
    if (closeups.size() >= 2) {
        auto& ovenView = closeup<CloseupRoom18_2>(2);
        if (ovenView.ovenControls->visible()) {
            ovenView.ovenControls->setVisible(false);
            return;
        }
    }
    Room::goBack();
}

}  // namespace museum
