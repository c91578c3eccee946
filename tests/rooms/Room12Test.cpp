// Room 12: the hairpin and the key under the grille, the ceiling hatch, the
// hung painting, the carpet's note, the traced painting over the safe, the
// dial keypad and the glass door.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "museum/Main.h"
#include "museum/rooms/Room12.h"
#include "museum/rooms/room12/CloseupRoom12_4.h"
#include "museum/ui/Inventory.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom12_4;
using museum::Inventory;
using museum::Room12;

namespace {

// The helpers rest on one another: bringDownThePainting() calls trace() for each stroke it needs,
// and press() works only after it, because the digit buttons are hidden until the painting has
// fallen. All of them act on closeup 4, which has to be open first.
class Room12Test : public testing_support::RoomFixture<Room12> {
protected:
    void SetUp() override {
        enter(12);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to reach
        // for a closeup that is not there.
        ASSERT_EQ(room->closeups.size(), 6u);
        intro()->setVisible(false);
    }

    CloseupRoom12_4& wall() { return room->closeup<CloseupRoom12_4>(4); }
    rt::DisplayObject* part(int k) { return in(4, "p" + std::to_string(k)); }
    rt::DisplayObject* button(int d) { return in(4, "b" + std::to_string(d)); }
    // A stroke clicked with the marker taken in hand for it (closeup 4 open).
    void trace(int k) {
        select("ItemMarker");
        // A fixed point on the border is pressed instead of the part itself; the outline strokes
        // p1 to p6 are tapped as objects.
        if (k == 0)
            tapAt(425, 70);  // p0 is the inner border: its top side
        else
            tap(part(k));
    }
    // The painting traced round and come away, the keypad out.
    void bringDownThePainting() {
        give("ItemMarker");
        open(4);
        // Stroke 0, the inner border, is left out because the six outline strokes alone bring the
        // painting down.
        for (int k = 1; k <= 6; ++k) trace(k);
        // The fall comes a second after the sixth stroke, so 1.05 lies just past it.
        h.wait(1.05);
        ASSERT_TRUE(wall().fallen());
    }
    void press(const std::string& digits) {
        // Subtracting '0' turns a character into its button number, so '7' gives 7 and the button
        // b7. The string must hold digits only.
        for (char c : digits) tap(button(c - '0'));
    }
};

TEST_F(Room12Test, StartsWithTheDoorGlazedAndEverythingHiddenHidden) {
    for (auto* n : {"door_open", "ceiling_door", "note", "carpet", "hung", "fallen", "safe", "safe_open", "diamond"})
        EXPECT_FALSE(inRoom(n)->visible()) << n;
    for (auto* n : {"door_btn", "marker", "pin", "table", "key", "wallPainting"}) EXPECT_TRUE(inRoom(n)->visibleOnStage()) << n;
    EXPECT_FALSE(in(1, "painting")->visible());
    EXPECT_FALSE(in(2, "painting")->visible());
    EXPECT_FALSE(in(2, "open")->visible());
    for (auto* n : {"circle", "circleBig", "safe_open", "safe_closed", "diamond"}) EXPECT_FALSE(in(4, n)->visible()) << n;
    for (int d = 0; d < 10; ++d) EXPECT_FALSE(button(d)->visible()) << d;
    // An undrawn stroke is transparent but still visible, so alpha tells whether it has been
    // drawn. Visibility changes only when the painting falls and takes the strokes with it.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(part(k)->alpha(), 0) << k;
        EXPECT_TRUE(part(k)->visible()) << k;
    }
    EXPECT_FALSE(in(5, "note_uncovered")->visible());
    EXPECT_FALSE(in(5, "carpet")->visible());
    EXPECT_TRUE(in(5, "note_covered")->visible());
    EXPECT_EQ(wall().middleDigit(), '0');
}

