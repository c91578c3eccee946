// Room 5: the spike digs the key out of the pipe, the key shows the cabinet's
// ring lock, the rings set to 90, 180, 0 open the cabinet, the ladder goes
// under the vent and the screwdriver put together from three parts opens it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room5.h"
#include "museum/rooms/room5/CloseupRoom5_2.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom5_2;
using museum::Inventory;
using museum::Room5;

namespace {

// Drives Room 5 through presses and simulated time, then checks the closeup, the room's far view,
// the inventory and the sounds together. The helpers build on one another, so a test can begin at
// the stage it is about: unlockDoor() calls takeKey(), and takeLadder() calls unlockDoor() and
// setRings(). They press what a player would press rather than setting state, so an early break in
// the chain also shows up in the tests of later stages. Sounds are compared from a mark() onwards.
class Room5Test : public testing_support::RoomFixture<Room5> {
protected:
    void SetUp() override { enter(5); }

    rt::DisplayObject* lock() { return in(2, "lock"); }
    rt::DisplayObject* ring(int i) { return museum::part(*lock()->asContainer(), "circle" + std::to_string(i)); }
    // Goes through the closeup's own angle function, so the tests read a ring the way the lock's
    // code can. Rings count from 1 here, while kSolution counts from 0.
    int angle(int i) { return CloseupRoom5_2::angle(*ring(i)); }
    CloseupRoom5_2& cabinet() { return room->closeup<CloseupRoom5_2>(2); }
    void turn(int i, int times = 1) {
        for (int n = 0; n < times; ++n) tap(ring(i));
    }

