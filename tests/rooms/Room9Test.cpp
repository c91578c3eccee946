// Room 9: the pry bar and the fuse box lid, the fuse and the tape that give
// the keypad power, the card behind the painting, the keypad's code, the bars
// and the door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/rooms/Room9.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/TextField.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room9;

namespace {

// Plays room 9 through simulated clicks and checks pictures, sounds, inventory and the keypad's
// text. SetUp hides the intro directly, so the tests can press at once. Preparation runs in
// layers: prise opens the fuse box, readyKeypad uses it to restore power and then fits the card,
// and type enters digits. Items whose finding is not under test are handed over with give. Many
// checks take a mark first and count the sounds started since, which also shows that a press was
// ignored.
class Room9Test : public testing_support::RoomFixture<Room9> {
protected:
    void SetUp() override {
        enter(9);
        ASSERT_EQ(room->closeups.size(), 5u);
        intro()->setVisible(false);
    }

    std::string text(const std::string& name) { return in<rt::TextField>(5, name)->text(); }
    // Clicks the named parts of closeup k in order. The names are part names such as "b8" or
    // "del", so a sequence can mix digits and deletes.
    void press(int k, const std::vector<std::string>& names) {
        for (auto& n : names) h.click(in(k, n));
    }
    // The fuse box opened with the pry bar (closeup 4 left open).
    void prise() {
        // The pry bar hangs in the room itself, so it is taken before closeup 4 is opened. It is
        // used up on the lid, which leaves the inventory as it was before.
        tap(inRoom("prybar"));
        h.wait(0.7);
        open(4);
        select("ItemPrybar");
        h.click(in(4, "closed_box"));
        ASSERT_FALSE(in(4, "closed_box")->visible());
    }
    // Power, the card, or both, for the keypad; closeup 5 is left open.
    void readyKeypad(bool power = true, bool card = true) {
        // Either half can be left out to test a keypad that lacks it. With power, prise leaves
        // closeup 4 open for the fuse and the tape, and back() closes it before closeup 5 opens.
        if (power) {
            prise();
            give("ItemFuse");
            give("ItemDucktape");
            select("ItemFuse");
            h.click(in(4, "fuse"));
            select("ItemDucktape");
            h.click(in(4, "wires"));
            ASSERT_TRUE(room->powered());
            back();
        }
        open(5);
        if (card) {
            give("ItemCardRoom9");
            select("ItemCardRoom9");
            // The card goes in with or without power; only the digits need both.
            h.click(in(5, "card_btn"));
            ASSERT_TRUE(in(5, "card")->visible());
        }
    }
    // Digits as typed on the keypad: '0' is b10.
    void type(const std::string& digits) {
        // The digit is appended to "b", so '8' presses b8. Zero is the exception, because its key
        // is named by position and not by digit.
        for (char c : digits) h.click(in(5, c == '0' ? "b10" : std::string("b") + c));
    }
};

TEST_F(Room9Test, StartsWithTheBoxShutTheDoorBarredAndTheHiddenThingsHidden) {
    // The open box is hidden by alpha so that it still takes presses, while the crate of closeup 1
    // starts in full view.
    EXPECT_EQ(inRoom("closeup_btn_4")->alpha(), 0);
    EXPECT_EQ(inRoom("closeup_btn_1")->alpha(), 1);
    for (auto* n : {"doorOpen", "painting", "box_fuse", "box_tape", "keypad_card", "keypad_power", "keypad_ok"})
        EXPECT_FALSE(inRoom(n)->visibleOnStage()) << n;
    // Two names are easily confused: door_open is the shut door, which hides when pressed, and
    // doorOpen is the open doorway that takes its place.
    for (auto* n : {"bars", "door_open", "prybar", "painting_hung", "tape_far"})
        EXPECT_TRUE(inRoom(n)->visibleOnStage()) << n;
    EXPECT_FALSE(in(3, "tilted")->visible());
    EXPECT_FALSE(in(3, "card")->visible());
    EXPECT_FALSE(in(5, "card")->visible());
    EXPECT_FALSE(in(5, "codeText3")->visible());
    EXPECT_LT(in(4, "fuse")->alpha(), 1);
    EXPECT_LT(in(4, "wires")->alpha(), 1);
    EXPECT_FALSE(room->fusePlaced);
    EXPECT_FALSE(room->wiresPlaced);
    // The invisible open box still opens its closeup, over the closed box drawn under it.
    open(4);
    EXPECT_TRUE(in(4, "closed_box")->visible());
}

class Room9LidTest : public Room9Test, public ::testing::WithParamInterface<const char*> {};

// Runs once for each selection with the same four items held, so only the selected one can make
// the difference.
TEST_P(Room9LidTest, OnlyThePryBarGetsTheLidOff) {
    std::string sel = GetParam();
    for (auto* t : {"ItemFuse", "ItemDucktape", "ItemCardRoom9"}) give(t);
    tap(inRoom("prybar"));
    h.wait(0.7);
    open(4);
    // "na" stands for nothing selected and is not an item, so it must not be passed to select.
    if (sel != "na") select(sel);
    std::size_t m = mark();
    h.click(in(4, "closed_box"));
    bool opens = sel == "ItemPrybar";
    EXPECT_EQ(in(4, "closed_box")->visible(), !opens);
    EXPECT_EQ(inRoom("closeup_btn_4")->alpha(), opens ? 1 : 0);
    EXPECT_EQ(started(m, "SFXRoom9FuseBox"), opens ? 1 : 0);
    EXPECT_EQ(Inventory::_instance->hasItem("ItemPrybar"), !opens);
    // Three items are given and the pry bar makes four; opening the lid uses up the pry bar and
    // leaves three.
    EXPECT_EQ(Inventory::heldTypes().size(), opens ? 3u : 4u);
}

INSTANTIATE_TEST_SUITE_P(Selections, Room9LidTest,
                         ::testing::Values("na", "ItemFuse", "ItemDucktape", "ItemCardRoom9", "ItemPrybar"));

TEST_F(Room9Test, TheSlotTakesOnlyTheFuseAndTheWiresOnlyTheTapeEachOnce) {
    prise();
    give("ItemFuse");
    give("ItemDucktape");
    std::size_t m = mark();
    // The items are swapped on purpose: tape on the fuse slot, then fuse on the wires. Neither may
    // be used up or make a sound.
    select("ItemDucktape");
    h.click(in(4, "fuse"));
    select("ItemFuse");
    h.click(in(4, "wires"));
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_FALSE(room->fusePlaced || room->wiresPlaced);
    EXPECT_EQ(Inventory::heldTypes().size(), 2u);

    h.click(in(4, "fuse"));  // the fuse is still selected
    EXPECT_TRUE(room->fusePlaced);
    // Power needs both repairs, so the fuse alone must not light the keypad.
    EXPECT_FALSE(room->powered());
    EXPECT_EQ(in(4, "fuse")->alpha(), 1);
    EXPECT_FALSE(Inventory::_instance->hasItem("ItemFuse"));
    EXPECT_TRUE(inRoom("box_fuse")->visible());
    EXPECT_FALSE(inRoom("keypad_power")->visible());
    select("ItemDucktape");
    h.click(in(4, "wires"));
    EXPECT_TRUE(room->wiresPlaced);
    EXPECT_EQ(in(4, "wires")->alpha(), 1);
    EXPECT_FALSE(Inventory::_instance->hasItem("ItemDucktape"));
    // The mark was taken before the wrong attempts, so a count of one covers those as well as the
    // repair.
    EXPECT_EQ(started(m, "SFXRoom9Fuse"), 1);
    EXPECT_EQ(started(m, "SFXRoom9Wires"), 1);
    EXPECT_TRUE(inRoom("keypad_power")->visible());
    EXPECT_TRUE(in(5, "power_lamp")->visible());

    // Fixed: a second fuse gives nothing more.
    give("ItemFuse");
    select("ItemFuse");
    std::size_t m2 = mark();
    h.click(in(4, "fuse"));
    // The spare fuse stays in the inventory, which shows that a filled slot does not use up
    // another.
    EXPECT_TRUE(Inventory::_instance->hasItem("ItemFuse"));
    EXPECT_EQ(started(m2, "SFXRoom9Fuse"), 0);
}

TEST_F(Room9Test, PickUpsLeaveTheirFarViewsAndTheEmptyCrateStillOpensItsCloseup) {
    open(1);
    h.click(in(1, "fuse"));
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemFuse"});
    EXPECT_FALSE(in(1, "fuse")->visible());
    // The emptied crate goes to alpha 0 and not to invisible, so that its closeup can still be
    // opened afterwards.
    EXPECT_EQ(inRoom("closeup_btn_1")->alpha(), 0);
    back();
    open(1);  // alpha 0, still pressable
    back();
    open(2);
    h.click(in(2, "ducktape"));
    EXPECT_FALSE(inRoom("tape_far")->visible());
    back();
    open(3);
    EXPECT_FALSE(in(3, "card")->visible());  // behind the painting
    std::size_t m = mark();
    tap(in(3, "open_painting"));
    EXPECT_EQ(started(m, "SFXRoom9Painting"), 1);
    EXPECT_TRUE(in(3, "tilted")->visible());
    EXPECT_TRUE(inRoom("painting")->visible());
    EXPECT_FALSE(inRoom("painting_hung")->visible());
    EXPECT_FALSE(in(3, "open_painting")->visible());
    h.click(in(3, "card"));
    EXPECT_TRUE(Inventory::_instance->hasItem("ItemCardRoom9"));
    EXPECT_FALSE(in(3, "card")->visible());
    // The button that moved the painting is hidden by now, so the press goes to the tilted
    // painting itself.
    h.click(in(3, "tilted"));  // the painting, aside now, does nothing more
    EXPECT_EQ(started(m, "SFXRoom9Painting"), 1);
}

TEST_F(Room9Test, WithEverySlotTakenThingsStayWhereTheyAre) {
    // Copies of one type each take a slot of their own, so kSlots rocks fill the inventory
    // whatever its size.
    for (int i = 0; i < Inventory::kSlots; ++i) ASSERT_TRUE(Inventory::addItem("ItemRock"));
    h.wait(0.7);
    tap(inRoom("prybar"));
    EXPECT_TRUE(inRoom("prybar")->visible());
    open(1);
    h.click(in(1, "fuse"));
    EXPECT_TRUE(in(1, "fuse")->visible());
    EXPECT_EQ(inRoom("closeup_btn_1")->alpha(), 1);
    back();
    open(2);
    h.click(in(2, "ducktape"));
    EXPECT_TRUE(in(2, "ducktape")->visible());
    EXPECT_TRUE(inRoom("tape_far")->visible());
}

// Which of the keypad's two needs are met; the case with both belongs to the entry tests.
struct GateCase {
    const char* label;
    bool power, card;
};

class Room9GateTest : public Room9Test, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Room9GateTest, DigitsNeedPowerAndTheCardButDeleteAlwaysWorks) {
    readyKeypad(GetParam().power, GetParam().card);
    std::size_t m = mark();
    // This is the right code, so only the missing power or card can explain why nothing happens.
    type("832579");
    EXPECT_EQ(started(m, "SFXRoom9Button"), 0);
    EXPECT_EQ(text("codeText"), "");
    EXPECT_TRUE(inRoom("bars")->visible());
    h.click(in(5, "del"));
    // Delete sounds even with nothing to remove, and the entry simply stays empty.
    EXPECT_EQ(started(m, "SFXRoom9Button"), 1);
    EXPECT_EQ(text("codeText"), "");
}

