// Room 20: the roof. The rules of its puzzles (cage bolts, statue columns,
// radio wiring, telescope, sliding window lock) and of its item flow (the
// pliers' two uses, the crate's two items, the helicopter's two conditions).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/rooms/Room20.h"
#include "museum/rooms/room20/CloseupRoom20_1.h"
#include "museum/rooms/room20/CloseupRoom20_3.h"
#include "museum/rooms/room20/CloseupRoom20_4.h"
#include "museum/rooms/room20/CloseupRoom20_5.h"
#include "museum/rooms/room20/CloseupRoom20_6.h"
#include "museum/ui/EndScreen.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room20;

namespace {

// Fixture for room 20: SetUp enters the room, and the helpers below play its puzzles by tapping
// scene objects by name. Scene names count from 1, while rect(), freeDistance() and slots() count
// from 0, so piece p4 is rect(3) and lens slot l3 is slots()[2].
class Room20Test : public testing_support::RoomFixture<Room20> {
protected:
    void SetUp() override { enter(20); }

    museum::CloseupRoom20_6& radio() { return room->closeup<museum::CloseupRoom20_6>(6); }
    museum::CloseupRoom20_3& tele() { return room->closeup<museum::CloseupRoom20_3>(3); }
    museum::CloseupRoom20_4& window() { return room->closeup<museum::CloseupRoom20_4>(4); }

    // A scene object anywhere inside closeup k (the panels hold most of them).
    template <class T = rt::DisplayObject> T* in(int k, const std::string& name) const {
        // The cast gives null for a missing name and for an object of another type alike, so one
        // check covers both and reports the name.
        T* o = dynamic_cast<T*>(closeup(k).find(name));
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    void tapIn(int k, const std::string& name) { tap(in(k, name)); }
    void tapAll(int k, std::initializer_list<const char*> names) {
        for (const char* n : names) tapIn(k, n);
    }
    rt::Clip* clip(int k, const std::string& name) { return in<rt::Clip>(k, name); }
    // Takes up n slots with tubes and waits until their flights into the inventory are over. Each
    // add must succeed, so n may not exceed the free slots; six tubes fill an empty inventory.
    void fill(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Inventory::addItem("ItemTube", 400, 300));
        h.wait(0.7);
    }
    // Lists the places, 1 to 12, where a bolt of this orientation is shown: "rh" for the
    // horizontal bolts, "rv" for the vertical ones. The numbers come out ascending, so a test can
    // compare them with a plain list.
    std::vector<int> visibleBolts(const char* prefix) {
        std::vector<int> out;
        for (int i = 1; i <= 12; ++i)
            if (in(1, prefix + std::to_string(i))->visible()) out.push_back(i);
        return out;
    }
    void solveCage() {
        open(1);
        tapIn(1, "puzzleBtn");
        tapAll(1, {"rv4", "pv2", "rv7", "pv3", "rv8", "pv6"});
        h.wait(0.6);
    }
    // Opens the panel if it is not up yet, then presses s1 to s11 the listed number of times. The
    // counts hold from the starting positions only: a piece turned beforehand would end in the
    // wrong place. The wait lets the repaired panel close.
    void repairWiring() {
        const int clicks[] = {3, 1, 1, 1, 2, 3, 3, 3, 3, 1, 2};
        if (!radio().puzzle->visible()) tapIn(6, "radioBtn");
        for (int k = 0; k < 11; ++k)
            for (int n = 0; n < clicks[k]; ++n) tapIn(6, "s" + std::to_string(k + 1));
        h.wait(0.5);
    }
    // The radio powered, with the paper in hand.
    void readyToSend() {
        // Leaves closeup 6 open and the paper held but not selected, so the caller still has to
        // select it before pressing radioBtn.
        open(6);
        repairWiring();
        tapAll(6, {"c1", "c2"});
        give("ItemPaper");
    }

