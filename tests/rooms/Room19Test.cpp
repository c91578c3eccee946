// Room 19: the lid and its handle, the vent, the broken stool and its leg, the
// film viewer, the radio's cloth, the television's hopping game, the cash
// register's number, the wall of runes and the door with its lock set high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/rooms/Room19.h"
#include "museum/rooms/room19/CloseupRoom19_1.h"
#include "museum/rooms/room19/CloseupRoom19_3.h"
#include "museum/rooms/room19/CloseupRoom19_6.h"
#include "museum/rooms/room19/CloseupRoom19_7.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/TextField.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom19_1;
using museum::CloseupRoom19_3;
using museum::CloseupRoom19_6;
using museum::CloseupRoom19_7;
using museum::Inventory;
using museum::Room19;
using museum::RoomState;

namespace {

// Plays the room's puzzles through simulated presses and checks what becomes visible, which items
// are held and which sounds started. The fixture enters chapter 19 afresh, and its helpers either
// jump to a later stage (a fitted till handle, a placed stool, a full inventory) or turn short
// notations into presses. A test gives itself the items it needs, so the puzzles can be checked
// apart from each other. Sounds are counted from a mark taken just before the step under test, so
// taking it earlier would count the setup too. Helpers that press inside a closeup need that
// closeup open first.
class Room19Test : public testing_support::RoomFixture<Room19> {
protected:
    void SetUp() override {
        enter(19);
        // Closeups are addressed by the numbers 1 to 7 in these tests, so a wrong count stops the
        // setup before any of them is looked up.
        ASSERT_EQ(room->closeups.size(), 7u);
        intro()->setVisible(false);
    }