TEST_F(Room12Test, TheHairpinFreesTheKeyAndTheKeyOpensTheHatchOnThePainting) {
    open(3);
    tap(in(3, "pin"));
    EXPECT_EQ(count("ItemHairpin"), 1);
    EXPECT_FALSE(inRoom("pin")->visible());
    h.wait(0.7);
    back();
    // The hatch does not open by hand, nor with the pin.
    open(2);
    // The mark is set before the failed tries, so the later counts of exactly one pin sound and
    // one door sound also show that those tries were silent.
    std::size_t m = mark();
    tap(in(2, "hatchBtn"));
    select("ItemHairpin");
    tap(in(2, "hatchBtn"));
    EXPECT_FALSE(in(2, "open")->visible());
    EXPECT_EQ(count("ItemHairpin"), 1);
    back();
    // The key: only the pin hooks it out, and it goes with it.
    open(6);
    // The hairpin is still selected from the try on the hatch. Without emptying the hand here, the
    // next tap would hook the key out and the refusal would go untested.
    Inventory::_instance->clearBGs();
    Inventory::currentItem = nullptr;
    tap(in(6, "key"));
    EXPECT_TRUE(in(6, "key")->visible());
    EXPECT_EQ(started(m, "SFXRoom12Safepin"), 0);
    select("ItemHairpin");
    tap(in(6, "key"));
    EXPECT_FALSE(in(6, "key")->visible());
    EXPECT_FALSE(inRoom("key")->visible());
    EXPECT_EQ(count("ItemHairpin"), 0);
    EXPECT_EQ(count("ItemKeyRoom12"), 1);
    EXPECT_EQ(started(m, "SFXRoom12Safepin"), 1);
    h.wait(0.7);
    back();
    open(2);
    select("ItemKeyRoom12");
    // The same button that refused an empty hand and the pin now takes the key, which is used up.
    // Opening the hatch also shows the painting behind it, to be picked up separately.
    tap(in(2, "hatchBtn"));
    EXPECT_EQ(started(m, "SFXRoom12Door"), 1);
    EXPECT_EQ(count("ItemKeyRoom12"), 0);
    EXPECT_FALSE(in(2, "hatchBtn")->visible());
    EXPECT_TRUE(in(2, "open")->visible());
    EXPECT_TRUE(in(2, "painting")->visible());
    EXPECT_TRUE(inRoom("ceiling_door")->visible());
    tap(in(2, "painting"));
    EXPECT_EQ(count("ItemPainting"), 1);
    EXPECT_FALSE(in(2, "painting")->visible());
}

TEST_F(Room12Test, TheKeyComesOutEvenWithEverySlotTaken) {
    give("ItemHairpin");
    // One hairpin and kSlots - 1 markers fill the inventory. The hairpin is spent on the key, so
    // the exchange leaves the number of items as it was and the key still finds a place.
    for (int i = 0; i < Inventory::kSlots - 1; ++i) ASSERT_TRUE(Inventory::addItem("ItemMarker"));
    h.wait(0.7);
    open(6);
    select("ItemHairpin");
    tap(in(6, "key"));
    EXPECT_EQ(count("ItemKeyRoom12"), 1);
    EXPECT_FALSE(in(6, "key")->visible());
}

TEST_F(Room12Test, AFullHandLeavesTheMarkerAndThePinWhereTheyLie) {
    // The filler is a type this test does not look for, so the final sum of markers and hairpins
    // stays at zero unless one of the two was picked up.
    for (int i = 0; i < Inventory::kSlots; ++i) ASSERT_TRUE(Inventory::addItem("ItemPainting"));
    h.wait(0.7);
    open(1);
    tap(in(1, "marker"));
    EXPECT_TRUE(in(1, "marker")->visible());
    EXPECT_TRUE(inRoom("marker")->visible());
    back();
    open(3);
    tap(in(3, "pin"));
    EXPECT_TRUE(in(3, "pin")->visible());
    EXPECT_TRUE(inRoom("pin")->visible());
    EXPECT_EQ(count("ItemMarker") + count("ItemHairpin"), 0);
}