    // Drags a piece of the window lock by (dx, dy) on the stage, in ten steps.
    void drag(int piece, double dx, double dy, bool release = true) {
        auto* p = in(4, "p" + std::to_string(piece));
        // Bounds taken against no parent are in stage coordinates, which is what the pointer calls
        // need; the press lands on the middle of the piece.
        rt::Rect b = p->bounds(nullptr);
        double x = b.x + b.w / 2, y = b.y + b.h / 2;
        h.stage().pointerDown(x, y);
        // The tenth step already reaches the full pull, so the release adds no movement. A pull of
        // 120 goes 12, 24 and so on up to 120.
        for (int i = 1; i <= 10; ++i) h.stage().pointerMove(x + dx * i / 10, y + dy * i / 10);
        if (release) h.stage().pointerUp(x + dx, y + dy);
    }
    // The key goes into p5, and that unlocks the whole lock. An ASSERT in a helper leaves only the
    // helper, so a failure here is recorded but the calling test runs on.
    void unlockWindow() {
        open(4);
        give("ItemKeyRoom20");
        select("ItemKeyRoom20");
        tapIn(4, "p5");
        ASSERT_TRUE(window().unlocked());
    }
};

// The lamp has its use elsewhere in the room, in the window closeup, so this checks a real item in
// the wrong place: no sound, no change, and the lamp is not put down.
TEST_F(Room20Test, WrongItemsOnTheRoomsObjectsDoNothingAndKeepTheSelection) {
    give("ItemLamp");
    select("ItemLamp");
    auto m = mark();
    for (const char* name : {"heliPad", "boxBtn", "komin"}) tap(inRoom(name));
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_EQ(Inventory::getSelectedType(), "ItemLamp");
    EXPECT_FALSE(room->boxOpen->visible());
    EXPECT_FALSE(room->smokeOnFire->visible());
    EXPECT_TRUE(room->komin->visible());
}

// The pliers go with the second of their two uses, whichever it is.
// Two orders of the same steps: the parameter says which comes first.
class Room20OrderTest : public Room20Test, public ::testing::WithParamInterface<bool> {};

// One use joins the hook with the pliers inside the inventory, the other pulls the air conditioner
// open. The count is checked between the two, since the pliers must outlast the first and go with
// the second.
TEST_P(Room20OrderTest, PliersStayUntilBothUsesAreDone) {
    {
        bool hookFirst = GetParam();
        SCOPED_TRACE(hookFirst ? "hook first" : "air conditioner first");
        give("ItemPliersRoom20");
        give("ItemHook");
        auto combine = [&] {
            select("ItemHook");
            tap(Inventory::objectOfType("ItemPliersRoom20"));
            h.wait(0.7);
            EXPECT_EQ(count("ItemHookReady"), 1);
        };
        auto airCon = [&] {
            open(2);
            // The air conditioner takes two pulls, and the pliers have to be selected anew for the
            // second because the first puts them down.
            for (int i = 0; i < 2; ++i) {
                select("ItemPliersRoom20");
                tapIn(2, "conBtn");
                EXPECT_EQ(Inventory::getSelectedType(), "na");  // put down after each pull
            }
            back();
            EXPECT_TRUE(room->airConEmpty->visible());
            EXPECT_TRUE(room->condReady);
        };
        if (hookFirst) combine(); else airCon();
        EXPECT_EQ(count("ItemPliersRoom20"), 1) << "the first use keeps the pliers";
        if (hookFirst) airCon(); else combine();
        EXPECT_EQ(count("ItemPliersRoom20"), 0) << "the second use takes them";
    }
}

// Three stages on one button: without the pliers nothing opens, two pulls with them open it, and
// the next press hands over the map. A further press must not give a second map.
TEST_F(Room20Test, AirConditionerNeedsThePliersThenGivesTheMapOnce) {
    open(2);
    tapIn(2, "conBtn");
    EXPECT_FALSE(in(2, "airConOpen")->visible());
    give("ItemPliersRoom20");
    for (int i = 0; i < 2; ++i) {
        select("ItemPliersRoom20");
        tapIn(2, "conBtn");
    }
    give("ItemLamp");
    select("ItemLamp");  // the map comes whatever is selected
    tapIn(2, "conBtn");
    h.wait(0.7);
    EXPECT_EQ(count("ItemMapRoom20"), 1);
    tapIn(2, "conBtn");
    EXPECT_EQ(count("ItemMapRoom20"), 1);
}

// The goat leg opens the crate and is used up. Five tubes then leave one of six slots, too few for
// two items, so neither is taken. With one tube removed there are two free slots and both come at
// once.
TEST_F(Room20Test, CrateGivesBothItemsOnlyWithTwoFreeSlots) {
    give("ItemGoatLeg");
    select("ItemGoatLeg");
    tap(inRoom("boxBtn"));
    ASSERT_TRUE(room->boxOpen->visible());
    fill(5);  // one slot free
    tap(inRoom("boxBtn"));
    h.wait(0.7);
    // The sum catches a half delivery too: a single item taken into the one free slot would make
    // it 1.
    EXPECT_EQ(count("ItemFuseRoom20") + count("ItemSulfur"), 0);
    EXPECT_TRUE(room->fuse->visible()) << "the crate keeps what the inventory cannot take";
    Inventory::_instance->removeItemOfType("ItemTube");
    tap(inRoom("boxBtn"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemFuseRoom20"), 1);
    EXPECT_EQ(count("ItemSulfur"), 1);
    EXPECT_FALSE(room->fuse->visible());
    // The emptied crate is pressed once more to show that it does not fill again.
    tap(inRoom("boxBtn"));
    EXPECT_EQ(count("ItemFuseRoom20"), 1);
}

TEST_F(Room20Test, AFullInventoryLeavesEveryPickUpInPlace) {
    fill(6);
    open(7);
    tapIn(7, "hook");
    EXPECT_TRUE(in(7, "hook")->visible());
    EXPECT_TRUE(room->kuka->visible());
    back();
    // The hook with its rope frees its own slot for the key.
    Inventory::_instance->removeItemOfType("ItemTube");
    // Five tubes and this hook make the inventory full again, so the key finds room only if the
    // hook is removed before the key is added.
    give("ItemHookComplete");
    select("ItemHookComplete");
    tap(inRoom("komin"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemKeyRoom20"), 1);
    EXPECT_EQ(count("ItemHookComplete"), 0);
}

// In the names, r is a bolt and p a free place, h and v are the orientation, and the number is the
// place. A press on a bolt selects it (frame 2); a press on a place moves the selected bolt there
// if the orientation matches.
TEST_F(Room20Test, BoltsFreePlacesNeedASelectedBoltOfTheirOrientation) {
    open(1);
    tapIn(1, "puzzleBtn");
    auto m = mark();
    tapIn(1, "ph1");  // nothing selected
    tapIn(1, "rh4");
    tapIn(1, "pv1");  // the other orientation
    EXPECT_EQ(started(m, "SFXRoom3Safe"), 0);
    EXPECT_EQ(room->closeup<museum::CloseupRoom20_1>(1).moves(), 0);
    // Selecting another bolt releases the first, so rh4 falls back to frame 1 and just one bolt is
    // ever waiting for a place here.
    tapIn(1, "rv5");  // the selection moves on
    EXPECT_EQ(clip(1, "rh4")->currentFrame(), 1);
    EXPECT_EQ(clip(1, "rv5")->currentFrame(), 2);
}

// Either winning figure takes three moves, so a third move that completes neither starts a reset.
// The counter drops to 0 at once, but the bolts go back only 0.3 s later, and presses in between
// must not leak into the fresh attempt.
TEST_F(Room20Test, ThreeWrongMovesResetAndMovesDuringTheResetCountForNothing) {
    open(1);
    tapIn(1, "puzzleBtn");
    tapAll(1, {"rh4", "ph1", "rh1", "ph4", "rv4"});  // away and back: two moves; a bolt selected
    tapIn(1, "pv1");                                // the third move
    ASSERT_EQ(room->closeup<museum::CloseupRoom20_1>(1).moves(), 0);
    tapAll(1, {"rv5", "pv9"});  // in the 0.3 s before the reset
    h.wait(0.4);
    // These are the starting places of both sets. The bolt moved to pv1 is back at 4, and rv5 has
    // not reached 9.
    EXPECT_EQ(visibleBolts("rh"), (std::vector<int>{4, 5, 7, 8}));
    EXPECT_EQ(visibleBolts("rv"), (std::vector<int>{4, 5, 7, 8}));
    EXPECT_EQ(room->closeup<museum::CloseupRoom20_1>(1).moves(), 0);
    tapIn(1, "pv9");  // the selection went with the reset
    EXPECT_EQ(room->closeup<museum::CloseupRoom20_1>(1).moves(), 0);
}

TEST_F(Room20Test, EitherFigureOpensTheCage) {
    // Figure B: the horizontal bolts at 4, 5, 7 go to 9, 11, 12.
    open(1);
    tapIn(1, "puzzleBtn");
    tapAll(1, {"rh4", "ph9", "rh5", "ph11", "rh7", "ph12"});
    // The mark is set after the last move, so the cage sound counted below is the one that comes
    // with the delayed opening.
    auto m = mark();
    // Frame 1 afterwards means the bolt was not selected, although the panel is still on screen at
    // this moment.
    tapIn(1, "rh8");  // solved: nothing reacts
    EXPECT_EQ(clip(1, "rh8")->currentFrame(), 1);
    h.wait(0.6);
    EXPECT_EQ(started(m, "SFXRoom20Cage"), 1);
    EXPECT_FALSE(in(1, "doorPuzzle")->visible());
    EXPECT_TRUE(room->cageOpen->visible());
    tapIn(1, "lampBtn");
    tapIn(1, "pliersBtn");
    h.wait(0.7);
    EXPECT_EQ(count("ItemLamp"), 1);
    EXPECT_EQ(count("ItemPliersRoom20"), 1);
    EXPECT_TRUE(room->cageLightOff->visible());
    // And figure A, in another game, by the play script's route.
}

// The statue is solved when all four columns stand at frame 4. It opens a moment later, and a turn
// made in between must neither sound nor move a column, or the solved setting would be lost.
TEST_F(Room20Test, StatueOpensInFiveTurnsAndThenStops) {
    open(5);
    tapAll(5, {"p2", "p2", "p3", "p4", "p4"});
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(clip(5, "p" + std::to_string(k))->currentFrame(), 4);
    auto m = mark();
    tapIn(5, "p1");
    EXPECT_EQ(started(m, "SFXRoom20Statue"), 0);
    EXPECT_EQ(clip(5, "p1")->currentFrame(), 4);
    h.wait(0.6);
    EXPECT_TRUE(room->statueOpen->visible());
    tapIn(5, "lupi");
    h.wait(0.7);
    EXPECT_EQ(count("ItemLupas"), 1);
}

// The columns start at frames 2, 1, 1 and 3. Turning p4 takes it from 3 to 4 and p2 from 1 back to
// 4; turning p3 then takes it from 1 to 2 and both p2 and p4 from 4 to 3. Neither turn touches p1,
// which stays at 2.
TEST_F(Room20Test, StatueTurnsFollowTheirTable) {
    open(5);
    tapIn(5, "p4");  // p4 on, p2 back
    EXPECT_EQ(clip(5, "p4")->currentFrame(), 4);
    EXPECT_EQ(clip(5, "p2")->currentFrame(), 4);  // 1 wraps back to 4
    tapIn(5, "p3");  // p3 on, p2 and p4 back
    EXPECT_EQ(clip(5, "p3")->currentFrame(), 2);
    EXPECT_EQ(clip(5, "p2")->currentFrame(), 3);
    EXPECT_EQ(clip(5, "p4")->currentFrame(), 3);
    EXPECT_EQ(clip(5, "p1")->currentFrame(), 2);
}

// The radio button does one of two things: until the wiring is repaired it opens the panel,
// afterwards it takes the paper, provided the power is on.
TEST_F(Room20Test, RadioPanelPaperAndPower) {
    open(6);
    give("ItemPaper");
    select("ItemPaper");
    tapIn(6, "radioBtn");  // before the repair: the panel, even with the paper
    EXPECT_TRUE(radio().puzzle->visible());
    repairWiring();
    EXPECT_FALSE(radio().puzzle->visible());
    auto m = mark();
    tapIn(6, "radioBtn");  // no power yet: the paper is refused
    EXPECT_FALSE(radio().coordsSend);
    EXPECT_EQ(count("ItemPaper"), 1);
    // One cable alone gives no power. The sound must come with the second, and only once.
    tapIn(6, "c1");
    EXPECT_EQ(started(m, "SFXRoom20Electricity"), 0);
    tapIn(6, "c2");
    EXPECT_EQ(started(m, "SFXRoom20Electricity"), 1);
    // Played at half level, over the bank's own half level for this sound.
    EXPECT_NEAR(h.startVolume("SFXRoom20Electricity"), 0.25, 1e-9);
    // The paper selected at the start is still selected: neither the wiring, the refusal nor the
    // cables put it down, so it is sent without selecting it again.
    tapIn(6, "radioBtn");
    EXPECT_TRUE(radio().coordsSend);
    EXPECT_EQ(count("ItemPaper"), 0);
}

// Power needs the wiring and both cables, and whichever is finished last turns it on. Here the
// cables come first, so the repair itself has to do it.
TEST_F(Room20Test, CablesFirstThenTheWiringTurnsThePowerOn) {
    open(6);
    tapAll(6, {"c1", "c2"});
    EXPECT_FALSE(in(6, "electricity")->visible());
    repairWiring();
    EXPECT_TRUE(in(6, "electricity")->visible());
    auto m = mark();
    tapIn(6, "radioBtn");  // the wiring is done: the panel stays shut
    EXPECT_FALSE(radio().puzzle->visible());
    EXPECT_TRUE(startsSince(m).empty());
}

// The helicopter needs smoke on the pad and the coordinates sent. If the smoke is already there it
// comes at the moment of sending; if the coordinates went first it comes about four seconds after
// the smoke is lit.
TEST_P(Room20OrderTest, HelicopterComesWhenBothSmokeAndCoordinatesAreThere) {
    {
        bool smokeFirst = GetParam();
        SCOPED_TRACE(smokeFirst ? "smoke first" : "coordinates first");
        auto smoke = [&] {
            give("ItemTubeSulfurFire");
            select("ItemTubeSulfurFire");
            tap(inRoom("heliPad"));
            EXPECT_TRUE(room->smokeOnFire->visible());
        };
        if (smokeFirst) {
            smoke();
            // Longer than the four-second delay of the other order, so the smoke alone is shown
            // not to call the helicopter.
            h.wait(5);
            EXPECT_FALSE(room->heliAnim->visible());
            readyToSend();
            select("ItemPaper");
            tapIn(6, "radioBtn");
            EXPECT_TRUE(room->heliAnim->visible()) << "at the moment of sending";
            back();
        } else {
            readyToSend();
            select("ItemPaper");
            tapIn(6, "radioBtn");
            // The helipad is in the room itself, so the radio closeup is left before the smoke is
            // lit.
            back();
            smoke();
            // At 3.9 s the helicopter must still be absent and at 4.1 s present, which pins the
            // delay between the two.
            h.wait(3.9);
            EXPECT_FALSE(room->heliAnim->visible());
            h.wait(0.2);
            EXPECT_TRUE(room->heliAnim->visible());
        }
        EXPECT_TRUE(room->smokeGrenade->visible());
        EXPECT_FALSE(room->smokeOnFire->visible());
        h.wait(1);
        auto m = mark();
        // Boarding ends the game: the room is over and the helicopter sound stops at once, the
        // chapter is recorded as 20, and within a second the end screen replaces the inventory.
        tap(room->heliBtn);
        EXPECT_EQ(room->state(), museum::RoomState::Over);
        EXPECT_TRUE(stoppedSince(m, "SFXRoom20Heli"));
        EXPECT_EQ(h.host().gameInfo["curChapter"], 20);
        h.wait(1);
        EXPECT_TRUE(h.host().end->visible());
        EXPECT_FALSE(game().inventory->visible());
    }
}

// Bool() supplies false and true to both parameterized tests above, so the pliers and the
// helicopter are each played in both orders.
INSTANTIATE_TEST_SUITE_P(BothOrders, Room20OrderTest, ::testing::Bool());

// No helicopter has come in this test, yet the stop is still expected: it does not depend on the
// sound playing. The mark follows exitRoom(), so the stop must come from starting the new game.
TEST_F(Room20Test, LeavingTheRoomStopsTheHelicopter) {
    room->exitRoom();
    auto m = mark();
    h.host().gotoGame();  // the options screen's way out: a new game
    EXPECT_TRUE(stoppedSince(m, "SFXRoom20Heli"));
}

// Each press of Back closes one layer: the star map first, then the code panel, then the view, and
// only then the closeup. With no closeup underneath, closing the map takes the back button away as
// well.
TEST_F(Room20Test, BackClosesTheMapThenThePanelsOneByOne) {
    give("ItemMapRoom20");
    tap(Inventory::objectOfType("ItemMapRoom20"));
    ASSERT_TRUE(room->starMap->visible());
    back();
    EXPECT_FALSE(room->starMap->visible());
    EXPECT_EQ(room->backButton(), nullptr) << "no closeup open: the back button goes too";

    open(3);
    tapIn(3, "viewBtn");
    // Shown directly instead of through its button, so that the view stays up and the order
    // between the two panels can be tested.
    tele().code->setVisible(true);  // both panels up at once
    tap(Inventory::objectOfType("ItemMapRoom20"));
    for (auto* shown : {room->starMap.get(), tele().code, tele().view}) {
        ASSERT_TRUE(shown->visible());
        back();
        EXPECT_FALSE(shown->visible());
        EXPECT_TRUE(isOpen(3));
        EXPECT_NE(room->backButton(), nullptr);
    }
    back();
    EXPECT_FALSE(isOpen(3));
}

TEST_F(Room20Test, CodeLockTakesTheLastTwoDigitsOfEachRowInEitherOrder) {
    open(3);
    tapIn(3, "codeBtn");
    auto m = mark();
    tapAll(3, {"b6", "b6", "b7", "a5", "a4"});
    EXPECT_FALSE(tele().codeOpen());
    tapIn(3, "a3");  // b: 7, 6; a: 3, 4 -> the a row overwrites 5 with 3
    EXPECT_FALSE(tele().codeOpen());
    // Each row keeps its last two digits. The a row went from 5, 4 to 4, 3 and now to 3, 5, while
    // the b row has held 6, 7 since its third press; together they open the lock.
    tapIn(3, "a5");
    EXPECT_TRUE(tele().codeOpen());
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 1);
    // Seven digits were pressed, the opening one included, and each clicked once.
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), 7);
    tapIn(3, "b1");  // the digits react no more
    EXPECT_TRUE(tele().codeOpen());
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), 7);
}