INSTANTIATE_TEST_SUITE_P(Gates, Room9GateTest,
                         ::testing::Values(GateCase{"nothing", false, false}, GateCase{"cardOnly", false, true},
                                           GateCase{"powerOnly", true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Room9Test, OnlyTheFuseAndTheTapeTogetherPowerTheKeypad) {
    prise();
    give("ItemFuse");
    select("ItemFuse");
    // The wires are left alone, so the card is in and half of the repair is done when the digit is
    // tried.
    h.click(in(4, "fuse"));
    back();
    open(5);
    give("ItemCardRoom9");
    select("ItemCardRoom9");
    h.click(in(5, "card_btn"));
    std::size_t m = mark();
    type("8");
    EXPECT_EQ(started(m, "SFXRoom9Button"), 0);
    EXPECT_FALSE(in(5, "power_lamp")->visible());
}

// The keys to press, the text left showing afterwards, and whether the bars open. The label
// becomes part of the test name, so it holds no spaces.
struct EntryCase {
    const char* label;
    std::vector<std::string> keys;
    const char* entry;
    bool accepted;
};

class Room9EntryTest : public Room9Test, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Room9EntryTest, EntriesOfUpToSixDigitsAreComparedWithTheCode) {
    const EntryCase& c = GetParam();
    readyKeypad();
    std::size_t m = mark();
    press(5, c.keys);
    // Every key sounds here, including a delete on an empty entry and the digit that completes the
    // code.
    EXPECT_EQ(started(m, "SFXRoom9Button"), static_cast<int>(c.keys.size()));
    EXPECT_EQ(started(m, "SFXRoom9Bars"), c.accepted ? 1 : 0);
    EXPECT_EQ(text("codeText"), c.entry);
    EXPECT_EQ(text("codeText2"), c.entry);
    EXPECT_EQ(inRoom("bars")->visible(), !c.accepted);
    // On acceptance codeText3 takes the place of codeText, so exactly one of the two is visible.
    EXPECT_EQ(in(5, "codeText3")->visible(), c.accepted);
    EXPECT_EQ(in(5, "codeText")->visible(), !c.accepted);
    if (c.accepted) EXPECT_EQ(text("codeText3"), "832579");
}

// An entry is judged at six digits, and the next digit begins a new one. After 111 the code's
// first three digits make 111832, which fails, and 579 is left over. After 123456 the whole code
// fits into a new entry and is accepted. Deleting turns 834 into 83, and typing goes on from
// there. The text "09" keeps its leading zero.
INSTANTIATE_TEST_SUITE_P(
    Entries, Room9EntryTest,
    ::testing::Values(
        EntryCase{"code", {"b8", "b3", "b2", "b5", "b7", "b9"}, "832579", true},
        EntryCase{"codeAfterThreeDigits", {"b1", "b1", "b1", "b8", "b3", "b2", "b5", "b7", "b9"}, "579", false},
        EntryCase{"codeAfterSixWrong",
                  {"b1", "b2", "b3", "b4", "b5", "b6", "b8", "b3", "b2", "b5", "b7", "b9"}, "832579", true},
        EntryCase{"seventhDigitStartsAfresh", {"b8", "b3", "b2", "b5", "b7", "b1", "b4"}, "4", false},
        EntryCase{"deleteThenGoOn", {"b8", "b3", "b4", "del", "b2", "b5", "b7", "b9"}, "832579", true},
        EntryCase{"deleteOnEmpty", {"del", "del", "b8"}, "8", false},
        EntryCase{"tenthKeyIsZero", {"b10", "b9"}, "09", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Room9Test, AnEntryLivesOnAcrossBackAndTheAcceptedCodeFreezesTheKeypad) {
    readyKeypad();
    // Half of the code is typed before leaving and half after, so the bars open only if the
    // closeup keeps its entry.
    type("832");
    back();
    open(5);
    EXPECT_EQ(text("codeText"), "832");
    type("579");
    ASSERT_FALSE(inRoom("bars")->visible());
    EXPECT_TRUE(inRoom("keypad_ok")->visible());
    EXPECT_TRUE(in(5, "keypad_ok")->visible());

    std::size_t m = mark();
    type("1");
    h.click(in(5, "del"));
    // Even delete is silent now, though it works without power or card before the code is
    // accepted.
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_EQ(text("codeText2"), "832579");
    EXPECT_EQ(text("codeText3"), "832579");
    back();
    open(5);
    EXPECT_TRUE(in(5, "codeText3")->visible());
}

TEST_F(Room9Test, TheBarsTakeThePressesUntilTheCodeThenTheDoorOpensAndLeadsOnOnce) {
    rt::Rect door = inRoom("door_open")->bounds(nullptr);
    std::size_t m = mark();
    // Presses a point in the middle of the door and not the door object, so that the bars in front
    // of it can take the press.
    tapAt(door.x + door.w / 2, door.y + door.h / 2);
    EXPECT_TRUE(inRoom("door_open")->visible());
    EXPECT_EQ(started(m, "SFXRoom2OpenCase"), 0);

    readyKeypad();
    type("832579");
    back();
    tap(inRoom("door_open"));
    EXPECT_FALSE(inRoom("door_open")->visible());
    EXPECT_TRUE(inRoom("doorOpen")->visible());
    EXPECT_EQ(started(m, "SFXRoom2OpenCase"), 1);
    // Opening the door does not finish the room; that takes a second press, on the doorway.
    EXPECT_EQ(room->state(), museum::RoomState::Play);

    tap(inRoom("doorOpen"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(h.host().curChapter(), 9);
    tap(inRoom("doorOpen"));  // during the zoom-out: nothing more
    // Counted from the start of the test, so the second tap on the doorway must not have ended the
    // room again.
    EXPECT_EQ(started(m, "Success"), 1);
    // The room is over at the press, but room 10 becomes current only once the zoom-out has had
    // time to finish.
    h.wait(1);
    EXPECT_EQ(h.host().game->currentRoom, 10);
}

}  // namespace
