// Room 14: the rope and the stool, the rack's glass, the match and matchbox
// that only ever give one item, the cannon that breaks and is propped up, its
// breech (loading, the fuse, firing and the closing a second later), and the
// blasted door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/rooms/Room14.h"
#include "museum/rooms/room14/CloseupRoom14_1.h"
#include "museum/ui/Inventory.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom14_1;
using museum::Inventory;
using museum::Room14;

namespace {

// Drives room 14 through taps on its objects and checks what becomes visible, what the hand holds
// and which sounds start. The fixture enters the room for a test, and its helpers bring it to a
// later stage: propCannon() makes closeup 1 reachable, and readyToFire() builds on it to load and
// fuse the breech. Sounds are counted from a mark() taken earlier, so where the mark sits decides
// which taps are covered. Timed effects, such as item flights and the closing of the breech, are
// stepped with h.wait(), and checks placed before and after a wait depend on that order.
class Room14Test : public testing_support::RoomFixture<Room14> {
protected:
    void SetUp() override {
        enter(14);
        // The tests address closeups by the numbers 1 to 4. A fatal failure in SetUp makes gtest
        // skip the test body, so no test runs against a room with missing closeups.
        ASSERT_EQ(room->closeups.size(), 4u);
        intro()->setVisible(false);
    }

