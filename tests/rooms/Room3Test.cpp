// Room 3: the box's number wheels and its key, the cabinet and its note, the
// keypad and the lasers, the screw and the vent door, and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Closeup.h"
#include "museum/rooms/Room3.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/InventoryItem.h"
#include "runtime/display/TextField.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room3;
using museum::part;

namespace {

// The latch plate under the vent door: the part of the door the lasers leave free.
constexpr double kLatchX = 510, kLatchY = 417;

class Room3Test : public testing_support::RoomFixture<Room3> {
protected:
    void SetUp() override {
        enter(3, "android");
        ASSERT_EQ(room->closeups.size(), 3u);
    }

    rt::TextField* text(int k, const std::string& name) { return in<rt::TextField>(k, name); }
    rt::TextField* wheel(const std::string& name) { return part<rt::TextField>(*part<rt::Container>(closeup(1), "codeMenu"), name); }
    void clickTimes(rt::DisplayObject* o, int n) {
        for (int i = 0; i < n; ++i) h.click(o);
    }
    // Sets the box's wheels (closeup 1 open, panel shown) to show l and r.
    void setWheels(int l, int r) {
        clickTimes(wheel("left"), (l - std::stoi(wheel("left")->text()) + 9) % 9);
        clickTimes(wheel("right"), (r - std::stoi(wheel("right")->text()) + 9) % 9);
    }
    void takeKey() {
        open(1);
        h.click(in(1, "box_btn"));
        setWheels(7, 4);
        h.click(in(1, "box_btn"));
        h.wait(0.7);
        back();
    }
    void takeScrew() {
        open(3);
        h.click(in(3, "screw"));
        h.wait(0.7);
        back();
    }
    void typeCode(const std::vector<std::string>& keys) {
        for (auto& k : keys) h.click(in(2, k));
    }
    std::size_t mark() const { return h.sound().events().size(); }
    std::vector<std::string> heard(std::size_t m) const { return h.sound().startedSince(m); }
    int count(const std::vector<std::string>& v, const std::string& s) const {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    // Where the item that just went into the inventory starts its flight, on the canvas.
    rt::Point flightStart(const std::string& type) const {
        auto* item = Inventory::objectOfType(type);
        return {Inventory::_instance->x() + item->x(), Inventory::_instance->y() + item->y()};
    }
};

TEST_F(Room3Test, StartsWithEverythingInPlaceAndTheClosedPartsOfTheCloseupsHidden) {
    for (auto* n : {"closeup_btn_1", "closeup_btn_2", "closeup_btn_3", "box_closed", "cabinet", "cabinet_btn", "noteimg",
                    "lasers", "door", "screw", "exit_btn"})
        EXPECT_TRUE(inRoom(n)->visibleOnStage()) << n;
    for (auto* n : {"boxopen", "keyimg", "codeMenu"}) EXPECT_FALSE(in(1, n)->visible()) << n;
    EXPECT_TRUE(in(1, "box_btn")->visible());
    EXPECT_FALSE(in(2, "codeTextGreen")->visible());
    EXPECT_EQ(text(2, "codeText")->text(), "");
    EXPECT_EQ(text(2, "codeText2")->text(), "");
    EXPECT_TRUE(in(3, "screw")->visible());
    EXPECT_TRUE(Inventory::heldTypes().empty());
}

TEST_F(Room3Test, TheWayOutLiesUnderTheLasersAndTheVentDoorAndTheNoteUnderTheCabinetDoor) {
    rt::Rect exit = inRoom("exit_btn")->bounds(nullptr);
    rt::Point mid{exit.x + exit.w / 2, exit.y + exit.h / 2};
    EXPECT_EQ(h.stage().pick(mid)->name(), "lasers");
    EXPECT_TRUE(h.stage().reaches(inRoom("door"), {kLatchX, kLatchY}));  // the door is free of the lasers
    rt::Rect note = inRoom("noteimg")->bounds(nullptr);
    EXPECT_FALSE(h.stage().reaches(inRoom("noteimg"), {note.x + note.w / 2, note.y + note.h / 2}));
    // Without the lasers the door still covers the exit.
    inRoom("lasers")->setVisible(false);
    EXPECT_EQ(h.stage().pick(mid)->name(), "door");
}

TEST_F(Room3Test, TheBoxShowsItsWheelsWhichRunFromOneToNineAndStayAcrossBack) {
    open(1);
    h.click(in(1, "box_btn"));
    EXPECT_TRUE(in(1, "codeMenu")->visible());
    EXPECT_TRUE(Inventory::heldTypes().empty());

    std::size_t m = mark();
    std::vector<std::string> seen;
    for (int i = 0; i < 18; ++i) {
        h.click(wheel("left"));
        seen.push_back(wheel("left")->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "1",
                                              "2", "3", "4", "5", "6", "7", "8", "9", "1"}));
    EXPECT_EQ(heard(m), std::vector<std::string>(18, "SFXRoom3BoxClick"));