// The first slot starts with lens 2, the second with lens 1, and the third is empty. A press on a
// lens followed by one on an empty slot moves it: lens 1 goes to the third slot, then lens 2 to
// the second, which is the order that clears the blur.
TEST_F(Room20Test, LensOrderClearsTheBlurOnlyWhenTheViewOpens) {
    open(3);
    tapIn(3, "teleBtn");
    tapIn(3, "l3");  // empty, nothing selected: nothing
    EXPECT_EQ(tele().slots()[2], "");
    tapAll(3, {"l2", "l3"});  // lens 1 into the empty slot
    back();
    tapIn(3, "viewBtn");
    EXPECT_TRUE(in(3, "blur")->visible());
    back();
    tapIn(3, "teleBtn");
    tapAll(3, {"l1", "l2"});
    EXPECT_EQ(tele().slots()[1], "ItemLupa2");
    EXPECT_EQ(tele().slots()[2], "ItemLupa1");
    EXPECT_TRUE(in(3, "blur")->visible()) << "tested only at the view's opening";
    back();
    tapIn(3, "viewBtn");
    EXPECT_FALSE(in(3, "blur")->visible());
    back();
    tapIn(3, "teleBtn");
    // Once the view has opened sharp, the same two presses that moved a lens before must leave it
    // where it is.
    tapAll(3, {"l2", "l3"});  // the lenses are set for good
    EXPECT_EQ(tele().slots()[1], "ItemLupa2");
}