    bool shown(const std::string& name) const { return inRoom(name)->visible(); }
    CloseupRoom14_1& breech() const { return room->closeup<CloseupRoom14_1>(1); }
    // Six items fill the hand, so fill(6) blocks any pick-up, while fill(5) does so when one item
    // is already held.
    void fill(int n) {
        for (int i = 0; i < n; ++i) give("ItemRock");
    }
    // The cannon broken and propped up on the stool: closeup 1 can be opened.
    void propCannon() {
        // This tap breaks the cannon and has to come first: the stool props up a broken cannon but
        // is not used on a whole one. The second tap uses the stool up and swaps canonBroken for
        // canonFixed.
        tap(inRoom("cannonBtn"));
        give("ItemStoolRoom14");
        select("ItemStoolRoom14");
        tap(inRoom("cannonBtn"));
        ASSERT_TRUE(shown("canonFixed"));
    }
    // Closeup k must already be open and the item held; neither is checked here.
    void useOn(int k, const std::string& type, const std::string& target) {
        select(type);
        tap(in(k, target));
    }
    // Closeup 1 open with the fuse fitted and the cannon loaded, a lit match held.
    void readyToFire() {
        propCannon();
        // The stool is gone by now, so these four items fit in a hand of six. Loading and fusing
        // use up three of them and leave the lit match.
        for (const char* t : {"ItemCannonBall", "ItemGunpowder", "ItemFuseRoom14", "ItemLitMatch"}) give(t);
        open(1);
        useOn(1, "ItemCannonBall", "cannonBtn");
        useOn(1, "ItemGunpowder", "cannonBtn");
        useOn(1, "ItemFuseRoom14", "fuse");
        // An ASSERT inside a helper returns from the helper alone; the calling test goes on, so
        // its later failures may merely follow from this one.
        ASSERT_TRUE(breech().loadedBall() && breech().loadedPowder());
        ASSERT_EQ(in(1, "fuse")->alpha(), 1);
    }
};

TEST_F(Room14Test, StartsWithTheCannonWholeTheRackShutAndTheBlastedDoorHidden) {
    for (const char* name : {"closeup_btn_2", "closeup_btn_4", "cannonBtn", "canon", "rackBtn", "rope", "stool",
                             "cannonBall", "accessories", "door"})
        EXPECT_TRUE(shown(name)) << name;
    // These are the results of later steps: closeup 1 waits for the propped cannon, closeup 3 and
    // the rack's contents for the broken glass, and doorDamaged for the shot.
    for (const char* name : {"closeup_btn_1", "closeup_btn_3", "canonBroken", "canonFixed", "wheel", "rack", "knife",
                             "magazine", "fuse", "doorDamaged"})
        EXPECT_FALSE(shown(name)) << name;
    // The breech's fuse slot is dark but there, and its cannon button is its own.
    EXPECT_TRUE(in(1, "fuse")->visible());
    // The slot is visible even when empty, because it has to receive the tap that fits the fuse.
    // Alpha is what tells the states apart: 0 is empty, 1 is fitted.
    EXPECT_EQ(in(1, "fuse")->alpha(), 0);
    // The room and closeup 1 both use the name cannonBtn, so a lookup that mixed them up would
    // send loading taps to the wrong object.
    EXPECT_NE(in(1, "cannonBtn"), inRoom("cannonBtn"));
    for (const char* name : {"ballIn", "powderIn", "blast"}) EXPECT_FALSE(in(1, name)->visible()) << name;
}

TEST_F(Room14Test, TheRopeAndTheStoolAreTakenOnceAndStayWithAFullHand) {
    fill(6);
    tap(inRoom("rope"));
    tap(inRoom("stool"));
    EXPECT_TRUE(shown("rope"));
    EXPECT_TRUE(shown("stool"));
    // One call has to free at least two places, since the stool and the rope are both taken below.
    Inventory::_instance->removeItemOfType("ItemRock");

    // Both points are read before the taps, while the objects still stand in the room. The stool's
    // flight starts at its own origin, the rope's at its centre, so the two are worked out
    // differently.
    rt::Point stoolAt = inRoom("stool")->localToGlobal({0, 0});
    rt::Point ropeMid = Room14::centre(*inRoom("rope"));
    tap(inRoom("stool"));
    EXPECT_NEAR(flightStart("ItemStoolRoom14").x, stoolAt.x, 1);
    EXPECT_NEAR(flightStart("ItemStoolRoom14").y, stoolAt.y, 1);
    tap(inRoom("rope"));
    EXPECT_NEAR(flightStart("ItemRope").x, ropeMid.x, 1);
    EXPECT_NEAR(flightStart("ItemRope").y, ropeMid.y, 1);
    // Lets both flights land, so that the next taps hit the emptied spots and show that nothing is
    // handed out twice.
    h.wait(0.7);
    tap(inRoom("rope"));
    tap(inRoom("stool"));
    EXPECT_EQ(count("ItemRope"), 1);
    EXPECT_EQ(count("ItemStoolRoom14"), 1);
    EXPECT_FALSE(shown("rope"));
    EXPECT_FALSE(shown("stool"));
}

TEST_F(Room14Test, OnlyTheGrenadeBreaksTheRackGlass) {
    give("ItemKnife");
    give("ItemGrenade");
    // The mark covers all three attempts: the count is still 0 after the bare hand and the knife,
    // then 1 after the grenade.
    auto m = mark();
    tap(inRoom("rackBtn"));  // a bare hand
    select("ItemKnife");
    tap(inRoom("rackBtn"));
    EXPECT_TRUE(shown("rackBtn"));
    EXPECT_FALSE(shown("closeup_btn_3"));
    EXPECT_EQ(started(m, "SFXRoom14Glass"), 0);

    select("ItemGrenade");
    tap(inRoom("rackBtn"));
    EXPECT_EQ(started(m, "SFXRoom14Glass"), 1);
    EXPECT_EQ(count("ItemGrenade"), 0);
    EXPECT_FALSE(shown("rackBtn"));
    // Breaking the glass replaces the button with the opened rack, its two items and the way into
    // closeup 3.
    for (const char* name : {"rack", "closeup_btn_3", "knife", "magazine"}) EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(count("ItemKnife"), 1);
}

TEST_F(Room14Test, TheFirstTouchBreaksTheCannonWhateverIsHeldAndOnlyTheStoolPropsItUp) {
    give("ItemStoolRoom14");
    give("ItemRope");
    // The stool is selected before the first touch on purpose: the cannon must break without using
    // it, even though the same item props it up on the next use.
    select("ItemStoolRoom14");
    auto m = mark();
    tap(inRoom("cannonBtn"));
    EXPECT_EQ(started(m, "SFXRoom14CannonBreak"), 1);
    EXPECT_FALSE(shown("canon"));
    EXPECT_TRUE(shown("canonBroken"));
    EXPECT_TRUE(shown("wheel"));
    EXPECT_EQ(count("ItemStoolRoom14"), 1);  // the break took nothing
    EXPECT_FALSE(shown("closeup_btn_1"));

    // Broken, it ignores anything but the stool and breaks no further.
    tap(Inventory::objectOfType("ItemStoolRoom14"));  // let go of the stool
    // "na" is the selected type when nothing is selected. Without letting go here, the next tap
    // would prop the cannon up instead of testing a bare hand.
    ASSERT_EQ(Inventory::getSelectedType(), "na");
    tap(inRoom("cannonBtn"));
    select("ItemRope");
    tap(inRoom("cannonBtn"));
    EXPECT_TRUE(shown("canonBroken"));
    // Still 1 since the mark at the top, so neither of the two extra taps broke the cannon again.
    EXPECT_EQ(started(m, "SFXRoom14CannonBreak"), 1);
    EXPECT_EQ(started(m, "SFXRoom6Open"), 0);

    select("ItemStoolRoom14");
    tap(inRoom("cannonBtn"));
    EXPECT_EQ(started(m, "SFXRoom6Open"), 1);
    EXPECT_EQ(count("ItemStoolRoom14"), 0);
    EXPECT_FALSE(shown("canonBroken"));
    EXPECT_TRUE(shown("canonFixed"));
    EXPECT_TRUE(shown("closeup_btn_1"));
    // The cannon's own button goes away once propped, and closeup_btn_1 takes over.
    EXPECT_FALSE(shown("cannonBtn"));
    EXPECT_TRUE(shown("wheel"));
}

// The match (closeup 2) and the matchbox (closeup 4), taken in either order,
// selected or not, with room to spare or a full hand.
struct MatchCase {
    const char* label;
    int first, second;  // closeups
    // There is no type for the second part, because it is never held: taking it turns the first
    // part straight into the lit match.
    const char *firstName, *secondName, *firstType;
    bool selectFirst;
    int fillerBeforeSecond;  // rocks given once the first part is held
};

// The last case gives 1 match + 5 rocks = 6 items, a full hand. Taking the box must still work,
// since the lit match takes the place of the match and needs no further room.
const MatchCase kMatchCases[] = {
    {"match_then_box", 2, 4, "match", "box", "ItemMatch", false, 0},
    {"box_then_match", 4, 2, "box", "match", "ItemMatchbox", false, 0},
    {"box_then_match_with_the_box_selected", 4, 2, "box", "match", "ItemMatchbox", true, 0},
    {"match_then_box_with_a_full_hand", 2, 4, "match", "box", "ItemMatch", false, 5},
};

class Room14MatchTest : public Room14Test, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(Room14MatchTest, TheSecondPartLightsTheMatchAtOnceAndOnlyOnePartEverIsHeld) {
    const MatchCase& c = GetParam();
    open(c.first);
    tap(in(c.first, c.firstName));
    EXPECT_EQ(count(c.firstType), 1);
    EXPECT_FALSE(in(c.first, c.firstName)->visible());
    h.wait(0.7);
    back();
    // The rocks come after the first part, which itself needs a free place to be taken.
    fill(c.fillerBeforeSecond);
    if (c.selectFirst) select(c.firstType);
    open(c.second);
    auto m = mark();
    tap(in(c.second, c.secondName));
    EXPECT_EQ(started(m, "SFXRoom14FireMatch"), 1);
    EXPECT_EQ(count("ItemLitMatch"), 1);
    EXPECT_EQ(count("ItemMatch"), 0);
    EXPECT_EQ(count("ItemMatchbox"), 0);
    EXPECT_FALSE(in(c.second, c.secondName)->visible());
    h.wait(0.7);
    // The second part is hidden and its flight has landed; another tap on the spot must not make a
    // second lit match.
    tap(in(c.second, c.secondName));
    EXPECT_EQ(count("ItemLitMatch"), 1);
}

// gtest needs these names to be unique and made of letters, digits and underscores, which is why
// the labels are written that way.
INSTANTIATE_TEST_SUITE_P(Orders, Room14MatchTest, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase>& i) { return std::string(i.param.label); });