TEST_F(Room12Test, ThePaintingHangsOnlyFromTheHatchAndTheCarpetTurnsBackOnce) {
    give("ItemMarker");
    open(1);
    select("ItemMarker");
    // The marker is the wrong item for this spot: the painting stays hidden and the table stays in
    // the room's view. Only ItemPainting changes both.
    tap(in(1, "paintingBtn"));
    EXPECT_FALSE(in(1, "painting")->visible());
    EXPECT_TRUE(inRoom("table")->visible());
    give("ItemPainting");
    select("ItemPainting");
    tap(in(1, "paintingBtn"));
    EXPECT_TRUE(in(1, "painting")->visible());
    EXPECT_EQ(count("ItemPainting"), 0);
    EXPECT_FALSE(inRoom("table")->visible());
    EXPECT_TRUE(inRoom("hung")->visible());
    back();

    open(5);
    tap(in(5, "carpetBtn"));
    EXPECT_FALSE(in(5, "carpetBtn")->visible());
    EXPECT_TRUE(in(5, "carpet")->visible());
    EXPECT_TRUE(in(5, "note_uncovered")->visible());
    EXPECT_FALSE(in(5, "note_covered")->visible());
    EXPECT_TRUE(inRoom("carpet")->visible());
    EXPECT_TRUE(inRoom("note")->visible());
}

TEST_F(Room12Test, EachStrokeTakesTheMarkerInHandAndOnlyTheSixOutlineStrokesBringThePaintingDown) {
    give("ItemMarker");
    open(4);
    std::size_t m = mark();
    // With nothing or something else in hand a stroke stays undrawn.
    tap(part(1));
    give("ItemPainting");
    select("ItemPainting");
    tap(part(1));
    EXPECT_EQ(part(1)->alpha(), 0);
    EXPECT_EQ(started(m, "SFXRoom12Marker"), 0);
    // The inner border and five of the six outline strokes: nothing comes away.
    for (int k = 0; k <= 5; ++k) {
        trace(k);
        EXPECT_EQ(part(k)->alpha(), 1) << k;
        EXPECT_EQ(Inventory::getSelectedType(), "na") << k;
        EXPECT_EQ(count("ItemMarker"), 1) << k;
    }
    // Strokes 0 to 5 make six sounds; the two refused taps after the mark add none.
    EXPECT_EQ(started(m, "SFXRoom12Marker"), 6);
    // The room's view of the painting shows the strokes drawn so far.
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(inRoom("stroke" + std::to_string(k))->visible(), k <= 5) << k;
    // Two seconds is well past the one-second delay, so a fall wrongly started by five outline
    // strokes and the border would show by now.
    h.wait(2);
    EXPECT_FALSE(wall().fallPending());
    EXPECT_EQ(started(m, "SFXRoom6Open"), 0);
    EXPECT_FALSE(button(2)->visible());
    // The sixth: a second later the painting comes away.
    trace(6);
    // The two waits bracket the delay: nothing has fallen at 0.9, and by 0.9 + 0.15 = 1.05 it has.
    h.wait(0.9);
    EXPECT_FALSE(wall().fallen());
    EXPECT_TRUE(in(4, "painting")->visible());
    h.wait(0.15);
    EXPECT_TRUE(wall().fallen());
    EXPECT_EQ(started(m, "SFXRoom6Open"), 1);
    // The marker stays through all the strokes and is taken away only with the fall, when it has
    // no further use.
    EXPECT_EQ(count("ItemMarker"), 0);
    // The middle digit reads '0' at the start and changes to '5' with the fall.
    EXPECT_EQ(wall().middleDigit(), '5');
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(part(k)->visible()) << k;
    for (auto* n : {"circle", "circleBig", "safe_closed"}) EXPECT_TRUE(in(4, n)->visible()) << n;
    for (int d = 0; d < 10; ++d) EXPECT_TRUE(button(d)->visibleOnStage()) << d;
    EXPECT_FALSE(inRoom("wallPainting")->visible());
    for (int k = 0; k <= 6; ++k) EXPECT_FALSE(inRoom("stroke" + std::to_string(k))->visible()) << k;
    EXPECT_TRUE(inRoom("fallen")->visible());
    EXPECT_TRUE(inRoom("safe")->visible());
    // The painting drops away and is gone.
    h.wait(0.7);
    EXPECT_FALSE(in(4, "painting")->visible());
}

TEST_F(Room12Test, TheOutlineWithoutTheInnerBorderIsEnough) {
    give("ItemMarker");
    open(4);
    for (int k = 1; k <= 6; ++k) trace(k);
    EXPECT_EQ(part(0)->alpha(), 0);
    h.wait(1.05);
    EXPECT_TRUE(wall().fallen());
}