// The figure is the path 1, 2, 4, 5, 6, 7, 2, drawn as six lines. Any line beyond these spoils the
// try, such as 3 to 1 or 2 to 5, while pressing the same star twice adds none and so does no harm.
TEST_F(Room20Test, StarDrawingMustBeTheMapsFigureInOneClean) {
    open(3);
    tapIn(3, "codeBtn");
    tapAll(3, {"b6", "b7", "a3", "a5"});
    back();
    give("ItemPenPaper");
    struct Case {
        const char* label;
        std::vector<int> path;
        bool done;
    };
    // The solving case stands last: it hands out the paper, and the failing cases before it expect
    // a count of 0.
    const Case cases[] = {
        {"a wrong star spoils it", {3, 1, 2, 4, 5, 6, 7, 2}, false},
        {"an extra line spoils it", {1, 2, 5, 2, 4, 5, 6, 7, 2}, false},
        {"the same star twice draws nothing", {1, 1, 2, 4, 5, 6, 7, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tapIn(3, "viewBtn");  // wipes the last try
        select("ItemPenPaper");
        for (int s : c.path) tapIn(3, "s" + std::to_string(s));
        EXPECT_EQ(count("ItemPaper"), c.done ? 1 : 0);
        back();
    }
    tapIn(3, "viewBtn");
    EXPECT_EQ(tele().lineCount(), 0u) << "reopening wipes the lines";
}

// The lock is opened with the same code as in the drawing test, so the missing pen and paper is
// what keeps the lines from appearing.
TEST_F(Room20Test, StarsNeedPenAndPaper) {
    open(3);
    tapIn(3, "codeBtn");
    tapAll(3, {"b6", "b7", "a3", "a5"});
    back();
    tapIn(3, "viewBtn");
    tapAll(3, {"s1", "s2", "s4"});
    EXPECT_EQ(tele().lineCount(), 0u);
}

// --- the sliding window lock ----------------------------------------------

TEST_F(Room20Test, WindowLockIsLockedUntilTheKeyIsIn) {
    open(4);
    auto m = mark();
    drag(4, 120, 0);
    // Silence is the telling check: p5 stands in the way of p4 on the right, so p4 would stay at 0
    // in any case, whereas dragging an unlocked p5 sounds even if it does not move.
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_EQ(window().rect(3).x, 0);
    give("ItemLamp");
    select("ItemLamp");
    tapIn(4, "p5");
    EXPECT_FALSE(window().unlocked());
    // The piece with the lock takes presses while fully transparent; a wrong item leaves it so.
    EXPECT_EQ(in(4, "p5")->alpha(), 0);
}

TEST_F(Room20Test, FreeDistancesFollowTheProbes) {
    using D = museum::CloseupRoom20_4;
    // Distances depend on the pieces' positions alone, so they can be read with the closeup shut
    // and no key in. A cell is 112 wide and the board 448. For p5, the right edge at 224 leaves
    // 224 to the wall.
    auto& w = window();
    // p4 stands at (0,112), two cells tall; p5 at (112,224); p8 at (0,336).
    EXPECT_EQ(w.freeDistance(3, D::Up), 0);
    EXPECT_EQ(w.freeDistance(3, D::Left), 0);
    EXPECT_EQ(w.freeDistance(3, D::Right), 0) << "p5 blocks the lower end of the edge";
    EXPECT_EQ(w.freeDistance(4, D::Right), 224);
    EXPECT_EQ(w.freeDistance(4, D::Down), 112);
    EXPECT_EQ(w.freeDistance(4, D::Up), 112);
    EXPECT_EQ(w.freeDistance(7, D::Right), 112);
}

TEST_F(Room20Test, PiecesSettleOnTheNearestCellAlongOneAxis) {
    unlockWindow();
    auto m = mark();
    drag(5, 15, 15);  // under the 20-pixel pull: stays, sound still plays
    EXPECT_EQ(window().rect(4).x, 112);
    EXPECT_EQ(started(m, "SFXRoom6Open"), 1);
    // The piece would stand at 168, midway between 112 and 224, and the tie goes to the farther
    // cell.
    drag(5, 56, 0);  // exactly half a cell: to the right one
    EXPECT_EQ(window().rect(4).x, 224);
    // From 224 only 112 is free to the left, so the pull of 200 is cut to that and the piece stops
    // at 112.
    drag(5, -200, 0);  // back past the start: stops at the free distance
    EXPECT_EQ(window().rect(4).x, 112);
    // A diagonal pull goes the first way that holds: left before up and down.
    // p5 at (112,224) can go up and down and right; right comes before up.
    drag(5, 60, -60);
    EXPECT_EQ(window().rect(4).y, 224);
    EXPECT_EQ(window().rect(4).x, 224);
    drag(5, -112, 0);
    // Pulled right, then down: the piece leaves the row at its press column.
    auto* p = in(4, "p5");
    // Played by hand because drag() goes in a straight line and this pull turns a corner. At the
    // second point the sideways pull is only 10, under the 20 needed, so the downward pull of 100
    // takes over; that is nearest to one full cell, and y settles at 224 + 112 = 336.
    rt::Rect b = p->bounds(nullptr);
    double x = b.x + b.w / 2, y = b.y + b.h / 2;
    h.stage().pointerDown(x, y);
    h.stage().pointerMove(x + 90, y);
    h.stage().pointerMove(x + 10, y + 100);
    EXPECT_EQ(p->x(), 112);
    h.stage().pointerUp(x + 10, y + 100);
    EXPECT_EQ(window().rect(4).x, 112);
    EXPECT_EQ(window().rect(4).y, 336);
}

// Every piece is pulled in seven ways, three times over, with pulls longer than the free distance
// and diagonal ones among them. Whatever arrangement results, the pieces must lie within the board
// and apart from each other.
TEST_F(Room20Test, PiecesNeverOverlapWhateverThePointerDoes) {
    unlockWindow();
    const double moves[][2] = {{300, 0}, {0, 300}, {-300, -300}, {200, 90}, {-90, 200}, {0, -400}, {400, 400}};
    for (int round = 0; round < 3; ++round)
        for (int k = 1; k <= 8; ++k)
            for (auto& mv : moves) {
                drag(k, mv[0], mv[1]);
                if (window().solved()) break;
            }
    for (int i = 0; i < 8; ++i) {
        const rt::Rect& a = window().rect(i);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, 448);
        EXPECT_LE(a.y + a.h, 448);
        for (int j = i + 1; j < 8; ++j) {
            const rt::Rect& c = window().rect(j);
            // Two rectangles are apart if one ends before the other starts along either axis.
            // Touching edges count as apart: p4 ends at y 336, where p8 begins.
            bool apart = a.x + a.w <= c.x || c.x + c.w <= a.x || a.y + a.h <= c.y || c.y + c.h <= a.y;
            EXPECT_TRUE(apart) << "p" << i + 1 << " and p" << j + 1;
        }
    }
}

TEST_F(Room20Test, ResetAndTheSolution) {
    unlockWindow();
    // p5 has to go down first, since it blocks p4 on the right. The reset must then undo both
    // moves.
    drag(5, 0, 112);
    drag(4, 112, 0);
    tapIn(4, "reset");
    EXPECT_EQ(window().rect(3).x, 0);
    EXPECT_EQ(window().rect(4).y, 224);
    drag(5, 0, 112);
    drag(4, 112, 0);
    // With p4 out of the left column, p8 rises from y 336 to 112. p5 then goes left into the
    // corner and up to (0, 224), which solves the lock.
    drag(8, 0, -224);
    drag(5, -112, 0);
    drag(5, 0, -112);
    EXPECT_TRUE(window().solved());
    // Marked after the solving move, so the silence of p1 and the single opening sound, which
    // comes with a delay, are both counted from here.
    auto m = mark();
    drag(1, 0, 112);  // locked now
    EXPECT_EQ(started(m, "SFXRoom6Open"), 0);
    h.wait(0.6);
    EXPECT_FALSE(in(4, "puzzle")->visible());
    EXPECT_TRUE(room->windowOpen->visible());
    EXPECT_EQ(started(m, "SFXRoom3Safe"), 1);
}

// The light starts on. Without the bulb, switching off gives plain darkness; with it, switching
// off shows the code and the other dark picture instead. The second round proves that the switch
// keeps alternating.
TEST_F(Room20Test, SwitchShowsTheCodeInTheDarkOnlyWithTheBulbIn) {
    open(4);
    auto m = mark();
    tapIn(4, "switchBtn");
    EXPECT_EQ(started(m, "SFXRoom20Switch"), 1);
    EXPECT_TRUE(in(4, "dark")->visible());
    EXPECT_FALSE(in(4, "code")->visible());
    give("ItemLamp");
    select("ItemLamp");
    // The bulb goes in while the switch is off, so the next press turns the light on.
    tapIn(4, "bulbBtn");
    for (int round = 0; round < 2; ++round) {
        tapIn(4, "switchBtn");  // on
        EXPECT_FALSE(in(4, "dark")->visible());
        EXPECT_FALSE(in(4, "dark2")->visible());
        EXPECT_TRUE(room->windowOpenLight->visible());
        tapIn(4, "switchBtn");  // off: the figures glow
        EXPECT_TRUE(in(4, "code")->visible());
        EXPECT_TRUE(in(4, "dark2")->visible());
        EXPECT_FALSE(in(4, "dark")->visible());
    }
}

// Taking the leg makes this object opaque instead of hiding it. It can still be pressed, so the
// second press has to be refused by the closeup's own state.
TEST_F(Room20Test, GoatLegIsTakenOnceAndCoversItsPlace) {
    open(4);
    tapIn(4, "goatLeg");
    h.wait(0.7);
    EXPECT_EQ(count("ItemGoatLeg"), 1);
    EXPECT_EQ(in(4, "goatLeg")->alpha(), 1);
    tapIn(4, "goatLeg");
    h.wait(0.7);
    EXPECT_EQ(count("ItemGoatLeg"), 1);
}

}  // namespace