    bool shown(const char* name) const { return inRoom(name)->visible(); }
    // The item stays selected when the target refuses it, as the door test checks, so a later tap
    // in the same test still acts with that item.
    void useOn(const std::string& type, const rt::DisplayObject* o) {
        select(type);
        tap(o);
    }
    // Fills the free slots with things from elsewhere, "ItemRock" first.
    void fillInventory() {
        // The order matters: whenever at least one slot is free "ItemRock" gets in, and the vent
        // test later removes exactly that one to free a slot. Types that find no slot left are
        // skipped.
        for (const char* t : {"ItemRock", "ItemBone", "ItemStick", "ItemRope", "ItemGlue", "ItemHook"})
            if (Inventory::freeSlotCount() > 0) Inventory::addItem(t, 0, 0);
        h.wait(0.7);
        // A failed ASSERT in a helper only returns from the helper; the calling test runs on, so
        // later failures there may stem from this one.
        ASSERT_EQ(Inventory::freeSlotCount(), 0);
    }
    CloseupRoom19_3& tv() { return room->closeup<CloseupRoom19_3>(3); }
    std::string pieces() {
        std::string s;
        // Piece codes 1, 2 and 3 map to R, L and the gap, which is why 1 is subtracted for the
        // index. The string reads positions 1 to 7 from left to right, so a code outside 1 to 3
        // must not reach this line.
        for (int k = 1; k <= 7; ++k) s += "RL_"[tv().piece(k) - 1];
        return s;
    }
    void hops(std::initializer_list<int> ks) {
        for (int k : ks) tap(in(3, "b" + std::to_string(k)));
    }
    CloseupRoom19_6& till() { return room->closeup<CloseupRoom19_6>(6); }
    void type(const std::string& keys) {  // "w3b8..." : set letter and digit
        // Two characters name one key, so "w3b8" presses w3 and then b8. An odd character at the
        // end is ignored.
        for (std::size_t i = 0; i + 1 < keys.size(); i += 2) tap(in(6, keys.substr(i, 2)));
    }
    // Leaves closeup 6 open with the lever up, ready for typing and pulling.
    void fitTillHandle() {
        give("ItemCashierHandle");
        open(6);
        useOn("ItemCashierHandle", in(6, "handleBtn"));
        ASSERT_TRUE(in(6, "handle_up")->visible());
    }
    // The default gap outlasts a rune's glow, so that each press counts. A shorter gap is for
    // looking at what happens right after a press.
    void runes(std::initializer_list<int> ns, double gap = 1.6) {
        for (int n : ns) {
            tap(in(7, "s" + std::to_string(n)));
            h.wait(gap);
        }
    }
    // Hands over the mended stool directly, skipping the repair, and must be called with the room
    // itself in view.
    void placeStool() {
        give("ItemStool");
        useOn("ItemStool", inRoom("stool_placed"));
        ASSERT_EQ(inRoom("stool_placed")->alpha(), 1);
    }
};

TEST_F(Room19Test, StartsWithTheLidShutTheVentOnAndTheStoolTargetsInvisible) {
    for (auto* n : {"closeup_btn_5", "lid1", "lid2", "v1", "v2", "drawer", "film", "tvGameOn", "tvOn", "symbols"})
        EXPECT_FALSE(shown(n)) << n;
    for (auto* n : {"lidBtn", "ventBtn", "door_btn", "stool", "stool_placed"}) EXPECT_TRUE(shown(n)) << n;
    // Both stool targets are visible yet fully transparent: they have to take presses before
    // anything is drawn there. Their state therefore shows in alpha, and a check of visible()
    // alone would say nothing.
    EXPECT_EQ(inRoom("stool")->alpha(), 0);
    EXPECT_EQ(inRoom("stool_placed")->alpha(), 0);
    EXPECT_EQ(room->closeup<CloseupRoom19_1>(1).film->x(), 294);
    EXPECT_EQ(pieces(), "_______");
    EXPECT_EQ(till().entry(), std::string(29, ' '));
}

TEST_F(Room19Test, TheLidTakesItsHandleThenOpensOnAnyPressAndThenIsDone) {
    auto* lid = inRoom("lidBtn");
    tap(lid);
    EXPECT_FALSE(shown("lid1"));
    give("ItemHandleRoom19");
    give("ItemCable");
    useOn("ItemCable", lid);
    EXPECT_FALSE(shown("lid1"));
    auto m = mark();
    useOn("ItemHandleRoom19", lid);
    EXPECT_TRUE(shown("lid1"));
    EXPECT_EQ(count("ItemHandleRoom19"), 0);
    // Once the handle is on, the selected item no longer matters and is not used up: the cable is
    // still held at the end.
    useOn("ItemCable", lid);  // whatever is selected
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom2Handle", "SFXRoom2OpenCase"}));
    EXPECT_FALSE(shown("lid1"));
    EXPECT_TRUE(shown("lid2"));
    EXPECT_FALSE(lid->visible());
    EXPECT_TRUE(shown("closeup_btn_5"));
    EXPECT_EQ(count("ItemCable"), 1);
}

TEST_F(Room19Test, TheVentTakesTheScrewdriverThenGivesItsCoverOnceAndKeepsItWhenThePanelIsFull) {
    auto* vent = inRoom("ventBtn");
    tap(vent);
    EXPECT_FALSE(shown("v1"));
    give("ItemScrewdriverRoom19");
    auto m = mark();
    useOn("ItemScrewdriverRoom19", vent);
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom19ScrewFan"}));
    EXPECT_TRUE(shown("v1"));
    EXPECT_EQ(count("ItemScrewdriverRoom19"), 0);

    fillInventory();
    // With no free slot the press must change nothing, neither the picture nor the inventory, so
    // that the cover can still be taken once a slot is free.
    tap(vent);
    EXPECT_FALSE(shown("v2"));
    EXPECT_EQ(count("ItemVent"), 0);
    Inventory::_instance->removeItemOfType("ItemRock");
    h.wait(0.7);
    tap(vent);
    EXPECT_TRUE(shown("v2"));
    EXPECT_EQ(count("ItemVent"), 1);
    tap(vent);
    EXPECT_EQ(count("ItemVent"), 1);
}

TEST_F(Room19Test, TheBrokenStoolIsTakenOnceAndItsMendedOneStandsUnderTheLock) {
    auto* stool = inRoom("stool");
    tap(stool);
    EXPECT_EQ(count("ItemStoolBroken"), 1);
    // Taking the stool turns its target opaque instead of hiding it, so the second press below
    // still lands on it and must not give another one.
    EXPECT_EQ(stool->alpha(), 1);
    EXPECT_TRUE(stool->visible());
    tap(stool);
    EXPECT_EQ(count("ItemStoolBroken"), 1);

    give("ItemChairLeg");
    select("ItemStoolBroken");
    // The two parts are joined inside the inventory: one is selected and the other pressed.
    tap(Inventory::objectOfType("ItemChairLeg"));
    EXPECT_EQ(count("ItemStool"), 1);
    auto* place = inRoom("stool_placed");
    tap(place);
    EXPECT_EQ(place->alpha(), 0);
    auto m = mark();
    useOn("ItemStool", place);
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom8Chair"}));
    EXPECT_EQ(place->alpha(), 1);
    EXPECT_EQ(count("ItemStool"), 0);
}

TEST_F(Room19Test, TheStoolStaysOnTheFloorWhenThePanelIsFull) {
    fillInventory();
    tap(inRoom("stool"));
    EXPECT_EQ(inRoom("stool")->alpha(), 0);
    EXPECT_EQ(count("ItemStoolBroken"), 0);
}

TEST_F(Room19Test, TheDoorIgnoresTheKeyUntilTheStoolStandsThenCompletesAndNothingReactsAfter) {
    give("ItemKeyRoom19");
    give("ItemHandleRoom19");
    // Without the stool in place the key is neither used up nor deselected, and the room stays in
    // play.
    useOn("ItemKeyRoom19", inRoom("door_btn"));
    EXPECT_EQ(room->state(), RoomState::Play);
    EXPECT_EQ(Inventory::getSelectedType(), "ItemKeyRoom19");
    EXPECT_EQ(count("ItemKeyRoom19"), 1);

    placeStool();
    useOn("ItemKeyRoom19", inRoom("door_btn"));
    EXPECT_EQ(room->state(), RoomState::Over);
    EXPECT_EQ(count("ItemKeyRoom19"), 0);
    // The lid would accept this handle during play, so the unchanged lid and the kept item show
    // that a finished room ignores presses.
    useOn("ItemHandleRoom19", inRoom("lidBtn"));
    EXPECT_FALSE(shown("lid1"));
    EXPECT_EQ(count("ItemHandleRoom19"), 1);
    h.wait(1);
    EXPECT_EQ(h.host().curChapter(), 19);
}

TEST_F(Room19Test, TheFilmSlidesByThreeLeftAndOneRightWithinItsRunAndIsTakenInItsWindow) {
    open(1);
    auto& viewer = room->closeup<CloseupRoom19_1>(1);
    struct Case {
        int lefts, rights;
        double x;
        bool takeable;
    };
    // From 294: 13 or 14 clicks on the left arrow reach the window (251 - 256).
    for (const Case& c : {Case{12, 0, 258, false}, Case{13, 0, 255, true}, Case{14, 0, 252, true},
                          Case{15, 0, 249, false}, Case{15, 2, 251, true}, Case{40, 0, 209, false},
                          Case{0, 5, 295, false}}) {
        // Puts the film back without clicks, so each case counts from 294. Examples: 13 lefts give
        // 294 - 39 = 255, inside the window; 15 lefts give 249, outside, and 2 rights bring it
        // back to 251. With 40 lefts the run's end stops it at 209, and 5 rights stop at 295.
        viewer.film->setX(CloseupRoom19_1::kStartX);
        auto m = mark();
        for (int i = 0; i < c.lefts; ++i) tap(viewer.filmBtnL);
        for (int i = 0; i < c.rights; ++i) tap(viewer.filmBtnR);
        EXPECT_EQ(viewer.film->x(), c.x) << c.lefts << " left, " << c.rights << " right";
        EXPECT_EQ(viewer.filmBtn->visible(), c.takeable) << c.lefts << " left, " << c.rights << " right";
        EXPECT_EQ(started(m, "SFXRoom19Film"), c.lefts);
        // All sounds together equal the left clicks, so the right arrow is silent, while left
        // clicks against the end stop still sound.
        EXPECT_EQ(static_cast<int>(startsSince(m).size()), c.lefts);
    }
    viewer.film->setX(CloseupRoom19_1::kStartX);
    for (int i = 0; i < 13; ++i) tap(viewer.filmBtnL);
    tap(viewer.filmBtn);
    EXPECT_EQ(count("ItemFilm"), 1);
    EXPECT_FALSE(viewer.film->visible());
    // Once the film is taken the arrows no longer move it, so x stays at the 255 where it was
    // picked up.
    tap(viewer.filmBtnR);
    EXPECT_EQ(viewer.film->x(), 255);
}

TEST_F(Room19Test, TheRadioClothTearsInEitherOrderAndTheSecondTearUsesUpTheCover) {
    open(2);
    auto* t1 = in(2, "t1");
    auto* t2 = in(2, "t2");
    tap(t2);
    EXPECT_EQ(t2->alpha(), 0);
    give("ItemVent");
    auto m = mark();
    useOn("ItemVent", t2);
    EXPECT_EQ(t2->alpha(), 1);
    EXPECT_TRUE(in(2, "handle")->visible());
    EXPECT_EQ(count("ItemVent"), 1);
    // A second press on the same tear neither sounds nor counts as the other one; otherwise the
    // cover would be used up with t1 still whole.
    useOn("ItemVent", t2);  // already torn
    EXPECT_EQ(started(m, "SFXRoom19RadioTear"), 1);
    useOn("ItemVent", t1);
    EXPECT_EQ(t1->alpha(), 1);
    EXPECT_EQ(count("ItemVent"), 0);
    EXPECT_EQ(started(m, "SFXRoom19RadioTear"), 2);
    tap(in(2, "handle"));
    EXPECT_EQ(count("ItemCashierHandle"), 1);

    tap(in(2, "drawerBtn"));
    EXPECT_TRUE(shown("drawer"));
    EXPECT_FALSE(in(2, "drawerBtn")->visible());
    auto* cable = in(2, "cable");
    // Measured before the press, while the cable still lies in the drawer.
    const rt::Point middle = Room19::middleOf(*cable);
    tap(cable);
    EXPECT_EQ(count("ItemCable"), 1);
    // It flies from where the cable lies in the drawer, not from the corner of the view.
    EXPECT_NEAR(flightStart("ItemCable").x, middle.x, 1);
    EXPECT_NEAR(flightStart("ItemCable").y, middle.y, 1);
    // Guards the two comparisons above: were the middle itself near the corner, a flight starting
    // from the corner would pass them as well.
    EXPECT_GT(middle.x, 100);
    EXPECT_GT(middle.y, 250);
}

TEST_F(Room19Test, GameButtonsBeforeTheCableOnlyPlayTheirSound) {
    open(3);
    auto m = mark();
    hops({1, 4, 7});
    EXPECT_EQ(started(m, "SFXRoom19TVButton"), 3);
    EXPECT_EQ(pieces(), "_______");
    EXPECT_FALSE(tv().gameOn());
}

TEST_F(Room19Test, PiecesStepOrJumpIntoTheGapAndABlockedPieceStaysWithItsClick) {
    give("ItemCable");
    open(3);
    useOn("ItemCable", in(3, "tvBtn"));
    ASSERT_TRUE(tv().gameOn());
    EXPECT_TRUE(shown("tvGameOn"));
    EXPECT_EQ(pieces(), "RRR_LLL");
    struct Case {
        std::vector<int> clicks;
        std::string after;
    };
    // Clicks name positions, not pieces; R moves only right and L only left. In {3, 5} the first
    // click moves the gap to 3, then the L at 5 jumps the R at 4, giving RRLR_LL. In {3, 2} the
    // piece at 2 moves into the gap left at 3, giving R_RRLLL.
    for (const Case& c : {Case{{3}, "RR_RLLL"},
                          Case{{1}, "RRR_LLL"},           // blocked: two of its own ahead
                          Case{{7}, "RRR_LLL"},           // blocked the other way
                          Case{{5}, "RRRL_LL"},           // a step left
                          Case{{3, 5}, "RRLR_LL"},        // a jump over the other kind
                          Case{{3, 2}, "R_RRLLL"},        // a jump over its own kind
                          Case{{5, 4}, "RRRL_LL"}}) {     // blocked after a step
        // Reset before the mark, so only the clicks of the case are counted.
        tap(in(3, "resetBtn"));
        auto m = mark();
        for (int k : c.clicks) tap(in(3, "b" + std::to_string(k)));
        EXPECT_EQ(pieces(), c.after);
        EXPECT_EQ(started(m, "SFXRoom19TVButton"), static_cast<int>(c.clicks.size()));
    }
    hops({5});
    tap(in(3, "resetBtn"));
    EXPECT_EQ(pieces(), "RRR_LLL");
}

TEST_F(Room19Test, TheShortestWinLightsTheFilmAndLeavesTheGameInert) {
    give("ItemCable");
    give("ItemFilm");
    open(3);
    useOn("ItemFilm", in(3, "tvBtn"));
    EXPECT_TRUE(in(3, "fNormal")->visible());
    EXPECT_TRUE(shown("film"));
    useOn("ItemCable", in(3, "tvBtn"));
    auto m = mark();
    // Fourteen of the fifteen moves, leaving LLLR_RR; the R at 4 then steps into the gap at 5 and
    // wins. Nine jumps and six steps are the fewest that swap three against three.
    hops({3, 5, 6, 4, 2, 1, 3, 5, 7, 6, 4, 2, 3, 5});
    EXPECT_EQ(started(m, "SFXRoom19TV"), 0);
    hops({4});
    EXPECT_EQ(pieces(), "LLL_RRR");
    EXPECT_EQ(started(m, "SFXRoom19TV"), 1);
    EXPECT_TRUE(tv().won());
    EXPECT_TRUE(shown("tvOn"));
    EXPECT_TRUE(in(3, "tvOn")->visible());
    EXPECT_FALSE(in(3, "fNormal")->visible());
    EXPECT_TRUE(in(3, "fLit")->visible());
    m = mark();
    // Neither piece could move from LLL_RRR anyway. The missing click sound is the real evidence,
    // since a blocked piece sounds while the game runs.
    hops({3, 5});
    tap(in(3, "resetBtn"));
    EXPECT_EQ(pieces(), "LLL_RRR");
    EXPECT_TRUE(startsSince(m).empty());
}

// The reverse order of the previous test: the film has to look at whether the game is already won,
// because no later win will switch it to lit.
TEST_F(Room19Test, AFilmInsertedAfterTheWinShowsLitAtOnce) {
    give("ItemCable");
    open(3);
    useOn("ItemCable", in(3, "tvBtn"));
    hops({3, 5, 6, 4, 2, 1, 3, 5, 7, 6, 4, 2, 3, 5, 4});
    ASSERT_TRUE(tv().won());
    give("ItemFilm");
    useOn("ItemFilm", in(3, "tvBtn"));
    EXPECT_TRUE(in(3, "fLit")->visible());
    EXPECT_FALSE(in(3, "fNormal")->visible());
}

TEST_F(Room19Test, TheToysComeOffOnlyFromTheTopOfThePile) {
    open(4);
    tap(in(4, "handleBtn"));
    back();
    EXPECT_FALSE(shown("shelfHandle"));
    give("ItemCable");
    // The handle comes from the shelf press above. The first press fits it and the second opens
    // the lid, which brings up the way into closeup 5.
    useOn("ItemHandleRoom19", inRoom("lidBtn"));
    tap(inRoom("lidBtn"));
    open(5);
    auto m = mark();
    // Covered toys must stay silent as well as in place; they come off only in the order 1 to 5.
    for (int k : {2, 5, 3}) tap(in(5, "b" + std::to_string(k)));
    EXPECT_TRUE(startsSince(m).empty());
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(in(5, "b" + std::to_string(k))->visible());
        tap(in(5, "b" + std::to_string(k)));
        EXPECT_FALSE(in(5, "b" + std::to_string(k))->visible()) << k;
    }
    EXPECT_EQ(started(m, "Collect"), 5);
    tap(in(5, "chairLeg"));
    EXPECT_EQ(count("ItemChairLeg"), 1);
}