// The counterpart of the full-hand case above: with no first part held there is nothing to combine
// with, so the box needs a place of its own and stays.
TEST_F(Room14Test, AFullHandLeavesTheFirstMatchPartInPlace) {
    fill(6);
    open(4);
    tap(in(4, "box"));
    EXPECT_TRUE(in(4, "box")->visible());
    EXPECT_EQ(count("ItemMatchbox"), 0);
}

TEST_F(Room14Test, TakingThingsInTheCloseupsClearsTheirFarViews) {
    struct Take {
        int k;
        const char *name, *type, *farView;
    };
    // Nothing is held yet, so this tap leaves the glass whole. The grenade below breaks it, which
    // closeup 3 needs before the loop gets there.
    tap(inRoom("rackBtn"));
    give("ItemGrenade");
    select("ItemGrenade");
    tap(inRoom("rackBtn"));
    // The grenade given above was used up on the glass, so a count of 1 for ItemGrenade can only
    // be the one from closeup 4.
    for (const Take& t : {Take{2, "ball", "ItemCannonBall", "cannonBall"}, Take{4, "grenade", "ItemGrenade", "accessories"},
                          Take{3, "knife", "ItemKnife", "knife"}, Take{3, "magazine", "ItemMagazine", "magazine"}}) {
        open(t.k);
        rt::Point mid = Room14::centre(*in(t.k, t.name));
        tap(in(t.k, t.name));
        EXPECT_EQ(count(t.type), 1) << t.name;
        EXPECT_NEAR(flightStart(t.type).x, mid.x, 1) << t.name;
        EXPECT_FALSE(in(t.k, t.name)->visible()) << t.name;
        EXPECT_FALSE(shown(t.farView)) << t.farView;
        h.wait(0.7);  // landed: the flight no longer lies under the spot
        tap(in(t.k, t.name));
        EXPECT_EQ(count(t.type), 1) << t.name;
        back();
    }
}

