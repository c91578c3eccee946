// Room 8: the chair carried under the high shelf reaches the door handle, the
// symbol box gives the locker key, the locker the key card, and handle and card
// open the door. The television's bars change nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Closeup.h"
#include "museum/rooms/Room8.h"
#include "museum/rooms/room8/CloseupRoom8_3.h"
#include "museum/rooms/room8/CloseupRoom8_4.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room8;

namespace {

// Plays room 8 through simulated clicks and checks what each press shows, hides, sounds or puts in
// the inventory. SetUp enters the room and clicks the praise away, because the room takes no
// presses while it is up. The stage helpers build on one another in a player's order: setChairDown
// leads to takeHandle and openBox to takeCard, so a test can start where its own subject begins.
// They share the fixture's room pointer, which has to be read again whenever the room is entered
// anew. They also expect an untouched room, since chair, lock and locker keep their state.
class Room8Test : public testing_support::RoomFixture<Room8> {
protected:
    void SetUp() override {
        enter(8, "android");
        dismissPraise();
    }
    // Enters a fresh room 8 (as from the carousel again).
    void enterAgain() {
        // Entering again makes another room the current one, so the room pointer must be taken
        // from Room8::_instance afterwards. The one second wait outlasts the 0.2 seconds before
        // the praise appears, which dismissPraise needs to find visible.
        ASSERT_TRUE(h.host().game->gotoRoom(8));
        h.wait(1);
        room = Room8::_instance;
        ASSERT_NE(room, nullptr);
        dismissPraise();
    }
    // Expects the praise to be up already and gives it 2.2 seconds to go after the click. A failed
    // ASSERT leaves only this helper; when SetUp is the caller, GoogleTest then skips the test
    // body.
    void dismissPraise() {
        ASSERT_TRUE(intro()->visible());
        h.click(intro());
        h.wait(2.2);
        ASSERT_FALSE(intro()->visible());
    }

    rt::Clip* symbol(int i) {
        return museum::part<rt::Clip>(*in<rt::Container>(3, "puzzle_panel"), "b" + std::to_string(i));
    }
    // Reads the lock as one decimal number, with each button's current frame as a digit from left
    // to right. Frames 1, 4, 3 and 2 give 1, 14, 143 and then 1432.
    int symbols() {
        int v = 0;
        for (int i = 1; i <= 4; ++i) v = v * 10 + symbol(i)->currentFrame();
        return v;
    }
    // Each click moves a symbol one frame on, and frame 4 goes round to 1. Symbol 2 starts on 4,
    // so two clicks take it through 1 to 2.
    void pressSymbol(int i, int times = 1) {
        for (int n = 0; n < times; ++n) h.click(symbol(i));
    }
    // One object serves as both the empty place and the chair standing there. Once the chair is
    // taken it is visible at alpha 0, and setting the chair down raises it to alpha 1, so tests
    // must look at alpha and not only at visible().
    rt::DisplayObject* chairPlace() { return inRoom("chair_moved"); }

    // The steps of a player up to the given stage.
    void setChairDown() {
        tap(inRoom("chair"));
        // Gives the chair time to finish its flight into the inventory before it is selected.
        h.wait(0.7);
        select("ItemChair");
        tap(chairPlace());
        ASSERT_DOUBLE_EQ(chairPlace()->alpha(), 1);
    }
    // The shelf closeup opens only when the chair stands under it, hence setChairDown first. Ends
    // with the closeup shut and the handle held.
    void takeHandle() {
        setChairDown();
        tap(inRoom("closeupbtn1"));
        ASSERT_TRUE(isOpen(1));
        h.click(in(1, "handle"));
        h.wait(0.7);
        back();
    }
    // Works only from the starting setting 1432: symbol 2 goes from 4 to 2 and symbol 4 from 2 to
    // 4, which makes 1234. Symbols 1 and 3 already stand right. Closeup 3 stays open with the key
    // still in the box.
    void openBox() {
        open(3);
        tap(in(3, "box_btn"));
        pressSymbol(2, 2);
        pressSymbol(4, 2);
        ASSERT_TRUE(room->closeup<museum::CloseupRoom8_3>(3).solved());
    }
    // With the lock solved, box_btn no longer brings up the puzzle but takes the key. In the
    // locker the first click uses the key on the closed door, and only then can the second take
    // the card.
    void takeCard() {
        openBox();
        tap(in(3, "box_btn"));
        h.wait(0.7);
        back();
        open(2);
        select("ItemKeyRoom8");
        h.click(in(2, "closed"));
        h.click(in(2, "card"));
        h.wait(0.7);
        back();
        ASSERT_EQ(count("ItemCardRoom8"), 1);
    }
};

}  // namespace