TEST_F(Room19Test, TheRegisterWantsTheNumberOnAlternatingKeysAndASeventhDigitStartsAgain) {
    fitTillHandle();
    struct Case {
        const char* keys;
        const char* text;
    };
    // The digits alone are not enough: the sets must run w, b, w, b, w, b. In the last case the
    // extra 1 makes the entry 1 3 8 2 5 2, so the 7 comes seventh and stands alone.
    for (const Case& c : {Case{"b3w8b2w5b2w7", "3 8 2 5 2 7"},        // the other sets
                          Case{"w3w8w2w5w2w7", "3 8 2 5 2 7"},        // all white
                          Case{"w3b8w2b5w2b7w3", "3"},                // a seventh digit
                          Case{"w1w3b8w2b5w2b7", "7"}}) {             // a digit too many before it
        tap(in(6, "reset"));
        type(c.keys);
        EXPECT_EQ(till().entry(), c.text) << c.keys;
        tap(in(6, "handle_up"));
        EXPECT_FALSE(in(6, "symbols")->visible()) << c.keys;
        EXPECT_TRUE(in(6, "handle_up")->visible());
    }
    // A seventh digit began a new entry: the number typed after it opens.
    tap(in(6, "reset"));
    // Six digits fill the entry, so the w3 after them clears it and becomes the first digit of the
    // right number.
    type("w1w1w1w1w1w1w3b8w2b5w2b7");
    EXPECT_EQ(till().entry(), "3 8 2 5 2 7");
    auto m = mark();
    tap(in(6, "handle_up"));
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom19CashLever"}));
    EXPECT_TRUE(in(6, "symbols")->visible());
    EXPECT_TRUE(shown("symbols"));
    EXPECT_TRUE(in(6, "handle_down")->visible());
    EXPECT_FALSE(in(6, "handle_up")->visible());
    // Once the lever has been pulled successfully the keys are dead and the number stays on
    // display.
    type("w1");
    EXPECT_EQ(till().entry(), "3 8 2 5 2 7");
}