    // The steps of a player up to the given stage.
    void takeKey() {
        open(5);
        tap(in(5, "spike"));
        h.wait(0.7);
        back();
        open(4);
        select("ItemTrowel");
        tap(in(4, "pipeClosed"));
        tap(in(4, "key"));
        h.wait(0.7);
        back();
    }
    // Leaves closeup 2 open with the lock showing, as setRings() needs it. A failed ASSERT ends
    // only this helper, not the test that called it.
    void unlockDoor() {
        takeKey();
        open(2);
        select("ItemKey5");
        tap(in(2, "closedLocker"));
        ASSERT_TRUE(lock()->visible());
    }
    // From the art's starting angles to the setting, the last press solving it.
    void setRings() {
        for (int i = 1; i <= 3; ++i)
            while (angle(i) != CloseupRoom5_2::kSolution[i - 1]) turn(i);
    }
    // The first wait outlasts the pause between the solving press and the cabinet's opening;
    // before that the door still covers the ladder. The second follows the pick-up, and back()
    // leaves the player in the room, where the ladder is used.
    void takeLadder() {
        unlockDoor();
        setRings();
        h.wait(0.7);
        tap(in(2, "ladder"));
        h.wait(0.7);
        back();
    }
    // Two joins in a fixed order, each made by selecting one item and pressing the other in its
    // slot. Glue on the tip gives ItemScrewdriverTipWithGlue, and the handle on that gives
    // ItemScrewdriver.
    void buildScrewdriver() {
        for (const char* t : {"ItemScrewdriverHandle", "ItemScrewdriverTip", "ItemGlue"}) give(t);
        select("ItemGlue");
        tap(Inventory::objectOfType("ItemScrewdriverTip"));
        h.wait(0.7);
        select("ItemScrewdriverHandle");
        tap(Inventory::objectOfType("ItemScrewdriverTipWithGlue"));
        h.wait(0.7);
        ASSERT_EQ(count("ItemScrewdriver"), 1);
    }
};

TEST_F(Room5Test, StartsWithTheVentShutTheCabinetLockedAndThePipeClogged) {
    // Frame 1 is the background with the vent shut; opening the vent moves it to frame 2.
    EXPECT_EQ(museum::part<rt::Clip>(*room, "background")->currentFrame(), 1);
    for (const char* name : {"ventOpen", "ladder2", "ladder1", "key"}) EXPECT_FALSE(inRoom(name)->visible()) << name;
    for (const char* name : {"closedVent", "ladder2Btn", "cabinetClosed", "pipeClosed", "screwdriverTip", "spike", "glue"})
        EXPECT_TRUE(inRoom(name)->visible()) << name;
    EXPECT_FALSE(lock()->visible());
    EXPECT_FALSE(in(4, "pipeOpen")->visible());
    EXPECT_FALSE(in(4, "key")->visible());
    EXPECT_FALSE(cabinet().lockDone);
    // The rings start off the setting, each on a quarter.
    EXPECT_NE((std::vector<int>{angle(1), angle(2), angle(3)}), (std::vector<int>{90, 180, 0}));
    // Each of the five closeups must open from its own button and shut with one press of back.
    for (int k = 1; k <= 5; ++k) {
        open(k);
        back();
        EXPECT_FALSE(isOpen(k));
    }
}

TEST_F(Room5Test, SimplePickUpsHideTheirRoomViewAndWaitForAFreeSlot) {
    // A null roomView means that the case has no far view in the room to check.
    struct Case { int k; const char* name; const char* type; const char* roomView; };
    for (const Case& c : {Case{1, "screwdriverHandle", "ItemScrewdriverHandle", nullptr},
                          Case{3, "screwdriverTip", "ItemScrewdriverTip", "screwdriverTip"},
                          Case{5, "spike", "ItemTrowel", "spike"}, Case{5, "glue", "ItemGlue", "glue"}}) {
        SCOPED_TRACE(c.name);
        // Six items fill the inventory. Each case ends with clearAll(), so the next one again
        // starts from empty slots and these six fit.
        for (const char* t : {"ItemRock", "ItemBone", "ItemStick", "ItemCloth", "ItemRope", "ItemKnife"}) Inventory::addItem(t, 0, 0);
        h.wait(0.7);
        open(c.k);
        rt::DisplayObject* o = in(c.k, c.name);
        tap(o);
        EXPECT_TRUE(o->visible()) << "a full inventory leaves it in place";
        EXPECT_EQ(count(c.type), 0);
        Inventory::_instance->clearAll();
        h.wait(0.5);
        // Marked after the refused press and the clearing, so the list below holds only the sounds
        // of the successful pick-up.
        auto m = mark();
        tap(o);
        EXPECT_FALSE(o->visible());
        EXPECT_EQ(count(c.type), 1);
        EXPECT_EQ(startsSince(m), std::vector<std::string>{"Collect"});
        rt::Point from = flightStart(c.type);
        rt::Point at = o->localToGlobal({0, 0});
        // The flight starts at the item's origin on the stage with the fraction cut off, not
        // rounded: an origin at 212.7 must give 212.
        EXPECT_DOUBLE_EQ(from.x, static_cast<int>(at.x));
        EXPECT_DOUBLE_EQ(from.y, static_cast<int>(at.y));
        if (c.roomView) {
            EXPECT_FALSE(inRoom(c.roomView)->visible());
        }
        back();
        Inventory::_instance->clearAll();
    }
}

// The wrong presses come first, because the right one uses up the trowel and hides the plug for
// good.
TEST_F(Room5Test, OnlyTheSpikeDigsOutThePipeAndTheKeyIsTakenOnce) {
    give("ItemGlue");
    open(5);
    tap(in(5, "spike"));
    h.wait(0.7);
    back();
    open(4);
    rt::DisplayObject* plug = in(4, "pipeClosed");
    // "na" is the type reported when nothing is selected. It has to come first: once the glue is
    // selected it stays so for the rest of the loop.
    for (const char* type : {"na", "ItemGlue"}) {
        SCOPED_TRACE(type);
        // The std::string makes this compare text; two const char* would be compared by address.
        if (std::string(type) != "na") select(type);
        auto m = mark();
        tap(plug);
        EXPECT_TRUE(plug->visible());
        EXPECT_FALSE(in(4, "key")->visible());
        EXPECT_TRUE(startsSince(m).empty());
    }
    EXPECT_EQ(count("ItemGlue"), 1);

    select("ItemTrowel");
    auto m = mark();
    tap(plug);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom2Lock"});
    EXPECT_FALSE(plug->visible());
    EXPECT_TRUE(in(4, "pipeOpen")->visible());
    EXPECT_TRUE(in(4, "key")->visible());
    // The trowel is used up and the selection falls back to "na", while the glue that did not fit
    // was kept.
    EXPECT_EQ(count("ItemTrowel"), 0);
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    // The room's far view has to follow the closeup: the plug goes and the key appears in both.
    EXPECT_FALSE(inRoom("pipeClosed")->visible());
    EXPECT_TRUE(inRoom("key")->visible());

    tap(in(4, "key"));
    EXPECT_EQ(count("ItemKey5"), 1);
    EXPECT_FALSE(in(4, "key")->visible());
    EXPECT_FALSE(inRoom("key")->visible());
    h.wait(0.7);
    // The open pipe gives nothing more.
    m = mark();
    tap(in(4, "pipeOpen"));
    EXPECT_EQ(count("ItemKey5"), 1);
    EXPECT_TRUE(startsSince(m).empty());
}

TEST_F(Room5Test, TheKeyShowsTheLockAndTheDoorKeepsTheLadderCovered) {
    takeKey();
    give("ItemGlue");
    open(2);
    rt::DisplayObject* door = in(2, "closedLocker");
    rt::DisplayObject* ladder = in(2, "ladder");
    for (const char* type : {"na", "ItemGlue"}) {
        SCOPED_TRACE(type);
        if (std::string(type) != "na") select(type);
        auto m = mark();
        tap(door);
        EXPECT_FALSE(lock()->visible());
        EXPECT_TRUE(startsSince(m).empty());
    }
    // The ladder's middle lies under the door: a press there reaches the door.
    rt::Rect lb = ladder->bounds(nullptr);
    rt::Point mid{lb.x + lb.w / 2, lb.y + lb.h * 0.85};
    EXPECT_FALSE(h.stage().reaches(ladder, mid));

    select("ItemKey5");
    auto m = mark();
    tap(door);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom5LockerUnlock"});
    EXPECT_TRUE(lock()->visible());
    EXPECT_EQ(count("ItemKey5"), 0);
    // Unlocked, the door still stands before the ladder and answers nothing more.
    m = mark();
    // Presses the point rather than an object, so whatever lies on top there gets the press. That
    // must still be the door, even with the lock showing.
    tapAt(mid.x, mid.y);
    EXPECT_FALSE(h.stage().reaches(ladder, mid));
    EXPECT_TRUE(ladder->visible());
    EXPECT_EQ(count("ItemLadder"), 0);
    EXPECT_TRUE(startsSince(m).empty());
}

TEST_F(Room5Test, EachPressTurnsOneRingAQuarterAndFourBringItBack) {
    unlockDoor();
    // The starting angles are read from the rings, so the test does not depend on how the art
    // places them.
    const std::vector<int> start{angle(1), angle(2), angle(3)};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        std::vector<int> want = start;
        for (int n = 1; n <= 4; ++n) {
            auto m = mark();
            turn(i);
            // Only the pressed ring's entry changes, and comparing all three catches a press that
            // also moves a neighbour. From 270 the four presses give 0, 90, 180 and 270.
            want[i - 1] = (start[i - 1] + 90 * n) % 360;
            EXPECT_EQ((std::vector<int>{angle(1), angle(2), angle(3)}), want);
            EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom5LockerPuzzle"});
        }
        // Reads the raw rotation instead of angle(), so four quarters must bring back the very
        // same value.
        EXPECT_DOUBLE_EQ(ring(i)->rotation(), start[i - 1]);
    }
    // Each ring has passed through all four quarters with the other two at their start. The lock
    // stays shut only because at least two rings start off the setting.
    EXPECT_FALSE(cabinet().lockDone);
}

