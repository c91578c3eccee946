// Room 18: the oven's states and its panel, the drawer lock, the mixture, the
// electrical box, the machine and the chain on the door.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "museum/rooms/Room18.h"
#include "museum/rooms/room18/CloseupRoom18_2.h"
#include "museum/rooms/room18/CloseupRoom18_3.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom18_2;
using museum::CloseupRoom18_3;
using museum::Inventory;
using museum::Room18;

namespace {

// What the screen shows at a spot of the oven or the machine: the hot oven behind
// its shut door, the dark inside of an open oven or of the emptied machine, the
// gel pot, the full pot, the machine's screwed cover, the detonator.
enum class Look { Hot, Dark, Gel, Mix, Cover, Detonator };

const char* name(Look l) {
    static const char* names[] = {"hot", "dark", "gel", "mix", "cover", "detonator"};
    return names[static_cast<int>(l)];
}

// The look whose colour lies nearest the pixel, among those that can be at the spot.
Look nearest(std::uint32_t rgb, std::initializer_list<Look> candidates) {
    static const std::uint32_t colours[] = {0xd8702e, 0x1a1714, 0x7ab854, 0x9a5cc0, 0x6f7f96, 0xe0a93a};
    Look best = *candidates.begin();
    long bestD = -1;
    for (Look l : candidates) {
        std::uint32_t c = colours[static_cast<int>(l)];
        long d = 0;
        for (int shift : {0, 8, 16}) {
            long a = (rgb >> shift) & 0xff, b = (c >> shift) & 0xff;
            d += (a - b) * (a - b);
        }
        if (bestD < 0 || d < bestD) best = l, bestD = d;
    }
    return best;
}

// The oven and the machine as a player sees them, in the room and in closeup 2.
struct OvenLooks {
    Look door, inside, machine;
    bool operator==(const OvenLooks& o) const {
        return door == o.door && inside == o.inside && machine == o.machine;
    }
};
std::ostream& operator<<(std::ostream& os, const OvenLooks& l) {
    return os << "door " << name(l.door) << ", inside " << name(l.inside) << ", machine " << name(l.machine);
}

class Room18Test : public testing_support::RoomFixture<Room18> {
protected:
    void SetUp() override {
        enter(18);
        ASSERT_EQ(room->closeups.size(), 6u);
        intro()->setVisible(false);
    }

    CloseupRoom18_2& oven() { return room->closeup<CloseupRoom18_2>(2); }
    rt::DisplayObject* panel(const std::string& name) {
        return museum::part(*museum::part<rt::Container>(closeup(2), "ovenControls"), name);
    }
    rt::TextField* temp() { return oven().tempField; }
    rt::TextField* digit(int i) { return in<rt::TextField>(3, "d" + std::to_string(i)); }

    // With closeup 2 open: the panel, the temperature turned to `t`, power.
    void power(const std::string& t) {
        if (!oven().ovenControls->visible()) tap(in(2, "ovenBtn"));
        for (int guard = 0; guard < 8 && temp()->text() != t; ++guard) tap(panel("tempBtn"));
        ASSERT_EQ(temp()->text(), t);
        tap(panel("powerBtn"));
    }
    // The oven from the start to the full pot baking and the box blown open.
    void bake() {
        open(2);
        power("0");
        tap(in(2, "ovenGel"));
        h.wait(0.7);
        removeGel();
        give("ItemFullPot");
        select("ItemFullPot");
        tap(in(2, "empty"));
        power("250");
        ASSERT_EQ(oven().ovenState, "onFull");
    }
    void removeGel() { Inventory::_instance->removeItemOfType("ItemGelPot"); }
    void dial(const std::string& code) {
        for (int i = 0; i < 4; ++i)
            for (int guard = 0; guard < 10 && digit(i + 1)->text() != std::string(1, code[i]); ++guard)
                tap(digit(i + 1));
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) give("ItemTubeWater");
    }