TEST_F(Room19Test, DeleteTakesTheLastDigitAndItsSetAndEmptiesToTheBlankDisplay) {
    open(6);
    tap(in(6, "del"));
    EXPECT_EQ(till().entry(), CloseupRoom19_6::kBlank);
    type("w3b8w2");
    tap(in(6, "del"));
    EXPECT_EQ(till().entry(), "3 8");
    EXPECT_EQ(till().sets(), "wb");
    // Had the deleted digit left its set behind, this would read wbwwbwb and the right number
    // would be refused.
    type("w2b5w2b7");  // the set of the deleted digit went with it
    EXPECT_EQ(till().sets(), "wbwbwb");
    for (int i = 0; i < 6; ++i) tap(in(6, "del"));
    EXPECT_EQ(till().entry(), CloseupRoom19_6::kBlank);
    EXPECT_EQ(till().sets(), "");
    tap(in(6, "del"));
    EXPECT_EQ(till().entry(), CloseupRoom19_6::kBlank);
    // Without the handle fitted there is nothing to pull.
    type("w3b8w2b5w2b7");
    EXPECT_FALSE(in(6, "handle_up")->visible());
}

TEST_F(Room19Test, RunesCountOnlyWhenDarkAndRuneTwoAlwaysBeginsTheOrder) {
    open(7);
    auto& wall = room->closeup<CloseupRoom19_7>(7);
    auto m = mark();
    tap(in(7, "s2"));
    h.wait(0.5);
    tap(in(7, "s2"));  // still glowing
    // Progress alone could not tell whether the second press was ignored, since rune 2 restarts
    // the order and would leave it at 1 either way. The single sound does.
    EXPECT_EQ(started(m, "SFXRoom10Runes"), 1);
    EXPECT_EQ(wall.order().progress(), 1u);
    h.wait(1.1);
    EXPECT_EQ(in(7, "s2")->alpha(), 0);

    // 9 and 1 continue the order begun by rune 2 and the 3 breaks it, so the 10 and 6 that follow
    // cannot finish it. The full order is 2, 9, 1, 10, 6.
    runes({9, 1, 3});  // spoiled
    EXPECT_EQ(wall.order().progress(), 0u);
    runes({10, 6});
    h.wait(2.5);
    EXPECT_FALSE(wall.key->visible());
    // The second 2 counts as a fresh start rather than a mistake, so 9, 1, 10 carry on from it and
    // only 6 is left.
    runes({2, 9, 2, 9, 1, 10});  // rune 2 starts over in the middle
    m = mark();
    runes({6}, 0.1);
    EXPECT_FALSE(wall.key->visible());
    // The order is complete but the wall opens only about two seconds after the last rune. A press
    // during that wait must neither sound nor undo the result.
    tap(in(7, "s3"));
    h.wait(1.8);
    EXPECT_FALSE(wall.key->visible());
    h.wait(0.3);
    EXPECT_TRUE(wall.key->visible());
    EXPECT_TRUE(wall.brickOpen->visible());
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom10Runes", "SFXRoom16Statue"}));
    tap(wall.key);
    EXPECT_EQ(count("ItemKeyRoom19"), 1);
}

TEST_F(Room19Test, BackClosesTheVaseFirstAndTheScrewdriverLiesInIt) {
    open(4);
    auto* vase = in(4, "vase");
    tap(in(4, "vaseBtn"));
    ASSERT_TRUE(vase->visible());
    // The open vase covers the shelf, so this press must not reach the handle behind it.
    tap(in(4, "handleBtn"));  // behind the open panel
    EXPECT_EQ(count("ItemHandleRoom19"), 0);
    tap(museum::part(*museum::part<rt::Container>(closeup(4), "vase"), "screwdriver"));
    EXPECT_EQ(count("ItemScrewdriverRoom19"), 1);
    back();
    EXPECT_FALSE(vase->visible());
    EXPECT_TRUE(isOpen(4));
    back();
    EXPECT_FALSE(isOpen(4));
}

}  // namespace
