// Room 6: the candles lit in the painting's order open the painting on a lever,
// the handle opens the drawer on another, the key from the shoes opens the
// clock case, both levers free the crowbar, and the crowbar clears the door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room6.h"
#include "museum/rooms/room6/CloseupRoom6_2.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room6;

namespace {

// Drives Room 6 by clicks and simulated time, and checks that closeups, the room's far views, the
// inventory and the sounds agree. Most tests hand themselves the items they need, so each puzzle
// is tried without solving the ones before it. The candle helpers depend on order: openCandles()
// must bring up the view before pressCandles() can reach a candle.
class Room6Test : public testing_support::RoomFixture<Room6> {
protected:
    void SetUp() override { enter(6, "android"); }

    museum::CloseupRoom6_2& chest() { return room->closeup<museum::CloseupRoom6_2>(2); }
    rt::Container* view() { return in<rt::Container>(2, "candles_closeup"); }
    // A candle is two parts: b1 to b3 take the press, and c1 to c3 are visible while the candle
    // burns.
    rt::DisplayObject* candle(int k) { return museum::part(*view(), "b" + std::to_string(k)); }
    bool lit(int k) { return museum::part(*view(), "c" + std::to_string(k))->visible(); }
    bool paintingOpen() { return inRoom("open_painting")->visible(); }