TEST_F(Room14Test, TheBreechTakesPowderThenBallAndRefusesOtherThings) {
    propCannon();
    give("ItemLitMatch");
    give("ItemGunpowder");
    give("ItemCannonBall");
    open(1);
    auto m = mark();
    useOn(1, "ItemLitMatch", "cannonBtn");
    EXPECT_EQ(count("ItemLitMatch"), 1);
    // An empty list means that no sound at all started, which is stricter than counting one
    // particular sound.
    EXPECT_EQ(startsSince(m), std::vector<std::string>{});
    // Powder goes in first here, while readyToFire() starts with the ball, so both loading orders
    // are covered.
    useOn(1, "ItemGunpowder", "cannonBtn");
    EXPECT_TRUE(breech().loadedPowder());
    EXPECT_FALSE(breech().loadedBall());
    EXPECT_TRUE(in(1, "powderIn")->visible());
    EXPECT_FALSE(in(1, "ballIn")->visible());
    useOn(1, "ItemCannonBall", "cannonBtn");
    EXPECT_TRUE(breech().loadedBall());
    EXPECT_TRUE(in(1, "ballIn")->visible());
    // Ball and powder share one sound, hence 2 for the two loads.
    EXPECT_EQ(started(m, "SFXRoom14Powder"), 2);
    EXPECT_EQ(count("ItemGunpowder") + count("ItemCannonBall"), 0);
}

// What the lit match does on the fuse before everything is ready: nothing,
// and the match stays.
struct NotReadyCase {
    const char* label;
    bool fuse, ball, powder;
};

// Firing needs fuse, ball and powder together. The first row lacks just the fuse, and the others
// have the fuse but lack one or both loads.
const NotReadyCase kNotReady[] = {
    {"bare_touch_hole_loaded", false, true, true},
    {"fused_but_empty", true, false, false},
    {"fused_ball_only", true, true, false},
    {"fused_powder_only", true, false, true},
};

class Room14NotReadyTest : public Room14Test, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(Room14NotReadyTest, TheLitMatchDoesNothingAndStays) {
    const NotReadyCase& c = GetParam();
    propCannon();
    give("ItemLitMatch");
    open(1);
    // Each part is given right before its use, so a part the case leaves out is never in the hand.
    if (c.ball) give("ItemCannonBall"), useOn(1, "ItemCannonBall", "cannonBtn");
    if (c.powder) give("ItemGunpowder"), useOn(1, "ItemGunpowder", "cannonBtn");
    if (c.fuse) give("ItemFuseRoom14"), useOn(1, "ItemFuseRoom14", "fuse");
    auto m = mark();
    useOn(1, "ItemLitMatch", "fuse");
    EXPECT_EQ(count("ItemLitMatch"), 1);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{});
    EXPECT_FALSE(breech().fired());
    EXPECT_TRUE(in(1, "fuse")->visible());
    EXPECT_EQ(in(1, "fuse")->alpha(), c.fuse ? 1 : 0);
    EXPECT_TRUE(shown("door"));
    // Longer than the second after which a shot closes the breech, so a close started by mistake
    // would show up here.
    h.wait(1.5);
    EXPECT_TRUE(isOpen(1));
}