TEST_F(Room8Test, EveryEntryCheersThePlayerOnOverTheRoomAndInventory) {
    auto& game = *h.host().game;
    // Entered by hand and not with enterAgain, which would wait past the moment checked here and
    // send the words away.
    ASSERT_TRUE(game.gotoRoom(8));  // entering again from the carousel
    h.wait(0.1);
    EXPECT_FALSE(game.intro->visible()) << "the words come 0.2 seconds after entry";
    // This check falls 0.3 seconds after entry and the one before at 0.1, so together they bracket
    // the 0.2 second delay.
    h.wait(0.2);
    ASSERT_TRUE(game.intro->visible());
    EXPECT_EQ(game.intro->text(), museum::IntroScreen::kPraise);
    // The last child is drawn over its siblings, so being last in the list proves the words cover
    // both room and inventory.
    EXPECT_EQ(game.childAt(game.numChildren() - 1), game.intro.get()) << "above the room and the panel";
    for (const char* b : {"rateBtn", "watchBtn", "closeBtn"}) EXPECT_FALSE(museum::part(*game.intro, b)->visible()) << b;
    h.wait(1);
    room = Room8::_instance;
    // While it is up the room beneath takes no presses; a tap anywhere sends it away.
    tap(inRoom("chair"));
    EXPECT_TRUE(inRoom("chair")->visible());
    dismissPraise();
    tap(inRoom("chair"));
    EXPECT_FALSE(inRoom("chair")->visible());
}

// The starting state the helpers count on, above all the lock at 1432, which differs from the
// solution only in its second and fourth symbols.
TEST_F(Room8Test, StartsWithEverythingShutAndTheLockScrambled) {
    for (const char* name : {"door_open", "handle_placed", "locker_opened", "chair_moved", "card_placed", "box_opened"})
        EXPECT_FALSE(inRoom(name)->visible()) << name;
    EXPECT_TRUE(inRoom("chair")->visible());
    EXPECT_TRUE(inRoom("handle")->visible());
    EXPECT_EQ(room->closeups.size(), 5u);
    EXPECT_EQ(symbols(), 1432);
    for (const char* name : {"puzzle_panel", "box_open", "key"}) EXPECT_FALSE(in(3, name)->visible()) << name;
    // The two door slots are hidden by alpha and not by visible(), because they must still take
    // the click that fills them.
    EXPECT_DOUBLE_EQ(in(4, "card")->alpha(), 0);
    EXPECT_DOUBLE_EQ(in(4, "handle")->alpha(), 0);
    for (int b = 0; b <= 7; ++b) EXPECT_FALSE(in(5, "b" + std::to_string(b))->visible()) << b;
    // Starts at 2 because closeup 1, the shelf, stays out of reach until the chair is set down.
    for (int k = 2; k <= 5; ++k) {
        open(k);
        back();
        EXPECT_FALSE(isOpen(k));
    }
}