    setWheels(7, 3);  // one short on the right
    back();
    open(1);
    EXPECT_TRUE(in(1, "codeMenu")->visible());
    EXPECT_EQ(wheel("left")->text(), "7");
    EXPECT_EQ(wheel("right")->text(), "3");
    EXPECT_FALSE(in(1, "boxopen")->visible());
    EXPECT_TRUE(inRoom("box_closed")->visible());
}

TEST_F(Room3Test, SevenAndFourOpenTheBoxInEitherOrderAndItsKeyIsTakenOnce) {
    open(1);
    h.click(in(1, "box_btn"));
    setWheels(1, 4);  // the right wheel first
    EXPECT_FALSE(in(1, "boxopen")->visible());
    std::size_t m = mark();
    setWheels(7, 4);
    EXPECT_EQ(heard(m).back(), "SFXRoom4Lockpick");
    EXPECT_EQ(count(heard(m), "SFXRoom4Lockpick"), 1);
    EXPECT_FALSE(in(1, "codeMenu")->visible());
    EXPECT_TRUE(in(1, "boxopen")->visible());
    EXPECT_TRUE(in(1, "keyimg")->visible());
    EXPECT_FALSE(inRoom("box_closed")->visible());
    EXPECT_TRUE(Inventory::heldTypes().empty());  // the key is still in the box

    rt::DisplayObject* key = in(1, "keyimg");
    h.click(in(1, "box_btn"));
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemKey"});
    rt::Point from = flightStart("ItemKey");
    EXPECT_EQ(from.x, static_cast<int>(key->x()));
    EXPECT_EQ(from.y, static_cast<int>(key->y()));
    EXPECT_FALSE(in(1, "keyimg")->visible());
    EXPECT_FALSE(in(1, "box_btn")->visible());
    EXPECT_TRUE(in(1, "boxopen")->visible());
    h.wait(0.7);
    h.click(in(1, "boxopen"));  // the empty box gives nothing more
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemKey"});
}

struct CabinetCase {
    const char* selected;  // what is selected at the first press ("na": nothing)
    bool unlocks;
};

class Room3CabinetTest : public Room3Test, public ::testing::WithParamInterface<CabinetCase> {};

TEST_P(Room3CabinetTest, OnlyTheSelectedKeyUnlocksTheCabinet) {
    takeKey();
    takeScrew();
    std::string sel = GetParam().selected;
    if (sel != "na") select(sel);
    std::size_t m = mark();
    h.click(inRoom("cabinet_btn"));
    EXPECT_EQ(inRoom("cabinet")->visible(), !GetParam().unlocks);
    EXPECT_EQ(count(heard(m), "SFXRoom3Safe"), GetParam().unlocks ? 1 : 0);
    EXPECT_EQ(Inventory::_instance->hasItem("ItemKey"), !GetParam().unlocks);
    EXPECT_FALSE(Inventory::_instance->hasItem("ItemNote"));
    EXPECT_TRUE(inRoom("noteimg")->visible());
    if (GetParam().unlocks) {
        EXPECT_EQ(Inventory::getSelectedType(), "na");
    }
}

INSTANTIATE_TEST_SUITE_P(Selections, Room3CabinetTest,
                         ::testing::Values(CabinetCase{"na", false}, CabinetCase{"ItemScrew", false},
                                           CabinetCase{"ItemKey", true}),
                         [](const auto& info) { return std::string(info.param.selected); });

TEST_F(Room3Test, TheOpenCabinetGivesItsNoteOnceAndItsAreaGoes) {
    takeKey();
    select("ItemKey");
    h.click(inRoom("cabinet_btn"));
    ASSERT_FALSE(inRoom("cabinet")->visible());
    EXPECT_TRUE(inRoom("noteimg")->visible());

    rt::DisplayObject* note = inRoom("noteimg");
    h.click(inRoom("cabinet_btn"));
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemNote"});
    rt::Point from = flightStart("ItemNote");
    EXPECT_EQ(from.x, static_cast<int>(note->x()));
    EXPECT_EQ(from.y, static_cast<int>(note->y()));
    EXPECT_FALSE(inRoom("noteimg")->visible());
    EXPECT_FALSE(inRoom("cabinet_btn")->visible());
    h.wait(0.7);
    tapAt(115, 280);  // where the cabinet was pressed: the empty cabinet gives nothing more
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemNote"});
}

struct KeypadCase {
    const char* label;
    std::vector<std::string> keys;
    const char* entry;  // what the display shows afterwards
    bool accepted;
};

class Room3KeypadTest : public Room3Test, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(Room3KeypadTest, EntriesOfUpToFourDigitsAreComparedWithTheCode) {
    const KeypadCase& c = GetParam();
    open(2);
    std::size_t m = mark();
    typeCode(c.keys);
    int digits = static_cast<int>(std::count_if(c.keys.begin(), c.keys.end(), [](auto& k) { return k != "del"; }));
    auto sounds = heard(m);
    EXPECT_EQ(count(sounds, "SFXRoom3Button"), digits);
    EXPECT_EQ(count(sounds, "SFXRoom3Lasers"), c.accepted ? 1 : 0);
    EXPECT_EQ(text(2, "codeText")->text(), c.entry);
    EXPECT_EQ(text(2, "codeText2")->text(), c.entry);
    EXPECT_EQ(inRoom("lasers")->visible(), !c.accepted);
    EXPECT_EQ(in(2, "codeTextGreen")->visible(), c.accepted);
    EXPECT_EQ(in(2, "codeText")->visible(), !c.accepted);
    if (c.accepted) {
        EXPECT_EQ(text(2, "codeTextGreen")->text(), "4256");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Room3KeypadTest,
    ::testing::Values(
        KeypadCase{"code", {"b4", "b2", "b5", "b6"}, "4256", true},
        KeypadCase{"fifthDigitStartsAfresh", {"b1", "b4", "b2", "b5", "b6"}, "6", false},
        KeypadCase{"codeAfterAFullEntry", {"b1", "b2", "b3", "b4", "b4", "b2", "b5", "b6"}, "4256", true},
        KeypadCase{"codeInsideALongerRun", {"b4", "b4", "b2", "b5", "b6"}, "6", false},
        KeypadCase{"deleteThenGoOn", {"b4", "b2", "b9", "del", "b5", "b6"}, "4256", true},
        KeypadCase{"deleteTwice", {"b4", "b2", "b5", "del", "del", "b5"}, "45", false},
        KeypadCase{"deleteOnEmpty", {"del", "b4"}, "4", false},
        KeypadCase{"tenthKeyIsZero", {"b10", "b1"}, "01", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Room3Test, AnEntryLivesOnAcrossBackAndTheAcceptedCodeFreezesTheKeypad) {
    open(2);
    typeCode({"b4", "b2"});
    back();
    open(2);
    EXPECT_EQ(text(2, "codeText")->text(), "42");
    typeCode({"b5", "b6"});
    ASSERT_FALSE(inRoom("lasers")->visible());

    std::size_t m = mark();
    typeCode({"b1", "del", "b7"});
    EXPECT_TRUE(heard(m).empty());
    EXPECT_EQ(text(2, "codeText2")->text(), "4256");
    EXPECT_EQ(text(2, "codeTextGreen")->text(), "4256");
    EXPECT_TRUE(in(2, "codeTextGreen")->visible());
    back();
    open(2);
    EXPECT_TRUE(in(2, "codeTextGreen")->visible());
    EXPECT_FALSE(inRoom("lasers")->visible());
}

TEST_F(Room3Test, TheScrewLeavesTheShelfAndOpensOnlyTheVentDoor) {
    open(3);
    rt::DisplayObject* s = in(3, "screw");
    rt::Rect b = s->bounds(&closeup(3));
    h.click(s);
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemScrew"});
    rt::Point from = flightStart("ItemScrew");
    EXPECT_EQ(from.x, static_cast<int>(b.x + b.w / 2));  // from the screw's top, halfway across
    EXPECT_EQ(from.y, static_cast<int>(b.y));
    EXPECT_FALSE(s->visible());
    EXPECT_FALSE(inRoom("screw")->visible());
    h.wait(0.7);
    h.click(s);  // gone: nothing more to take
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemScrew"});
    back();

    std::size_t m = mark();
    tapAt(kLatchX, kLatchY);  // nothing selected
    EXPECT_TRUE(inRoom("door")->visible());
    select("ItemScrew");
    h.click(inRoom("cabinet_btn"));  // the screw does nothing to the cabinet
    EXPECT_TRUE(inRoom("cabinet")->visible());
    EXPECT_TRUE(Inventory::_instance->hasItem("ItemScrew"));
    EXPECT_EQ(count(heard(m), "SFXRoom3Vent"), 0);

    tapAt(kLatchX, kLatchY);
    EXPECT_FALSE(inRoom("door")->visible());
    EXPECT_FALSE(Inventory::_instance->hasItem("ItemScrew"));
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(count(heard(m), "SFXRoom3Vent"), 1);
}

TEST_F(Room3Test, TheKeyDoesNotOpenTheVentDoor) {
    takeKey();
    select("ItemKey");
    tapAt(kLatchX, kLatchY);
    EXPECT_TRUE(inRoom("door")->visible());
    EXPECT_TRUE(Inventory::_instance->hasItem("ItemKey"));
}

TEST_F(Room3Test, WithEverySlotTakenTheScrewAndTheKeyStayWhereTheyAre) {
    for (int i = 0; i < Inventory::kSlots; ++i) ASSERT_TRUE(Inventory::addItem("ItemRock"));
    h.wait(0.7);
    open(3);
    h.click(in(3, "screw"));
    EXPECT_TRUE(in(3, "screw")->visible());
    EXPECT_TRUE(inRoom("screw")->visible());
    back();
    open(1);
    h.click(in(1, "box_btn"));
    setWheels(7, 4);
    h.click(in(1, "box_btn"));
    EXPECT_TRUE(in(1, "keyimg")->visible());
    EXPECT_TRUE(in(1, "box_btn")->visible());
    EXPECT_FALSE(Inventory::_instance->hasItem("ItemKey"));
    // With a slot freed the key can be taken after all.
    Inventory::_instance->removeItem(0);
    h.click(in(1, "box_btn"));
    EXPECT_TRUE(Inventory::_instance->hasItem("ItemKey"));
}

TEST_F(Room3Test, TheExitCompletesTheRoomOnceWhenTheWayIsClear) {
    open(2);
    typeCode({"b4", "b2", "b5", "b6"});
    back();
    takeScrew();
    select("ItemScrew");
    tapAt(kLatchX, kLatchY);
    ASSERT_FALSE(inRoom("door")->visible());

    std::size_t m = mark();
    h.click(inRoom("exit_btn"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(h.host().curChapter(), 3);
    h.click(inRoom("exit_btn"));  // a second press during the zoom-out does nothing
    EXPECT_EQ(count(heard(m), "Success"), 1);
    h.wait(1);
    EXPECT_EQ(h.host().game->currentRoom, 4);
}

}  // namespace