    // The chest open with its candle view up and the lighter in hand.
    void openCandles(bool withLighter = true) {
        if (withLighter) give("ItemLighter");
        open(2);
        h.click(in(2, "candles_btn"));
        ASSERT_TRUE(view()->visible());
        if (withLighter) select("ItemLighter");
    }
    // Lets no time pass between presses, so a whole order fits inside the half second before the
    // painting opens.
    void pressCandles(const std::vector<int>& ks) {
        for (int k : ks) h.click(candle(k));
    }
    // One wait at the end serves all the items, which set off together from the same point.
    void giveAll(std::initializer_list<const char*> types) {
        for (const char* t : types) ASSERT_TRUE(Inventory::addItem(t, 400, 300));
        h.wait(0.7);
    }
};

TEST_F(Room6Test, StartsWithTheDoorNailedAndEverythingShut) {
    // Six closeups, though only five have a button of their own in the room; the sixth is reached
    // through the open painting.
    EXPECT_EQ(room->closeups.size(), 6u);
    for (const char* n : {"handle", "lighter", "planks"}) EXPECT_TRUE(inRoom(n)->visible()) << n;
    for (const char* n : {"handle_placed", "drawer_open", "open_painting", "lever", "clock_open", "lever1", "lever2",
                          "clock_cabin_open", "door_open", "lit1", "lit2", "lit3"})
        EXPECT_FALSE(inRoom(n)->visible()) << n;
    for (const char* n : {"handle_placed", "drawer_open", "lever", "open_painting", "f1", "f2", "f3"})
        EXPECT_FALSE(in(2, n)->visible()) << n;
    EXPECT_FALSE(view()->visible());
    for (const char* n : {"upper_open", "lower_open", "crowbar", "lever1_placed", "lever2_placed"})
        EXPECT_FALSE(in(3, n)->visible()) << n;
    // The record of lit candles starts empty, so nothing counts towards the order before the first
    // press.
    EXPECT_TRUE(chest().lastCandles().empty());
    // Closeups 1 to 5 have their buttons; the painting's closeup opens only from the open painting.
    for (int k = 1; k <= 5; ++k) {
        open(k);
        back();
        EXPECT_FALSE(isOpen(k));
    }
}

TEST_F(Room6Test, TheTableGivesTheHandleAndTheLighterAndTheRoomShowsThemGone) {
    open(1);
    h.click(in(1, "handle"));
    h.click(in(1, "lighter"));
    h.wait(0.7);
    // The types are listed in the order in which they were picked up.
    EXPECT_EQ(Inventory::heldTypes(), (std::vector<std::string>{"ItemHandleRoom6", "ItemLighter"}));
    // The closeup and the room each have their own picture of these items, and both must go.
    for (const char* n : {"handle", "lighter"}) {
        EXPECT_FALSE(in(1, n)->visible()) << n;
        EXPECT_FALSE(inRoom(n)->visible()) << n;
    }
}

// Candles pressed one after another from dark with the lighter selected (a
// press on a lit candle puts it out); only 2, 3, 1 lit in a row opens.
struct CandleCase {
    const char* label;
    std::vector<int> presses;
    bool opens;
};
// GoogleTest finds this by its name and prints the label when a case fails, instead of the raw
// bytes of the struct.
void PrintTo(const CandleCase& c, std::ostream* os) { *os << c.label; }

class Room6CandleTest : public Room6Test, public ::testing::WithParamInterface<CandleCase> {};

TEST_P(Room6CandleTest, OnlyTwoThreeOneLitInARowOpensThePainting) {
    openCandles();
    auto m = mark();
    pressCandles(GetParam().presses);
    // Just longer than the half second the painting waits, so a painting still shut by now was not
    // opened by this order.
    h.wait(0.6);
    EXPECT_EQ(paintingOpen(), GetParam().opens);
    EXPECT_EQ(inRoom("lever")->visible(), GetParam().opens);
    EXPECT_EQ(in(2, "open_painting")->visible(), GetParam().opens);
    // The part named "closed" in the candle view is hidden at first and shows together with the
    // open painting.
    EXPECT_EQ(museum::part(*view(), "closed")->visible(), GetParam().opens);
    EXPECT_EQ(started(m, "SFXRoom6Open"), GetParam().opens ? 1 : 0);
}

// Putting a candle out empties the record. In 1,2,3,1,1 the fourth press puts candle 1 out and the
// fifth lights it again, so all three burn but the record holds only 1. In 2,3,3,3,1 it ends as
// 3,1. In 1,1,2,3,1 the false start is wiped and 2,3,1 follows cleanly.
INSTANTIATE_TEST_SUITE_P(
    Orders, Room6CandleTest,
    ::testing::Values(CandleCase{"right_order", {2, 3, 1}, true},
                      CandleCase{"one_two_three", {1, 2, 3}, false},
                      CandleCase{"relit_one_after_one_two_three", {1, 2, 3, 1, 1}, false},
                      CandleCase{"right_order_after_a_false_start", {1, 1, 2, 3, 1}, true},
                      CandleCase{"three_put_out_between", {2, 3, 3, 3, 1}, false},
                      CandleCase{"three_one_two", {3, 1, 2}, false},
                      CandleCase{"two_one_three", {2, 1, 3}, false}),
    [](const ::testing::TestParamInfo<CandleCase>& i) { return std::string(i.param.label); });

TEST_F(Room6Test, AnUnlitCandleWantsTheLighterButAnyPressPutsALitOneOut) {
    // The handle serves as the wrong item: it has no use on a candle.
    give("ItemHandleRoom6");
    openCandles();
    auto m = mark();
    h.click(candle(2));
    EXPECT_TRUE(lit(2));
    // One candle shows in three places, the candle view, the chest closeup and the room, and
    // lighting it must change them all.
    EXPECT_TRUE(in(2, "f2")->visible());
    EXPECT_TRUE(inRoom("lit2")->visible());
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Lighter"});

    // Something else in hand: the dark candle stays dark and silent...
    select("ItemHandleRoom6");
    m = mark();
    h.click(candle(3));
    EXPECT_FALSE(lit(3));
    EXPECT_TRUE(startsSince(m).empty());
    // ...and the lit one goes out, which starts the order over.
    h.click(candle(2));
    EXPECT_FALSE(lit(2));
    EXPECT_FALSE(in(2, "f2")->visible());
    EXPECT_FALSE(inRoom("lit2")->visible());
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Candle"});
    EXPECT_TRUE(chest().lastCandles().empty());
}

TEST_F(Room6Test, AfterTheRightOrderTheCandlesNoLongerReactAndThePaintingOpensHalfASecondLater) {
    openCandles();
    pressCandles({2, 3, 1});
    // Marked after the solving press, so the single sound expected below is the painting's and the
    // ignored presses must add none.
    auto m = mark();
    pressCandles({1, 2, 3});  // during the half second
    // A press on a burning candle would normally put it out, so three burning candles prove that
    // the presses were ignored.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(lit(k)) << k;
    // At 0.4 seconds the painting is still shut, and at 0.6 it is open.
    h.wait(0.4);
    EXPECT_FALSE(paintingOpen());
    h.wait(0.2);
    EXPECT_TRUE(paintingOpen());
    pressCandles({1, 2, 3});  // and after
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(lit(k)) << k;
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Open"});

    // Back shuts the candle view first, then the chest; the open painting leads to the lever.
    back();
    EXPECT_FALSE(view()->visible());
    EXPECT_TRUE(isOpen(2));
    // The first back closes only the inner view, so the button has to stay for the second, which
    // leaves the chest and removes it.
    ASSERT_NE(room->backButton(), nullptr);
    back();
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(room->backButton(), nullptr);
    tap(inRoom("open_painting"));
    ASSERT_TRUE(isOpen(6));
    h.click(in(6, "lever"));
    EXPECT_TRUE(Inventory::_instance->hasItem("ItemLever1"));
    EXPECT_FALSE(in(6, "lever")->visible());
    EXPECT_FALSE(inRoom("lever")->visible());
}

TEST_F(Room6Test, AnOrderFinishedJustBeforeLeavingDoesNotOpenTheNextVisitsPainting) {
    openCandles();
    pressCandles({2, 3, 1});
    // Enters the same room again while the old visit's timer is pending. The checks go through the
    // new instance, because the fixture's room still points to the old visit.
    ASSERT_TRUE(game().gotoRoom(6));
    Room6* again = Room6::_instance;
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, room);
    auto m = mark();
    // Three times the half second, so a timer left over from the first visit would have fired by
    // now.
    h.wait(1.5);
    EXPECT_FALSE(museum::part(*again, "open_painting")->visible());
    EXPECT_FALSE(museum::part(*again, "lever")->visible());
    EXPECT_EQ(started(m, "SFXRoom6Open"), 0);
}