TEST_F(Room5Test, OnlyAllThreeRingsRightOpenTheLock) {
    unlockDoor();
    // To 180, 180, 0, then through near misses (each with one ring a quarter
    // past) to the setting, which only the very last press reaches.
    for (int i = 1; i <= 3; ++i)
        while (angle(i) != std::vector<int>{180, 180, 0}[i - 1]) turn(i);
    // Pairs of ring and number of presses. From 180,180,0 they lead to 180,270,0, then 90,270,0,
    // then 90,270,90, then 90,180,90 and at last 90,180,0. The start, the second stop and the
    // fourth each have just one ring wrong, a different one each time.
    const std::vector<std::pair<int, int>> presses{{2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 3}};
    for (std::size_t p = 0; p < presses.size(); ++p)
        for (int n = 0; n < presses[p].second; ++n) {
            // Checked before each of the eleven presses, so the lock is still seen shut after the
            // tenth.
            EXPECT_FALSE(cabinet().lockDone) << angle(1) << "," << angle(2) << "," << angle(3);
            turn(presses[p].first);
        }
    EXPECT_EQ((std::vector<int>{angle(1), angle(2), angle(3)}), (std::vector<int>{90, 180, 0}));
    EXPECT_TRUE(cabinet().lockDone);
}

TEST_F(Room5Test, TheSetRingsOpenTheCabinetAfterAPauseAndTurnNoMore) {
    unlockDoor();
    auto m = mark();
    setRings();
    EXPECT_TRUE(cabinet().lockDone);
    // Counts this one sound by name, since the turning rings have added their own sounds since the
    // mark.
    EXPECT_EQ(started(m, "SFXRoom5LockerUnlock"), 1);
    EXPECT_TRUE(in(2, "closedLocker")->visible());
    EXPECT_TRUE(museum::part(*lock()->asContainer(), "lockLamp")->visible());

    // During the pause a ring press changes nothing and is silent.
    h.wait(0.3);
    m = mark();
    for (int i = 1; i <= 3; ++i) turn(i);
    EXPECT_EQ((std::vector<int>{angle(1), angle(2), angle(3)}), (std::vector<int>{90, 180, 0}));
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_TRUE(inRoom("cabinetClosed")->visible());

    h.wait(0.35);
    // The mark still dates from before the ring presses, so the list proves both that they were
    // silent and that opening made a single sound.
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom2OpenCase"});
    EXPECT_FALSE(in(2, "closedLocker")->visible());
    EXPECT_FALSE(lock()->visible());
    EXPECT_FALSE(inRoom("cabinetClosed")->visible());
    EXPECT_TRUE(inRoom("ladder1")->visible());
    h.wait(2);
    EXPECT_EQ(started(m, "SFXRoom2OpenCase"), 1) << "the timer runs once";

    tap(in(2, "ladder"));
    EXPECT_EQ(count("ItemLadder"), 1);
    EXPECT_FALSE(in(2, "ladder")->visible());
    EXPECT_FALSE(inRoom("ladder1")->visible());
}