// A stroke traced again in the second before the painting comes away is heard
// and drawn, but the painting comes away once and each digit counts once.
TEST_F(Room12Test, AStrokeInTheLastSecondDoesNotBringThePaintingDownTwice) {
    give("ItemMarker");
    open(4);
    std::size_t m = mark();
    for (int k = 1; k <= 6; ++k) trace(k);
    // The extra strokes come halfway through the delay. The further 0.55 makes 1.05 since the
    // sixth stroke, so the fall is still on time only if they did not restart the wait.
    h.wait(0.5);
    trace(3);
    trace(0);
    // Six outline strokes and the two late ones make eight sounds.
    EXPECT_EQ(started(m, "SFXRoom12Marker"), 8);
    h.wait(0.55);
    ASSERT_TRUE(wall().fallen());
    // Another 1.5 seconds gives a second fall, had the late strokes started one, time to be heard.
    h.wait(1.5);
    EXPECT_EQ(started(m, "SFXRoom6Open"), 1);
    // Reading the entry after a single press shows a digit being added once and not twice, as it
    // would be if the buttons had been hooked up by two falls.
    press("2");
    EXPECT_EQ(wall().entry(), "2");
    press("57");
    EXPECT_EQ(wall().entry(), "257");
    press("5");
    EXPECT_TRUE(wall().unlocked());
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), 4);
}

TEST_F(Room12Test, LeavingTheRoomWhileThePaintingIsAboutToFallLetsItBe) {
    give("ItemMarker");
    open(4);
    for (int k = 1; k <= 6; ++k) trace(k);
    // The mark follows the last stroke, and the 1.5 seconds after the room change outlast the
    // pending second, so a fall that survived the change would be counted.
    std::size_t m = mark();
    ASSERT_TRUE(h.host().game->gotoRoom(13));
    h.wait(1.5);
    EXPECT_EQ(started(m, "SFXRoom6Open"), 0);
}

TEST_F(Room12Test, TheDialPointsAtEachButtonPressed) {
    bringDownThePainting();
    auto* dial = in(4, "circle");
    EXPECT_EQ(dial->rotation(), 0);  // up, at 0
    for (int d : {0, 1, 3, 5, 6, 9}) {
        press(std::to_string(d));
        // The buttons lie 36 degrees apart, so 3 wants 108 and 9 wants 324. Adding 360 before the
        // remainder brings a negative rotation into the same range: -36 becomes 324.
        double want = std::fmod(36.0 * d, 360), got = std::fmod(dial->rotation() + 360, 360);
        EXPECT_NEAR(got, want, 1) << d;
        // The looser check above compares with the ideal angle; this one demands that the dial
        // stands exactly where angleTo() puts it for that button.
        EXPECT_NEAR(dial->rotation(), wall().angleTo(*button(d)), 1e-9) << d;
    }
}

struct CodeCase {
    const char* digits;
    bool opens;
};

class Room12CodeTest : public Room12Test, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(Room12CodeTest, TheSafeOpensOnlyOn2575) {
    bringDownThePainting();
    std::size_t m = mark();
    press(GetParam().digits);
    // Each press clicks, whether or not it belongs to the right code.
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), static_cast<int>(std::string(GetParam().digits).size()));
    EXPECT_EQ(wall().unlocked(), GetParam().opens);
    // The code unlocks the safe at once, but it opens a second later, hence the separate checks of
    // unlocked() and opened().
    h.wait(1.1);
    EXPECT_EQ(wall().opened(), GetParam().opens);
    EXPECT_EQ(started(m, "SFXRoom3Safe"), GetParam().opens ? 1 : 0);
    EXPECT_EQ(in(4, "diamond")->visible(), GetParam().opens);
    for (int d = 0; d < 10; ++d) EXPECT_EQ(button(d)->visible(), !GetParam().opens) << d;
}