TEST_F(Room8Test, TheShelfIsReachedOnlyFromTheChairSetDownUnderIt) {
    // From the floor: nothing, not even a sound.
    auto m = mark();
    tap(inRoom("closeupbtn1"));
    EXPECT_FALSE(isOpen(1));
    EXPECT_EQ(room->backButton(), nullptr);
    // A volume of -1 means that no Click has started.
    EXPECT_EQ(h.startVolume("Click"), -1);

    // The chair flies in from where it stood; its place under the shelf takes presses unseen.
    rt::Point at = inRoom("chair")->localToGlobal({0, 0});
    // The chair's position was read before this tap so that the start of its flight can be
    // compared with where it stood.
    tap(inRoom("chair"));
    rt::Point from = flightStart("ItemChair");
    EXPECT_DOUBLE_EQ(from.x, at.x);
    EXPECT_DOUBLE_EQ(from.y, at.y);
    EXPECT_FALSE(inRoom("chair")->visible());
    ASSERT_TRUE(chairPlace()->visible());
    EXPECT_DOUBLE_EQ(chairPlace()->alpha(), 0);
    h.wait(0.7);

    // The chair held but not selected, or another item selected: the place stays empty.
    tap(chairPlace());
    give("ItemKeyRoom8");
    select("ItemKeyRoom8");
    tap(chairPlace());
    EXPECT_DOUBLE_EQ(chairPlace()->alpha(), 0);
    EXPECT_EQ(count("ItemChair"), 1);
    tap(inRoom("closeupbtn1"));
    EXPECT_FALSE(isOpen(1)) << "the chair in hand does not reach the shelf";
    // The mark dates from the start of the test, so this also proves that the failed taps on the
    // shelf and on the chair's place made no sound.
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"Collect", "Collect"}));  // the chair and the key

    select("ItemChair");
    m = mark();
    tap(chairPlace());
    EXPECT_DOUBLE_EQ(chairPlace()->alpha(), 1);
    EXPECT_EQ(count("ItemChair"), 0);
    // "na" is what the inventory reports when nothing is selected; using up the chair must clear
    // the selection too.
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Open"});

    // Forgets the sounds so far, so that the volume read next belongs to the click on the shelf.
    h.sound().clear();
    tap(inRoom("closeupbtn1"));
    EXPECT_TRUE(isOpen(1));
    EXPECT_NE(room->backButton(), nullptr);
    // As loud as the sound bank plays a click at that level: softer than a full one.
    double heard = h.startVolume("Click");
    // Playing the sound directly at the room's own level gives the value to compare with, so no
    // volume has to be written into the test. The first reading is kept in heard because each
    // further Click changes what startVolume returns.
    museum::FXSounds::doPlay("Click", 0, 0, Room8::kShelfClickLevel);
    EXPECT_DOUBLE_EQ(heard, h.startVolume("Click"));
    museum::FXSounds::doPlay("Click");
    EXPECT_LT(heard, h.startVolume("Click"));

    // The handle, once, and its far view on the shelf goes with it.
    h.click(in(1, "handle"));
    EXPECT_EQ(count("ItemHandleRoom8"), 1);
    EXPECT_FALSE(in(1, "handle")->visible());
    EXPECT_FALSE(inRoom("handle")->visible());
    h.wait(0.7);
    h.click(in(1, "handle"));
    EXPECT_EQ(count("ItemHandleRoom8"), 1);
}

TEST_F(Room8Test, AFullInventoryLeavesTheChairAndTheHandleWhereTheyAre) {
    // Six items fill the inventory, so the chair finds no free slot.
    for (const char* t : {"ItemRock", "ItemBone", "ItemStick", "ItemCloth", "ItemRope", "ItemKnife"}) Inventory::addItem(t, 0, 0);
    h.wait(0.7);
    tap(inRoom("chair"));
    EXPECT_TRUE(inRoom("chair")->visible());
    EXPECT_FALSE(chairPlace()->visible()) << "no place opens for a chair that was not taken";
    // The freed slot is enough for the chair, and setting the chair down empties it again. The
    // rock must therefore go back in before the handle is tried.
    Inventory::_instance->removeItemOfType("ItemRock");
    setChairDown();
    Inventory::addItem("ItemRock", 0, 0);
    h.wait(0.7);
    tap(inRoom("closeupbtn1"));
    h.click(in(1, "handle"));
    EXPECT_TRUE(in(1, "handle")->visible());
    EXPECT_TRUE(inRoom("handle")->visible());
}

// One sequence of presses on a fresh lock, and whether it ends with the box open.
struct LockCase {
    const char* label;
    std::vector<int> presses;  // symbol buttons, in order
    bool opens;
};