TEST_F(Room5Test, BackDuringThePauseStillOpensTheCabinet) {
    unlockDoor();
    setRings();
    // The timer must not depend on the closeup being open: it runs on after back and changes the
    // closeup and the room alike.
    back();
    EXPECT_FALSE(isOpen(2));
    h.wait(0.7);
    EXPECT_FALSE(inRoom("cabinetClosed")->visible());
    EXPECT_TRUE(inRoom("ladder1")->visible());
    open(2);
    EXPECT_TRUE(in(2, "ladder")->visible());
    EXPECT_FALSE(lock()->visible());
}

TEST_F(Room5Test, LeavingTheRoomDuringThePauseEndsTheTimer) {
    unlockDoor();
    setRings();
    auto m = mark();
    // Leaves while the timer is still pending. The wait is longer than the pause, so a timer that
    // outlived the room would be heard as SFXRoom2OpenCase.
    ASSERT_TRUE(game().gotoRoom(4));
    h.wait(1);
    EXPECT_EQ(Room5::_instance, nullptr);
    EXPECT_EQ(started(m, "SFXRoom2OpenCase"), 0);
}

TEST_F(Room5Test, TheLadderGoesUpOnlyFromTheInventory) {
    takeLadder();
    give("ItemGlue");
    // The place under the vent has its own button, and the ladder's picture there stays hidden
    // until the ladder is used on it.
    rt::DisplayObject* spot = inRoom("ladder2Btn");
    for (const char* type : {"na", "ItemGlue"}) {
        SCOPED_TRACE(type);
        if (std::string(type) != "na") select(type);
        auto m = mark();
        tap(spot);
        EXPECT_FALSE(inRoom("ladder2")->visible());
        EXPECT_TRUE(startsSince(m).empty());
    }
    select("ItemLadder");
    auto m = mark();
    tap(spot);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom5Ladder"});
    EXPECT_TRUE(inRoom("ladder2")->visible());
    EXPECT_EQ(count("ItemLadder"), 0);
}