// The last four digits count, not groups of four: "252575" would split into 2525 and 75, yet it
// opens because it ends in 2575. "25705" fails since neither 2570 nor 5705 matches.
INSTANTIATE_TEST_SUITE_P(Codes, Room12CodeTest,
                         ::testing::Values(CodeCase{"2575", true}, CodeCase{"52575", true}, CodeCase{"25762575", true},
                                           CodeCase{"252575", true}, CodeCase{"0900", false},
                                           CodeCase{"2576", false}, CodeCase{"25705", false},
                                           CodeCase{"2070", false}),
                         [](const ::testing::TestParamInfo<CodeCase>& i) { return std::string("d") + i.param.digits; });

TEST_F(Room12Test, TheSafeOpensASecondAfterTheCodeAndNoDigitCountsAfterIt) {
    bringDownThePainting();
    std::size_t m = mark();
    press("2575");
    for (int d = 0; d < 10; ++d) EXPECT_FALSE(button(d)->visible()) << d;
    tapAt(425, 115);  // where b0 was: nothing there takes the press now
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), 4);
    // Again 0.9 and 0.15 bracket the one-second delay, during which the dial stays in sight.
    h.wait(0.9);
    EXPECT_FALSE(wall().opened());
    EXPECT_TRUE(in(4, "circle")->visible());
    h.wait(0.15);
    EXPECT_TRUE(wall().opened());
    EXPECT_FALSE(in(4, "circle")->visible());
    EXPECT_FALSE(in(4, "circleBig")->visible());
    EXPECT_TRUE(in(4, "safe_open")->visible());
    EXPECT_TRUE(inRoom("safe_open")->visible());
    EXPECT_TRUE(inRoom("diamond")->visible());
    tap(in(4, "diamond"));
    EXPECT_EQ(count("ItemDiamond"), 1);
    EXPECT_FALSE(in(4, "diamond")->visible());
    EXPECT_FALSE(inRoom("diamond")->visible());
}

TEST_F(Room12Test, BackInTheMiddleKeepsTheStrokesAndTheEntry) {
    give("ItemMarker");
    open(4);
    for (int k = 1; k <= 3; ++k) trace(k);
    back();
    open(4);
    // Leaving the closeup does not reset it: three strokes before Back and three after add up to
    // the six that are needed.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(part(k)->alpha(), 1) << k;
    for (int k = 4; k <= 6; ++k) trace(k);
    back();  // the painting comes away all the same, seen from the room
    h.wait(1.05);
    EXPECT_TRUE(wall().fallen());
    EXPECT_TRUE(inRoom("safe")->visible());
    open(4);
    press("25");
    back();
    open(4);
    // "25" was entered before Back, so these two digits complete 2575 only if the entry was kept.
    press("75");
    EXPECT_TRUE(wall().unlocked());
}

TEST_F(Room12Test, OnlyTheDiamondCutsTheGlassAndTheCutDoorIsTheWayOut) {
    std::size_t m = mark();
    tap(inRoom("door_btn"));
    give("ItemMarker");
    select("ItemMarker");
    tap(inRoom("door_btn"));
    EXPECT_TRUE(inRoom("door_btn")->visible());
    EXPECT_FALSE(inRoom("door_open")->visible());
    EXPECT_EQ(started(m, "SFXRoom12Glass"), 0);
    give("ItemDiamond");
    select("ItemDiamond");
    tap(inRoom("door_btn"));
    EXPECT_EQ(started(m, "SFXRoom12Glass"), 1);
    EXPECT_EQ(count("ItemDiamond"), 0);
    EXPECT_FALSE(inRoom("door_btn")->visible());
    EXPECT_TRUE(inRoom("door_open")->visible());
    // Cutting the glass does not end the room; that takes a second tap, on the opened door.
    EXPECT_EQ(room->state(), museum::RoomState::Play);
    tap(inRoom("door_open"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(started(m, "Success"), 1);
    EXPECT_EQ(h.host().curChapter(), 12);
    // During the zoom-out nothing in the room answers.
    std::size_t after = mark();
    tap(inRoom("closeup_btn_4"));
    EXPECT_FALSE(isOpen(4));
    EXPECT_TRUE(startsSince(after).empty());
    h.wait(1);
    // The room changes only after the zoom-out, while the chapter is already recorded as 12 right
    // after the tap.
    EXPECT_EQ(h.host().game->currentRoom, 13);
}

}  // namespace