TEST_F(Room6Test, TheHandleIsFixedWithOneClickAndTheDrawerOpensWithTheNext) {
    giveAll({"ItemHandleRoom6", "ItemLighter"});
    open(2);
    // This mark covers the two refused clicks as well, so the one sound expected after the handle
    // is fixed also proves them silent.
    auto m = mark();
    h.click(in(2, "drawer_btn"));  // nothing selected
    select("ItemLighter");
    h.click(in(2, "drawer_btn"));  // the wrong thing
    EXPECT_FALSE(in(2, "handle_placed")->visible());
    EXPECT_TRUE(startsSince(m).empty());

    select("ItemHandleRoom6");
    h.click(in(2, "drawer_btn"));
    EXPECT_TRUE(in(2, "handle_placed")->visible());
    EXPECT_TRUE(inRoom("handle_placed")->visible());
    // Fixing the handle must not open the drawer with the same click.
    EXPECT_FALSE(in(2, "drawer_open")->visible());
    EXPECT_EQ(count("ItemHandleRoom6"), 0);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Handle"});

    // Fixed, it opens whatever is selected.
    select("ItemLighter");
    m = mark();
    h.click(in(2, "drawer_btn"));
    // The button goes once the drawer is open; from then on presses land on the open drawer
    // itself.
    EXPECT_FALSE(in(2, "drawer_btn")->visible());
    EXPECT_TRUE(in(2, "drawer_open")->visible());
    EXPECT_TRUE(in(2, "lever")->visible());
    EXPECT_TRUE(inRoom("drawer_open")->visible());
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Open"});

    // The lever is taken from the open drawer once; the drawer stays open.
    tap(in(2, "lever"));
    tap(in(2, "drawer_open"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemLever2"), 1);
    EXPECT_FALSE(in(2, "lever")->visible());
    EXPECT_TRUE(in(2, "drawer_open")->visible());
}

TEST_F(Room6Test, WithEverySlotTakenTheLeverStaysInTheDrawer) {
    give("ItemHandleRoom6");
    open(2);
    select("ItemHandleRoom6");
    h.click(in(2, "drawer_btn"));
    h.click(in(2, "drawer_btn"));
    // The handle was spent on the drawer, so the inventory is empty and exactly kSlots rocks fill
    // it.
    for (int i = 0; i < Inventory::kSlots; ++i) ASSERT_TRUE(Inventory::addItem("ItemRock"));
    h.wait(0.7);
    tap(in(2, "drawer_open"));
    EXPECT_TRUE(in(2, "lever")->visible());
    EXPECT_EQ(count("ItemLever2"), 0);
    // Freeing one slot is enough: the next press on the drawer takes the lever that was refused
    // before.
    Inventory::_instance->removeItem(0);
    tap(in(2, "drawer_open"));
    EXPECT_EQ(count("ItemLever2"), 1);
}

TEST_F(Room6Test, TheClockCaseOpensWithTheKeyAndItsCompartmentWithTheSecondLever) {
    giveAll({"ItemKeyRoom6", "ItemLever1", "ItemLever2", "ItemLighter"});
    open(3);
    select("ItemLighter");
    auto m = mark();
    h.click(in(3, "cabin_btn"));
    EXPECT_FALSE(in(3, "upper_open")->visible());
    select("ItemKeyRoom6");
    h.click(in(3, "cabin_btn"));
    EXPECT_TRUE(in(3, "upper_open")->visible());
    EXPECT_TRUE(inRoom("clock_open")->visible());
    EXPECT_EQ(count("ItemKeyRoom6"), 0);
    // The mark dates from before the try with the lighter, so that click must have been silent
    // too.
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Watch"});

    // Neither the lighter nor nothing sets a lever.
    select("ItemLighter");
    m = mark();
    h.click(in(3, "upper_open"));
    EXPECT_TRUE(startsSince(m).empty());

    // The second lever goes in first, which shows that the order is free: the compartment stays
    // shut after one and opens with the other.
    select("ItemLever2");
    h.click(in(3, "upper_open"));
    EXPECT_TRUE(in(3, "lever2_placed")->visible());
    EXPECT_TRUE(inRoom("lever2")->visible());
    EXPECT_FALSE(in(3, "lower_open")->visible());
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6PlacePart"});

    select("ItemLever1");
    m = mark();
    h.click(in(3, "upper_open"));
    EXPECT_TRUE(in(3, "lever1_placed")->visible());
    EXPECT_TRUE(inRoom("lever1")->visible());
    EXPECT_TRUE(in(3, "lower_open")->visible());
    EXPECT_TRUE(in(3, "crowbar")->visible());
    EXPECT_TRUE(inRoom("clock_cabin_open")->visible());
    // The last lever makes two sounds in this order: first the part going in, then the compartment
    // opening.
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom6PlacePart", "SFXRoom6Open"}));
    // Counts cannot be negative, so a sum of 0 means that neither lever is left.
    EXPECT_EQ(count("ItemLever1") + count("ItemLever2"), 0);

    m = mark();
    // The first click takes the crowbar and the second finds nothing, hence one item and one
    // Collect.
    h.click(in(3, "lower_open"));
    h.click(in(3, "lower_open"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemCrowbar"), 1);
    EXPECT_FALSE(in(3, "crowbar")->visible());
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"Collect"});
}

TEST_F(Room6Test, TheShoesInTheClockCloseupOpenTheShoesCloseupWithAQuietClick) {
    open(3);
    auto m = mark();
    h.click(in(3, "shoesCloseup"));
    EXPECT_FALSE(isOpen(3));
    // The shoes replace the clock closeup instead of lying over it, so a single back later leads
    // straight to the room.
    EXPECT_TRUE(isOpen(4));
    ASSERT_NE(room->backButton(), nullptr);
    EXPECT_TRUE(startsSince(m).empty());
    // Started at level 0.5, which the sound bank applies twice.
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), 0.25);
    // The press goes to key_btn, while the picture that disappears is the separate part "key".
    tap(in(4, "key_btn"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemKeyRoom6"), 1);
    EXPECT_FALSE(in(4, "key")->visible());
    back();
    EXPECT_FALSE(isOpen(4));
    EXPECT_EQ(room->backButton(), nullptr);
}

TEST_F(Room6Test, TheCrowbarClearsTheDoorWhichThenCompletesTheRoomOnce) {
    give("ItemCrowbar");
    open(5);
    // With the planks still up, the door must not end the room.
    h.click(in(5, "door_exit"));  // still nailed shut
    EXPECT_EQ(room->state(), museum::RoomState::Play);
    select("ItemCrowbar");
    auto m = mark();
    h.click(in(5, "planks"));
    EXPECT_FALSE(in(5, "planks")->visible());
    EXPECT_FALSE(inRoom("planks")->visible());
    EXPECT_TRUE(inRoom("door_open")->visible());
    // Clearing the planks closes the closeup by itself, without a press of back.
    EXPECT_FALSE(isOpen(5));
    EXPECT_EQ(count("ItemCrowbar"), 0);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Planks"});

    // The open door covers its closeup button; the door in the closeup is the way out as well.
    room->openCloseup(5);
    h.click(in(5, "door_exit"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(h.host().curChapter(), 6);
    // A second press on the way out while the room is already ending must not complete it again,
    // so Success is heard once.
    tap(inRoom("door_open"));  // during the zoom-out
    EXPECT_EQ(started(m, "Success"), 1);
    h.wait(1);
    EXPECT_EQ(game().currentRoom, 7);
}

}  // namespace