TEST_F(Room5Test, TheScrewdriverOpensTheVentOnlyFromTheLadder) {
    buildScrewdriver();
    // The list must hold the screwdriver alone, which also proves that the handle, tip and glue
    // were used up.
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemScrewdriver"});
    rt::DisplayObject* vent = inRoom("closedVent");
    select("ItemScrewdriver");
    auto m = mark();
    tap(vent);
    // Without the ladder the right tool does nothing, and it stays both held and selected.
    EXPECT_TRUE(vent->visible());
    EXPECT_EQ(count("ItemScrewdriver"), 1);
    EXPECT_EQ(Inventory::getSelectedType(), "ItemScrewdriver");
    EXPECT_TRUE(startsSince(m).empty());

    // The ladder is handed over directly, so this test does not need the cabinet to be opened.
    give(Room5::kLadder);
    select(Room5::kLadder);
    tap(inRoom("ladder2Btn"));
    // The ladder up, nothing selected: still shut.
    tap(vent);
    EXPECT_TRUE(vent->visible());
    select("ItemScrewdriver");
    m = mark();
    tap(vent);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom5Vent"});
    EXPECT_FALSE(vent->visible());
    EXPECT_TRUE(inRoom("ventOpen")->visible());
    EXPECT_EQ(museum::part<rt::Clip>(*room, "background")->currentFrame(), 2);
    // Both tools are gone: the ladder was spent under the vent and the screwdriver on the grille.
    EXPECT_TRUE(Inventory::heldTypes().empty());

    tap(inRoom("ventOpen"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    // Leaving records this room as the chapter reached at once; the move to room 6 follows only
    // after the zoom-out.
    EXPECT_EQ(h.host().curChapter(), 5);
    // Nothing in the room answers during the zoom-out.
    m = mark();
    tap(inRoom("closeup_btn_2"));
    EXPECT_FALSE(isOpen(2));
    EXPECT_TRUE(startsSince(m).empty());
    h.wait(1);
    EXPECT_EQ(game().currentRoom, 6);
}

TEST_F(Room5Test, TheGrilleCoversTheWholeWayOut) {
    // With the opening shown under the grille, no point of it can be pressed.
    rt::DisplayObject* exit = inRoom("ventOpen");
    // Shown by hand, because in play the opening appears only when the grille goes, and a hidden
    // object would prove nothing about covering.
    exit->setVisible(true);
    rt::Rect b = exit->bounds(nullptr);
    // Tries the centre of each stage pixel in the box: for a box at y 40 and 3 high, the rows are
    // 40.5, 41.5 and 42.5. ASSERT stops at the first uncovered point instead of reporting them
    // all.
    for (double y = b.y + 0.5; y < b.y + b.h; y += 1)
        for (double x = b.x + 0.5; x < b.x + b.w; x += 1)
            ASSERT_FALSE(h.stage().reaches(exit, {x, y})) << x << "," << y;
    // The counter-check: with the grille gone the same opening can be pressed, so the failures
    // above came from the grille and not from the opening itself.
    inRoom("closedVent")->setVisible(false);
    EXPECT_TRUE(h.stage().reaches(exit, {b.x + b.w / 2, b.y + b.h / 2}));
}

}  // namespace
