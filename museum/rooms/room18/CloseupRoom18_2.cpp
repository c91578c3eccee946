/*
 * Drives the oven through ovenState, and separately hands out a tube of water and the machine's
 * controller. The oven goes from onEmpty to offGel, offEmpty, offFull, onFull, offReady and
 * complete; each click handler checks the state it needs before touching an item, then calls
 * setOvenState, which redraws both this closeup and the room. The step from onFull to offReady
 * comes from CloseupRoom18_4, once its wiring is repaired.
 */
#include "museum/rooms/room18/CloseupRoom18_2.h"

#include <cstdlib>

#include "museum/SceneParts.h"
#include "museum/rooms/Room18.h"
#include "museum/rooms/room18/CloseupRoom18_4.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room18::CloseupRoom18_2", CloseupRoom18_2)

CloseupRoom18_2::CloseupRoom18_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom18_2") {
    auto* cupHider = picture("cupHider");
    machine_ = object("machine");
    machine1_ = picture("machine1");
    auto* panel = part<rt::Container>(*this, "ovenControls");
    ovenControls = panel;
    tempField = part<rt::TextField>(*panel, "tempField");
    tempField->setMouseEnabled(false);
    ovenGel_ = object("ovenGel");
    empty_ = object("empty");
    gel = object("gel");

    // Hiding these matches the initial onEmpty state, so setOvenState need not run here.
    for (auto* o : {cupHider, machine1_, ovenControls, ovenGel_, empty_, gel}) o->setVisible(false);
    machine_->setAlpha(0);  // the machine's cover, still screwed shut

    onClick("cupBtn", [this, cupHider](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemTubeWater")) cupHider->setVisible(true);
    });
    onClick(*machine_, [this](rt::Event&) { clickMachine(); });
    onClick("ovenBtn", [this](rt::Event&) { ovenControls->setVisible(true); });
    onClick(*part(*panel, "tempBtn"), [this](rt::Event&) { clickTemp(); });
    onClick(*part(*panel, "powerBtn"), [this](rt::Event&) { clickPower(); });
    // The panel's face takes the presses that miss its buttons.
    onClick(*panel, [](rt::Event&) {});

    onClick(*ovenGel_, [this](rt::Event&) {
        if (ovenState != "offGel" || !pickUp(*ovenGel_, "ItemGelPot")) return;
        setOvenState("offEmpty");
    });
    onClick(*empty_, [this](rt::Event&) {
        if (ovenState != "offEmpty" || !use("ItemFullPot", Use::Consume, "SFXRoom3Vent")) return;
        setOvenState("offFull");
    });
    // The same picture stands for the unbaked pot in offFull, so the state check keeps it from
    // being taken before offReady.
    onClick(*gel, [this](rt::Event&) {
        if (ovenState != "offReady" || !pickUp(*gel, "ItemC4")) return;
        setOvenState("complete");  // the door stays open on the empty oven
    });
}

// The cover's alpha records progress. At 0 a click needs ItemAllen, which is used up, and sets it
// to 1; a later click then picks up the controller.
void CloseupRoom18_2::clickMachine() {
    auto& r = room<Room18>();
    if (machine_->alpha() == 0) {
        if (!use("ItemAllen", Use::Consume)) return;
        machine_->setAlpha(1);
        machine1_->setVisible(true);
        r.machine->setVisible(true);
        playFrom("SFXRoom6Watch", 0, 2);
        return;
    }
    if (!pickUpNear(*machine_, "ItemController", *machine1_)) return;
    machine1_->setVisible(true);
    r.machineDetonator->setVisible(false);
}

void CloseupRoom18_2::setOvenState(const std::string& s) {
    ovenState = s;
    auto& r = room<Room18>();
    const bool shut = s == "onEmpty" || s == "onFull";
    const bool gelPot = s == "offGel";
    const bool fullPot = s == "offFull" || s == "offReady";
    ovenGel_->setVisible(gelPot);
    gel->setVisible(fullPot);
    // This covers offEmpty and also complete, where a click does nothing because its handler
    // accepts only offEmpty.
    empty_->setVisible(!shut && !gelPot && !fullPot);
    r.oven->setVisible(!shut);
    r.ovenPotGel->setVisible(gelPot);
    r.ovenPotMix->setVisible(fullPot);
}

// Steps the temperature by 50 and wraps past the top: 250 gives 300, then 350 exceeds kTempMax and
// becomes 0. Text that is not wholly a number counts as 0 and so turns into 50.
void CloseupRoom18_2::clickTemp() {
    const std::string& t = tempField->text();
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (t.empty() || *end != '\0') v = 0;  // no number reads as 0
    v += kTempStep;
    if (v > kTempMax) v = 0;
    tempField->setText(std::to_string(v));
    play("SFXRoom18Temp");
}

// The temperature is compared as text, so only exactly "0" or "250" acts, and only in the matching
// state. Other presses just play the button sound. From 0, five clicks on tempBtn reach 250.
void CloseupRoom18_2::clickPower() {
    auto& r = room<Room18>();
    const std::string& t = tempField->text();
    if (ovenState == "onEmpty" && t == "0") {
        setOvenState("offGel");
        r.goBack();  // the panel closes
    } else if (ovenState == "offFull" && t == "250") {
        setOvenState("onFull");
        play("SFXRoom18OvenBreak");
        r.closeup<CloseupRoom18_4>(4).open->setVisible(true);
        r.closeupBtn4->setVisible(true);
        r.wires->setVisible(true);
        r.goBack();  // the panel
        r.goBack();  // and the closeup
    }
    play("SFXRoom18Button");
}

}  // namespace museum