INSTANTIATE_TEST_SUITE_P(Steps, Room14NotReadyTest, ::testing::ValuesIn(kNotReady),
                         [](const ::testing::TestParamInfo<NotReadyCase>& i) { return std::string(i.param.label); });

TEST_F(Room14Test, TheFuseFitsOnceAndTakesOnlyTheFuse) {
    propCannon();
    give("ItemRope");
    give("ItemFuseRoom14");
    open(1);
    auto m = mark();
    useOn(1, "ItemRope", "fuse");
    EXPECT_EQ(in(1, "fuse")->alpha(), 0);
    useOn(1, "ItemFuseRoom14", "fuse");
    EXPECT_EQ(in(1, "fuse")->alpha(), 1);
    EXPECT_EQ(count("ItemFuseRoom14"), 0);
    // A second fuse is needed because the first was used up. It has to stay in hand, and the
    // fitting sound stays at 1.
    give("ItemFuseRoom14");
    useOn(1, "ItemFuseRoom14", "fuse");  // on a fitted fuse
    EXPECT_EQ(count("ItemFuseRoom14"), 1);
    EXPECT_EQ(started(m, "SFXRoom6Open"), 1);
}

TEST_F(Room14Test, FiringBlastsTheDoorAndClosesTheBreechASecondLater) {
    readyToFire();
    auto m = mark();
    useOn(1, "ItemLitMatch", "fuse");
    EXPECT_EQ(started(m, "SFXRoom14Cannon"), 1);
    EXPECT_EQ(started(m, "SFXRoom14FireMatch"), 1);
    EXPECT_EQ(count("ItemLitMatch"), 0);
    EXPECT_TRUE(breech().fired());
    EXPECT_FALSE(in(1, "fuse")->visible());
    EXPECT_TRUE(in(1, "blast")->visible());
    // The door changes within the same tap as the shot; the closing of the breech is what waits.
    EXPECT_FALSE(shown("door"));
    EXPECT_TRUE(shown("doorDamaged"));
    // The two waits bracket the one-second delay: still open at 0.9, closed at 0.9 + 0.2 = 1.1.
    h.wait(0.9);
    EXPECT_TRUE(isOpen(1));
    h.wait(0.2);
    EXPECT_FALSE(isOpen(1));
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_EQ(room->state(), museum::RoomState::Play);
}

TEST_F(Room14Test, TheCloseASecondAfterFiringClosesWhateverIsOpenThen) {
    readyToFire();
    useOn(1, "ItemLitMatch", "fuse");
    // Leaving the breech does not cancel the pending close, which then acts on closeup 2.
    back();
    open(2);
    h.wait(1.1);
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(room->backButton(), nullptr);
}

TEST_F(Room14Test, TheBlastedDoorIsTheWayOutAndAfterItNothingReacts) {
    readyToFire();
    useOn(1, "ItemLitMatch", "fuse");
    h.wait(1.1);
    give("ItemGrenade");
    auto m = mark();
    tap(inRoom("doorDamaged"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(started(m, "Success"), 1);
    EXPECT_EQ(h.host().curChapter(), 14);
    // The rope was never taken and the glass is still whole, so both taps would work during play.
    // That they do nothing comes from the Over state.
    tap(inRoom("rope"));
    select("ItemGrenade");
    tap(inRoom("rackBtn"));
    EXPECT_EQ(count("ItemRope"), 0);
    EXPECT_EQ(count("ItemGrenade"), 1);
    EXPECT_EQ(started(m, "SFXRoom14Glass"), 0);
}

TEST_F(Room14Test, APendingCloseOfALeftRoomNeverReachesTheNextOne) {
    readyToFire();
    useOn(1, "ItemLitMatch", "fuse");
    ASSERT_TRUE(game().gotoRoom(14));  // replayed at once: a new room 14
    h.wait(0.85);                      // its zoom-in
    // The fixture's pointer still refers to the room that was left, so it must be fetched again
    // before open() or isOpen() is used.
    room = Room14::_instance;
    ASSERT_NE(room, nullptr);
    open(2);
    // 0.85 + 0.5 = 1.35 seconds since the shot. The old close would have fallen due during this
    // wait, with closeup 2 of the new room open.
    h.wait(0.5);  // past the old room's second
    EXPECT_TRUE(isOpen(2));
    EXPECT_NE(room->backButton(), nullptr);
}

}  // namespace