    // Reads the oven's door, what lies in the oven and the machine off the rendered
    // screen, at three spots of `view` (points in its own coordinates).
    OvenLooks seen(const rt::DisplayObject& view, rt::Point door, rt::Point inside, rt::Point machine) {
        double s = h.stage().outputScale();
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(rt::Stage::kWidth * s),
                                                           static_cast<int>(rt::Stage::kHeight * s));
        h.stage().renderTo(surf, true);
        auto at = [&](rt::Point local) {
            rt::Point p = view.localToGlobal(local);
            auto* row = cairo_image_surface_get_data(surf) + static_cast<int>(p.y * s) * cairo_image_surface_get_stride(surf);
            return reinterpret_cast<std::uint32_t*>(row)[static_cast<int>(p.x * s)] & 0xffffff;
        };
        OvenLooks l{nearest(at(door), {Look::Hot, Look::Dark}),
                    nearest(at(inside), {Look::Hot, Look::Dark, Look::Gel, Look::Mix}),
                    nearest(at(machine), {Look::Cover, Look::Dark, Look::Detonator})};
        cairo_surface_destroy(surf);
        return l;
    }
    OvenLooks inRoomView() {
        if (isOpen(2)) back();
        h.wait(0.7);
        return seen(*room, {365, 300}, {395, 338}, {440, 186});
    }
    OvenLooks inCloseup() {
        if (!isOpen(2)) open(2);
        h.wait(0.7);
        return seen(closeup(2), {120, 240}, {180, 302}, {625, 375});
    }
};

TEST_F(Room18Test, StartsWithTheOvenRunningTheDoorShutAndTheOpenedThingsHidden) {
    for (const char* n : {"wiresGround", "wire", "wiresFixed", "controller", "doorOpen", "explosive", "machine",
                          "drawer", "oven", "wires"})
        EXPECT_FALSE(inRoom(n)->visible()) << n;
    EXPECT_TRUE(inRoom("wireBtn")->visible());
    EXPECT_TRUE(inRoom("closeup_btn_6")->visible());
    // The cables never take a press, nor do their parts.
    EXPECT_FALSE(room->wire->mouseEnabled());
    EXPECT_FALSE(room->wire->mouseChildren());
    EXPECT_EQ(oven().ovenState, "onEmpty");
    EXPECT_EQ(temp()->text(), "200");
    EXPECT_EQ(in(2, "machine")->alpha(), 0);
    EXPECT_EQ(in(5, "water")->alpha(), 0);
    std::string digits;
    for (int i = 1; i <= 4; ++i) digits += digit(i)->text();
    EXPECT_EQ(digits, "4198");
}

// Every state of the oven and the machine, reached through play in order: the room
// and closeup 2 show the same oven door, the same thing inside and the same machine.
TEST_F(Room18Test, TheRoomAndTheOvenCloseupShowTheSameOvenAndMachineInEveryState) {
    const Look H = Look::Hot, D = Look::Dark, G = Look::Gel, M = Look::Mix, C = Look::Cover, T = Look::Detonator;
    struct Row {
        const char* state;
        std::function<void()> reach;  // from the row before, closeup 2 open
        OvenLooks looks;
    };
    const std::vector<Row> rows = {
        {"onEmpty", [] {}, {H, H, C}},
        {"offGel", [&] { power("0"); }, {D, G, C}},
        {"offEmpty",
         [&] {
             tap(in(2, "ovenGel"));
             h.wait(0.7);
             removeGel();
         },
         {D, D, C}},
        {"offFull",
         [&] {
             give("ItemFullPot");
             select("ItemFullPot");
             tap(in(2, "empty"));
         },
         {D, M, C}},
        {"onFull", [&] { power("250"); }, {H, H, C}},
        {"offReady",
         [&] {
             back();
             h.wait(0.7);
             open(4);
             for (int i = 0; i < 3; ++i) tap(in(4, "boxBtn"));
             back();
         },
         {D, M, C}},
        {"complete",
         [&] {
             tap(oven().gel);
             h.wait(0.7);
         },
         {D, D, C}},
        {"complete",  // the machine opened on the detonator
         [&] {
             give("ItemAllen");
             select("ItemAllen");
             tap(in(2, "machine"));
         },
         {D, D, T}},
        {"complete",  // the detonator taken
         [&] {
             tap(in(2, "machine"));
             h.wait(0.7);
         },
         {D, D, D}},
    };
    open(2);
    for (const Row& row : rows) {
        row.reach();
        ASSERT_EQ(oven().ovenState, row.state);
        EXPECT_EQ(inRoomView(), row.looks) << "the room, in " << row.state;
        EXPECT_EQ(inCloseup(), row.looks) << "closeup 2, in " << row.state;
    }
}