TEST_F(Room8Test, TheBoxOpensOnlyOnCircleTriangleSquareStar) {
    // From 1432 the failing cases end at 1432, 1233, 1334 and 1244. In the first opening case
    // symbol 1 goes through 2, 3 and 4 back to 1. In the last, the lock passes 1433, 1133 and 1134
    // before 1234, so the order of presses does not matter.
    const LockCase cases[] = {
        {"untouched", {}, false},
        {"one short", {2, 2, 4}, false},
        {"a turn too far", {2, 2, 2, 4, 4}, false},
        {"the square moved off", {3, 2, 2, 4, 4}, false},
        {"the circle all the way round", {1, 1, 1, 1, 2, 2, 4, 4}, true},
        {"the plate's order", {4, 2, 4, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The lock keeps its setting and stays solved once opened, so each case needs a room of
        // its own.
        enterAgain();
        open(3);
        tap(in(3, "box_btn"));
        ASSERT_TRUE(in(3, "puzzle_panel")->visible());
        auto m = mark();
        for (int b : c.presses) pressSymbol(b);
        // The press that solves the lock sounds as well. The count matches only because no case
        // presses on after solving, when the buttons fall silent.
        EXPECT_EQ(started(m, "SFXRoom8Figures"), static_cast<int>(c.presses.size()));
        EXPECT_EQ(in(3, "box_open")->visible(), c.opens);
        EXPECT_EQ(in(3, "key")->visible(), c.opens);
        EXPECT_EQ(in(3, "puzzle_panel")->visible(), !c.opens);
        EXPECT_EQ(inRoom("box_opened")->visible(), c.opens);
        EXPECT_EQ(started(m, "SFXRoom7Door"), c.opens ? 1 : 0);
    }
}

TEST_F(Room8Test, BackPutsTheLockAwayFirstAndASolvedLockIgnoresPresses) {
    open(3);
    tap(in(3, "box_btn"));
    pressSymbol(2);
    back();
    EXPECT_FALSE(in(3, "puzzle_panel")->visible());
    EXPECT_TRUE(isOpen(3)) << "the box stays in view";
    EXPECT_NE(room->backButton(), nullptr);
    tap(in(3, "box_btn"));
    // One press took symbol 2 from 4 to 1, turning 1432 into 1132.
    EXPECT_EQ(symbols(), 1132) << "the lock keeps its setting";
    // The first back puts the puzzle away and the second leaves the closeup.
    back();
    back();
    EXPECT_FALSE(isOpen(3));
    EXPECT_EQ(room->backButton(), nullptr);

    open(3);
    tap(in(3, "box_btn"));
    // Carries on from 1132: one more press on symbol 2 and two on symbol 4 reach 1234.
    pressSymbol(2);
    pressSymbol(4, 2);
    ASSERT_TRUE(in(3, "key")->visible());
    EXPECT_FALSE(in(3, "puzzle_panel")->visible());
    // Even shown again the solved buttons no longer turn.
    in(3, "puzzle_panel")->setVisible(true);
    auto m = mark();
    // Had the buttons still turned, one click on each would have changed 1234 to 2341.
    for (int i = 1; i <= 4; ++i) h.click(symbol(i));
    in(3, "puzzle_panel")->setVisible(false);
    EXPECT_EQ(symbols(), 1234);
    EXPECT_EQ(started(m, "SFXRoom8Figures"), 0);

    // The key, once; then the emptied box does nothing.
    tap(in(3, "box_btn"));
    EXPECT_EQ(count("ItemKeyRoom8"), 1);
    EXPECT_FALSE(in(3, "key")->visible());
    h.wait(0.7);
    tap(in(3, "box_btn"));
    EXPECT_EQ(count("ItemKeyRoom8"), 1);
    EXPECT_FALSE(in(3, "puzzle_panel")->visible());
}

TEST_F(Room8Test, TheLockerOpensOnlyWithItsKeyAndGivesTheCard) {
    openBox();
    tap(in(3, "box_btn"));
    h.wait(0.7);
    back();
    // The handle is handed over directly, since it serves here only as a wrong item to try on the
    // locker.
    give("ItemHandleRoom8");
    open(2);
    auto m = mark();
    h.click(in(2, "closed"));  // nothing selected
    select("ItemHandleRoom8");
    h.click(in(2, "closed"));  // the wrong item
    EXPECT_TRUE(in(2, "closed")->visible());
    EXPECT_FALSE(inRoom("locker_opened")->visible());
    EXPECT_EQ(started(m, "SFXRoom8Drawer"), 0);
    h.click(in(2, "card"));
    EXPECT_EQ(count("ItemCardRoom8"), 0) << "the card lies behind the locked door";

    select("ItemKeyRoom8");
    m = mark();
    h.click(in(2, "closed"));
    EXPECT_FALSE(in(2, "closed")->visible());
    EXPECT_EQ(count("ItemKeyRoom8"), 0);
    EXPECT_EQ(started(m, "SFXRoom8Drawer"), 1);
    EXPECT_TRUE(inRoom("locker_opened")->visible());
    // The card's far view appears as the locker opens and must go again once the card is taken.
    EXPECT_TRUE(inRoom("locker_card")->visible());
    h.click(in(2, "card"));
    EXPECT_EQ(count("ItemCardRoom8"), 1);
    EXPECT_FALSE(in(2, "card")->visible());
    EXPECT_FALSE(inRoom("locker_card")->visible());
}

// Which of the two door slots is filled first; the other follows.
struct DoorCase {
    const char* label;
    bool handleFirst;
};

class Room8DoorTest : public Room8Test, public ::testing::WithParamInterface<DoorCase> {};

// Runs once for each order, so neither slot may depend on the other being filled before it.
TEST_P(Room8DoorTest, TheDoorOpensOnTheClickThatFillsTheSecondSlot) {
    takeHandle();
    takeCard();
    open(4);
    auto& door = room->closeup<museum::CloseupRoom8_4>(4);
    // Nothing selected, or the other item: a slot stays empty.
    auto m = mark();
    // Three misses in turn: nothing selected, the handle on the card slot, and the card on the
    // handle slot.
    h.click(in(4, "card"));
    select("ItemHandleRoom8");
    h.click(in(4, "card"));
    select("ItemCardRoom8");
    h.click(in(4, "handle"));
    EXPECT_FALSE(door.cardFitted());
    EXPECT_FALSE(door.handleFitted());
    EXPECT_TRUE(startsSince(m).empty());

    const char* first = GetParam().handleFirst ? "handle" : "card";
    const char* second = GetParam().handleFirst ? "card" : "handle";
    auto typeFor = [](const std::string& slot) { return slot == "card" ? "ItemCardRoom8" : "ItemHandleRoom8"; };
    select(typeFor(first));
    m = mark();
    h.click(in(4, first));
    EXPECT_DOUBLE_EQ(in(4, first)->alpha(), 1);
    // Turning one side into a std::string makes this compare the text; two plain const char* would
    // compare addresses.
    EXPECT_EQ(startsSince(m), std::vector<std::string>{first == std::string("card") ? "SFXRoom3Button" : "SFXRoom8Handle"});
    EXPECT_TRUE(isOpen(4)) << "one slot filled leaves the door shut";
    EXPECT_FALSE(inRoom("door_open")->visible());
    EXPECT_EQ(inRoom("handle_placed")->visible(), GetParam().handleFirst);
    EXPECT_EQ(inRoom("card_placed")->visible(), !GetParam().handleFirst);

    select(typeFor(second));
    m = mark();
    h.click(in(4, second));
    EXPECT_TRUE(inRoom("door_open")->visible());
    EXPECT_TRUE(inRoom("handle_placed")->visible());
    EXPECT_TRUE(inRoom("card_placed")->visible());
    // The filling click closes the closeup by itself, so the test must not call back() before
    // tapping the open door.
    EXPECT_FALSE(isOpen(4));
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_EQ(started(m, "SFXRoom8Door"), 1);
    // Chair, key, handle and card have each been used up by now, so nothing goes on into the next
    // room.
    EXPECT_TRUE(Inventory::heldTypes().empty());

    // The way out; afterwards the room ignores every press.
    tap(inRoom("door_open"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    // The chapter is recorded at the press itself, while room 9 becomes current only after the
    // wait below.
    EXPECT_EQ(h.host().curChapter(), 8);
    m = mark();
    room->openCloseup(5);  // even a view left open by code takes no press
    h.click(in(5, "m1"));
    EXPECT_FALSE(in(5, "b0")->visible());
    EXPECT_TRUE(startsSince(m).empty());
    h.wait(1);
    EXPECT_EQ(h.host().game->currentRoom, 9);
}

// The labels become part of the test names, so they may hold only letters, digits and underscores,
// unlike the LockCase labels, which are only traced.
INSTANTIATE_TEST_SUITE_P(BothOrders, Room8DoorTest,
                         ::testing::Values(DoorCase{"card_then_handle", false}, DoorCase{"handle_then_card", true}),
                         [](const ::testing::TestParamInfo<DoorCase>& i) { return std::string(i.param.label); });

TEST_F(Room8Test, TheTelevisionStepsEachPairOfBarsAndChangesNothingElse) {
    struct Pair {
        const char* button;
        int first, second;
    };
    // Each button with the numbers of its two bars; together the pairs cover b0 to b7 once each.
    const Pair pairs[] = {{"m1", 0, 7}, {"m2", 6, 5}, {"m3", 4, 3}, {"m4", 2, 1}};
    open(5);
    auto bar = [&](int b) { return in(5, "b" + std::to_string(b))->visible(); };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.button);
        auto m = mark();
        // none -> both -> only the second -> none, and round again
        const bool want[][2] = {{true, true}, {false, true}, {false, false}, {true, true}};
        // Three clicks make a full round and the fourth starts the next, so each pair is left lit
        // for the count after the loop.
        for (const auto& w : want) {
            h.click(in(5, p.button));
            EXPECT_EQ(bar(p.first), w[0]);
            EXPECT_EQ(bar(p.second), w[1]);
        }
        EXPECT_EQ(started(m, "SFXRoom8TV"), 4);
    }
    // Every pair lit: the other bars are each pair's own, and the room is as it was.
    int shown = 0;
    // Eight lit bars show that stepping the later pairs did not put out the earlier ones.
    for (int b = 0; b <= 7; ++b) shown += bar(b);
    EXPECT_EQ(shown, 8);
    back();
    for (const char* name : {"door_open", "locker_opened", "box_opened", "chair_moved"}) EXPECT_FALSE(inRoom(name)->visible()) << name;
    EXPECT_EQ(symbols(), 1432);
}