TEST_F(Room18Test, TheTemperatureStepsByFiftyAndWrapsAfterThreeHundred) {
    open(2);
    tap(in(2, "ovenBtn"));
    std::vector<std::string> seen;
    auto m = mark();
    for (int i = 0; i < 5; ++i) {
        tap(panel("tempBtn"));
        seen.push_back(temp()->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"250", "300", "0", "50", "100"}));
    EXPECT_EQ(started(m, "SFXRoom18Temp"), 5);
    temp()->setText("");
    tap(panel("tempBtn"));
    EXPECT_EQ(temp()->text(), "50");  // an empty field reads as 0
}

TEST_F(Room18Test, PowerOnlyActsInItsStateAtItsTemperature) {
    open(2);
    // Running empty, at 250: only the button.
    auto m = mark();
    power("250");
    EXPECT_EQ(oven().ovenState, "onEmpty");
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom18Temp", "SFXRoom18Button"}));
    EXPECT_TRUE(oven().ovenControls->visible());
    // At 0 it goes off and opens on the gel pot; the panel closes, the closeup stays.
    power("0");
    EXPECT_EQ(oven().ovenState, "offGel");
    EXPECT_TRUE(in(2, "ovenGel")->visible());
    EXPECT_TRUE(room->oven->visible());
    EXPECT_FALSE(oven().ovenControls->visible());
    EXPECT_TRUE(isOpen(2));
    // Off, a second power at 0 does nothing more.
    m = mark();
    power("0");
    EXPECT_EQ(oven().ovenState, "offGel");
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom18Button"}));
    // The panel stays open over the oven: the gel pot is out of reach behind it.
    tap(in(2, "ovenGel"));
    EXPECT_EQ(count("ItemGelPot"), 0);
    back();

    tap(in(2, "ovenGel"));
    EXPECT_EQ(oven().ovenState, "offEmpty");
    EXPECT_EQ(count("ItemGelPot"), 1);
    EXPECT_TRUE(in(2, "empty")->visible());
    h.wait(0.7);
    // The empty oven takes only the full pot.
    give("ItemFullPot");
    select("ItemGelPot");
    tap(in(2, "empty"));
    EXPECT_EQ(oven().ovenState, "offEmpty");
    select("ItemFullPot");
    m = mark();
    tap(in(2, "empty"));
    EXPECT_EQ(started(m, "SFXRoom3Vent"), 1);
    EXPECT_EQ(oven().ovenState, "offFull");
    EXPECT_EQ(count("ItemFullPot"), 0);
    EXPECT_TRUE(oven().gel->visible());
    // The raw mixture is no explosive yet.
    tap(oven().gel);
    EXPECT_EQ(count("ItemC4"), 0);
    EXPECT_TRUE(oven().gel->visible());
    // With the pot in, power at 0 does nothing.
    m = mark();
    power("0");
    EXPECT_EQ(oven().ovenState, "offFull");
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom18Button"}));
    // At 250 it bakes and breaks: the panel and the closeup close.
    m = mark();
    power("250");
    EXPECT_EQ(oven().ovenState, "onFull");
    EXPECT_EQ(started(m, "SFXRoom18OvenBreak"), 1);
    EXPECT_EQ(started(m, "SFXRoom18Button"), 1);
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_FALSE(oven().ovenControls->visible());
    EXPECT_FALSE(room->oven->visible());
    EXPECT_FALSE(oven().gel->visible());
    EXPECT_TRUE(room->wires->visible());
    EXPECT_TRUE(in(4, "open")->visible());
    EXPECT_TRUE(room->closeupBtn4->visible());
}

TEST_F(Room18Test, BackClosesThePanelFirstAndThenTheCloseup) {
    open(2);
    tap(in(2, "ovenBtn"));
    ASSERT_TRUE(oven().ovenControls->visible());
    // The panel covers the oven: a press on it reaches nothing behind.
    tap(in(2, "ovenBtn"));
    back();
    EXPECT_FALSE(oven().ovenControls->visible());
    EXPECT_TRUE(isOpen(2));
    EXPECT_NE(room->backButton(), nullptr);
    back();
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(room->backButton(), nullptr);
}

// The control panel lies over the oven: no press on it may slip through a gap
// to the controls or to the pot behind, and with the panel closed they answer.
TEST_F(Room18Test, TheOpenPanelBlocksEveryPointOfTheOvenBehindIt) {
    open(2);
    in(2, "ovenGel")->setVisible(true);
    oven().ovenControls->setVisible(true);
    h.wait(0.1);
    auto reachable = [this](const rt::DisplayObject* o) {
        rt::Rect b = o->bounds(nullptr);
        for (double y = b.y + 0.5; y < b.y + b.h; y += 3)
            for (double x = b.x + 0.5; x < b.x + b.w; x += 3)
                if (h.stage().reaches(o, {x, y})) return true;
        return false;
    };
    for (const char* n : {"ovenBtn", "ovenGel"}) EXPECT_FALSE(reachable(in(2, n))) << n;
    oven().ovenControls->setVisible(false);
    for (const char* n : {"ovenBtn", "ovenGel"}) EXPECT_TRUE(reachable(in(2, n))) << n;
}

TEST_F(Room18Test, TheDrawerOpensOneSecondAfterTheClickThatCompletesItsCode) {
    open(3);
    auto m = mark();
    tap(digit(4));
    EXPECT_EQ(digit(4)->text(), "9");
    tap(digit(4));
    EXPECT_EQ(digit(4)->text(), "0");  // 9 wraps to 0
    EXPECT_EQ(started(m, "SFXRoom18PIN"), 2);
    dial("7510");
    EXPECT_FALSE(in(3, "openDrawer")->visible());
    EXPECT_EQ(started(m, "SFXRoom6Open"), 0);
    h.wait(0.9);
    EXPECT_FALSE(in(3, "openDrawer")->visible());
    h.wait(0.2);
    EXPECT_EQ(started(m, "SFXRoom6Open"), 1);
    EXPECT_TRUE(in(3, "openDrawer")->visible());
    EXPECT_TRUE(in(3, "tubesInDrawer")->visible());
    EXPECT_TRUE(room->drawer->visible());
    // The opened lock turns no more.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(digit(i)->mouseEnabled());
}

TEST_F(Room18Test, DigitsThatAlreadyReadTheCodeDoNotOpenTheLock) {
    auto& bench = room->closeup<CloseupRoom18_3>(3);
    for (int i = 0; i < 4; ++i) bench.digits[i]->setText(CloseupRoom18_3::kCode[i]);
    open(3);
    h.wait(1.5);
    EXPECT_FALSE(in(3, "openDrawer")->visible());
    // Only a click that lands on the code opens it: once round the first wheel.
    for (int i = 0; i < 10; ++i) tap(digit(1));
    EXPECT_EQ(digit(1)->text(), "7");
    h.wait(1.1);
    EXPECT_TRUE(in(3, "openDrawer")->visible());
}

TEST_F(Room18Test, TheAlcoholAndThePaddleStayUntilTheThirdMixInAnyOrder) {
    open(3);
    dial("7510");
    h.wait(1.1);
    tap(in(3, "tubesInDrawer"));
    tap(in(3, "alchoBtn"));
    tap(in(3, "paddleBtn"));
    h.wait(0.7);
    EXPECT_TRUE(in(3, "hiddenAlchoTube")->visible());
    EXPECT_TRUE(in(3, "hiddenPaddle")->visible());
    // The rack takes only the tubes.
    select("ItemAlchohol");
    tap(in(3, "tubesBtn"));
    EXPECT_FALSE(in(3, "pink")->visible());
    select("ItemTubes");
    tap(in(3, "tubesBtn"));
    EXPECT_EQ(count("ItemTubes"), 0);
    ASSERT_TRUE(in(3, "pink")->visible());
    // The gel first; the paddle stirs only tubes with alcohol in them.
    give("ItemGelPot");
    select("ItemGelPot");
    tap(in(3, "gelEmpty"));
    EXPECT_TRUE(in(3, "gelMix")->visible());
    select("ItemPaddle");
    tap(in(3, "pink"));
    EXPECT_TRUE(in(3, "pink")->visible());
    select("ItemAlchohol");
    tap(in(3, "pink"));
    tap(in(3, "blue"));
    EXPECT_EQ(count("ItemAlchohol"), 1);
    select("ItemPaddle");
    tap(in(3, "blueAlcho"));
    EXPECT_EQ(count("ItemAlchohol"), 1);
    EXPECT_EQ(count("ItemPaddle"), 1);
    EXPECT_FALSE(in(3, "tubesReadyBtn")->visible());
    auto m = mark();
    tap(in(3, "pinkAlcho"));
    EXPECT_EQ(started(m, "SFXRoom18Stir"), 1);
    EXPECT_TRUE(in(3, "tubesReadyBtn")->visible());
    EXPECT_EQ(count("ItemAlchohol"), 0);
    EXPECT_EQ(count("ItemPaddle"), 0);

    tap(in(3, "tubesReadyBtn"));
    for (const char* n : {"tubesReadyBtn", "pinkMix", "blueMix", "gelMix"}) EXPECT_FALSE(in(3, n)->visible()) << n;
    EXPECT_EQ(count("ItemTubesReady"), 1);
    h.wait(0.7);
    tap(in(3, "potMixBtn"));  // nothing selected: nothing poured
    EXPECT_FALSE(in(3, "mixPot")->visible());
    select("ItemTubesReady");
    tap(in(3, "potMixBtn"));
    EXPECT_TRUE(in(3, "mixPot")->visible());
    EXPECT_FALSE(in(3, "potMixBtn")->visible());
    tap(in(3, "potReadyBtn"));
    EXPECT_EQ(count("ItemFullPot"), 1);
    EXPECT_TRUE(in(3, "hidenPot")->visible());
    rt::Point from = flightStart("ItemFullPot");
    rt::Point pot = in(3, "hidenPot")->localToGlobal({0, 0});
    EXPECT_NEAR(from.x, pot.x, 1);
    EXPECT_NEAR(from.y, pot.y, 1);
}

TEST_F(Room18Test, TheBoxWaitsForTheOvenThenConnectsThreeTimesAndGivesItsThings) {
    open(4);
    tap(in(4, "boxBtn"));
    EXPECT_FALSE(in(4, "c1")->visible());
    back();
    bake();
    open(4);
    auto m = mark();
    tap(in(4, "boxBtn"));
    tap(in(4, "boxBtn"));
    EXPECT_TRUE(in(4, "c2")->visible());
    EXPECT_FALSE(in(4, "c3")->visible());
    EXPECT_EQ(oven().ovenState, "onFull");
    tap(in(4, "boxBtn"));
    EXPECT_EQ(started(m, "SFXRoom3Safe"), 3);
    EXPECT_EQ(oven().ovenState, "offReady");
    EXPECT_TRUE(oven().gel->visible());
    for (auto* o : {room->oven, room->wiresFixed, room->wiresGround}) EXPECT_TRUE(o->visible()) << o->name();
    // A full inventory leaves the Allen key on its hook.
    fill(6);
    tap(in(4, "boxBtn"));
    EXPECT_FALSE(in(4, "allen")->visible());
    Inventory::_instance->clearAll();
    tap(in(4, "boxBtn"));
    EXPECT_EQ(count("ItemAllen"), 1);
    EXPECT_TRUE(in(4, "allen")->visible());
    tap(in(4, "boxBtn"));
    EXPECT_EQ(count("ItemCables"), 1);
    EXPECT_TRUE(in(4, "hide")->visible());
    EXPECT_FALSE(room->wiresGround->visible());
    // The emptied box gives nothing more.
    h.wait(0.7);
    tap(in(4, "boxBtn"));
    EXPECT_EQ(Inventory::heldTypes().size(), 2u);
}

TEST_F(Room18Test, TheBakedExplosiveAndTheMachineGiveTheirItemsOnce) {
    bake();
    open(4);
    for (int i = 0; i < 3; ++i) tap(in(4, "boxBtn"));
    back();
    open(2);
    tap(oven().gel);
    EXPECT_EQ(count("ItemC4"), 1);
    EXPECT_EQ(oven().ovenState, "complete");
    EXPECT_FALSE(oven().gel->visible());
    // The machine's screws want the Allen key.
    tap(in(2, "machine"));
    EXPECT_EQ(in(2, "machine")->alpha(), 0);
    give("ItemAllen");
    select("ItemAllen");
    auto m = mark();
    tap(in(2, "machine"));
    EXPECT_EQ(started(m, "SFXRoom6Watch"), 1);
    EXPECT_EQ(count("ItemAllen"), 0);
    EXPECT_EQ(in(2, "machine")->alpha(), 1);
    EXPECT_TRUE(in(2, "machine1")->visible());
    EXPECT_TRUE(room->machine->visible());
    tap(in(2, "machine"));
    EXPECT_EQ(count("ItemController"), 1);
    EXPECT_FALSE(in(2, "machine")->visible());
    rt::Point from = flightStart("ItemController");
    rt::Point m1 = in(2, "machine1")->localToGlobal({0, 0});
    EXPECT_NEAR(from.x, m1.x, 1);
    EXPECT_NEAR(from.y, m1.y, 1);
}

TEST_F(Room18Test, TheDoorTakesTheExplosiveThenTheCablesAndTheDetonatorFiresWithTheKey) {
    for (const char* t : {"ItemC4", "ItemCables", "ItemController", "ItemKeyRoom18"}) give(t);
    // No cables yet: the socket takes nothing.
    select("ItemController");
    tap(room->wireBtn);
    EXPECT_FALSE(room->controller->visible());
    open(6);
    select("ItemCables");
    tap(in(6, "doorBtn"));
    EXPECT_FALSE(in(6, "wire")->visible());
    EXPECT_EQ(count("ItemCables"), 1);
    select("ItemC4");
    tap(in(6, "doorBtn"));
    EXPECT_TRUE(in(6, "explosive")->visible());
    EXPECT_TRUE(room->explosive->visible());
    EXPECT_EQ(count("ItemC4"), 0);
    select("ItemCables");
    auto m = mark();
    tap(in(6, "doorBtn"));
    EXPECT_EQ(started(m, "SFXRoom5Glue"), 1);
    EXPECT_TRUE(room->wire->visible());
    EXPECT_FALSE(in(6, "doorBtn")->mouseEnabled());
    back();
    // The key does nothing on the socket; the detonator goes in.
    select("ItemKeyRoom18");
    tap(room->wireBtn);
    EXPECT_FALSE(room->controller->visible());
    select("ItemController");
    tap(room->wireBtn);
    EXPECT_TRUE(room->controller->visible());
    EXPECT_FALSE(room->wireBtn->visible());
    tap(room->controller);  // nothing selected
    EXPECT_FALSE(room->doorOpen->visible());
    select("ItemKeyRoom18");
    m = mark();
    tap(room->controller);
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom18Key", "SFXRoom18C4"}));
    EXPECT_TRUE(room->doorOpen->visible());
    for (auto* o : {room->closeupBtn6, room->wire, room->explosive, room->controller}) EXPECT_FALSE(o->visible());
    EXPECT_TRUE(Inventory::heldTypes().empty());

    m = mark();
    tap(room->doorOpen);
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(started(m, "Success"), 1);
    EXPECT_EQ(h.host().gameInfo["curChapter"].get<int>(), 18);
    // Presses after completion do nothing.
    tap(room->doorOpen);
    EXPECT_EQ(started(m, "Success"), 1);
}

}  // namespace
