// Room 10: the things to gather and put together, the rune wall's memory game
// (its chains, the presses that do not count, a slip, a closed closeup, the
// win), the torch, the two sconces, and the leather, the vent and the door.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "museum/rooms/Room10.h"
#include "museum/rooms/room10/CloseupRoom10_3.h"
#include "museum/ui/Inventory.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom10_3;
using museum::Inventory;
using museum::Room10;

namespace {

// Plays room 10 through presses on its objects and then reads what they changed: visibility,
// alpha, held items and started sounds. The helpers bring the room to a stage and build on one
// another: placeGem starts the rune game, waitForChain lets the shown chain end, repeatChain
// clicks it back, and the next round needs waitForChain again. lightSconces stands apart, as it
// lights the fire by calling the room, so the alcove can be tested without winning at the wall.
class Room10Test : public testing_support::RoomFixture<Room10> {
protected:
    void SetUp() override {
        enter(10);
        ASSERT_EQ(room->closeups.size(), 5u);
        // The narrator lies over the room and would take the presses meant for it.
        intro()->setVisible(false);
    }

    CloseupRoom10_3& wall() const { return room->closeup<CloseupRoom10_3>(3); }
    rt::DisplayObject* rune(int n) const { return in(3, "g" + std::to_string(n)); }
    // The gem set in the rune wall; closeup 3 is left open.
    void placeGem() {
        give("ItemGem");
        open(3);
        select("ItemGem");
        h.click(in(3, "gem_btn"));
        ASSERT_TRUE(in(3, "gemPlaced")->visible());
    }
    // Waits out the chain being shown: the runes take clicks from then on.
    void waitForChain() {
        // The chain takes one kStep for each of its curLevel runes, so level 3 needs three steps;
        // the extra 0.1 s carries the clock past the last one. Called later in the round, it
        // merely waits longer than it must.
        h.wait(CloseupRoom10_3::kStep * wall().curLevel + 0.1);
        ASSERT_TRUE(wall().gameActive);
    }
    // Repeats this round's chain, each rune after the pause its predecessor needs.
    void repeatChain() {
        // Works on a copy because the wall takes a rightly clicked rune off tarChain: a chain 3, 1
        // is just 1 after the first click and empty after the second.
        std::vector<int> chain(wall().tarChain.begin(), wall().tarChain.end());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // A right click switches the wall off for one kStep, and a click within that time is
            // ignored. The first rune needs no pause, since the caller has already waited for the
            // chain to end.
            if (i) h.wait(CloseupRoom10_3::kStep + 0.1);
            h.click(rune(chain[i]));
        }
        EXPECT_TRUE(wall().tarChain.empty());
    }
    // Gives the lowest rune that is not next in the chain: 2 when the next one is 1, otherwise 1.
    // The chain must not be empty, since front() would then be undefined.
    int wrongRune() const {
        for (int n = 1; n <= 5; ++n)
            if (n != wall().tarChain.front()) return n;
        return 0;
    }
    // Both sconces lit with the torch flame; the alcove's closeup can be opened.
    void lightSconces() {
        // Lit directly, without the rune game. The torch then takes the flame from the fire and
        // becomes ItemTorchFlame, which lighting the second sconce uses up, so a test that needs
        // it later must give it again.
        room->lightFire();
        give("ItemTorch");
        select("ItemTorch");
        tap(inRoom("fire"));
        select("ItemTorchFlame");
        tap(inRoom("flame1"));
        tap(inRoom("flame2"));
        ASSERT_TRUE(inRoom("closeup_btn_5")->visible());
    }
};

TEST_F(Room10Test, StartsDarkWithTheFireOutAndTheRunesAsleep) {
    EXPECT_FALSE(inRoom("fire")->visible());
    EXPECT_FALSE(inRoom("closeup_btn_5")->visible());
    EXPECT_TRUE(inRoom("hider")->visibleOnStage());
    // The hider is on show but takes no presses itself, which is why the sconces can be lit while
    // it is still up.
    EXPECT_FALSE(inRoom("hider")->mouseEnabled());
    // An unlit sconce is visible with alpha 0 rather than hidden, so it can still be pressed to
    // light it.
    EXPECT_EQ(inRoom("flame1")->alpha(), 0);
    EXPECT_EQ(inRoom("flame2")->alpha(), 0);
    EXPECT_TRUE(inRoom("flame1")->visible());
    for (auto* n : {"gem", "boneNew", "stick", "rock", "cutting_tool", "leather", "vent", "cloth", "ropes"})
        EXPECT_TRUE(inRoom(n)->visibleOnStage()) << n;
    EXPECT_FALSE(inRoom("gem_socketed")->visible());
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(rune(n)->alpha(), 0) << n;
    EXPECT_FALSE(in(3, "gemPlaced")->visible());
    EXPECT_FALSE(in(5, "ventBtn")->visible());
    EXPECT_FALSE(in(5, "door_btn")->visible());
    EXPECT_FALSE(wall().gameActive);
}

// One thing to pick up: object is looked up in the given closeup, or in the room for 0, while
// farView is looked up in the room. The names may differ: the closeup's bone goes with the room's
// boneNew.
struct Pick {
    int closeup;  // 0: the room
    const char* object;
    const char* item;
    const char* farView;  // the room's picture that goes with it
};

class Room10PickTest : public Room10Test, public ::testing::WithParamInterface<Pick> {};

TEST_P(Room10PickTest, EachThingIsTakenOnceAndItsFarViewGoes) {
    const Pick& p = GetParam();
    if (p.closeup) open(p.closeup);
    auto* o = p.closeup ? in(p.closeup, p.object) : inRoom(p.object);
    rt::Point from = o->localToGlobal({0, 0});
    if (p.closeup)
        h.click(o);
    else
        tap(o);
    EXPECT_EQ(count(p.item), 1);
    EXPECT_FALSE(o->visible());
    EXPECT_FALSE(inRoom(p.farView)->visible());
    rt::Point flight = flightStart(p.item);
    EXPECT_NEAR(flight.x, from.x, 1);
    EXPECT_NEAR(flight.y, from.y, 1);
    h.wait(0.7);
    if (p.closeup)
        h.click(o);
    else
        tap(o);
    EXPECT_EQ(count(p.item), 1);
}

INSTANTIATE_TEST_SUITE_P(Things, Room10PickTest,
                         ::testing::Values(Pick{1, "gem", "ItemGem", "gem"}, Pick{1, "bone", "ItemBone", "boneNew"},
                                           Pick{2, "stick", "ItemStick", "stick"}, Pick{2, "rock", "ItemRock", "rock"},
                                           Pick{4, "tool", "ItemTool", "cutting_tool"},
                                           Pick{0, "cloth_btn", "ItemCloth", "cloth"}),
                         [](const auto& i) { return std::string(i.param.object); });

TEST_F(Room10Test, WithEverySlotTakenTheClothStaysWhereItLies) {
    // Six different items fill the six slots, so the cloth would be a seventh; a refused pick-up
    // must leave both the picture and its button in place.
    for (auto* t : {"ItemGem", "ItemBone", "ItemStick", "ItemRock", "ItemTool", "ItemBoneTool"}) give(t);
    tap(inRoom("cloth_btn"));
    EXPECT_EQ(count("ItemCloth"), 0);
    EXPECT_TRUE(inRoom("cloth")->visible());
    EXPECT_TRUE(inRoom("cloth_btn")->visible());
}

TEST_F(Room10Test, TheToolsAreMadeFromWhatLiesAbout) {
    give("ItemRock");
    give("ItemBone");
    give("ItemStick");
    give("ItemCloth");
    select("ItemRock");
    tap(Inventory::objectOfType("ItemBone"));
    select("ItemCloth");
    tap(Inventory::objectOfType("ItemStick"));
    // The selected item and the one it is tapped on are both used up: rock on bone leaves the bone
    // tool, cloth on stick the torch, so four items become two.
    EXPECT_EQ(Inventory::heldTypes(), (std::vector<std::string>{"ItemBoneTool", "ItemTorch"}));
}

// What each of the room's locks takes, and that anything else leaves it be.
struct WrongUse {
    int closeup;
    const char* target;
    const char* right;
};

class Room10WrongUseTest : public Room10Test, public ::testing::WithParamInterface<WrongUse> {};

TEST_P(Room10WrongUseTest, NothingButTheRightItemDoesAnything) {
    const WrongUse& w = GetParam();
    room->lightFire();
    if (w.closeup == 5) lightSconces();
    // The vent's button is hidden until the leather is cut. Cutting uses up ItemTool, and the loop
    // below gives it back so that it can be tried on the vent as a wrong item.
    if (std::string(w.target) == "ventBtn") {
        give("ItemTool");
        open(5);
        select("ItemTool");
        h.click(in(5, "leather"));
        back();
    }
    const std::vector<std::string> all = {"ItemGem", "ItemTool", "ItemBoneTool", "ItemTorch", "ItemTorchFlame"};
    for (auto& t : all)
        if (t != w.right && count(t) == 0) give(t);
    if (w.closeup) open(w.closeup);
    auto* target = w.closeup ? in(w.closeup, w.target) : inRoom(w.target);
    auto held = Inventory::heldTypes();
    std::size_t m = mark();
    for (std::string sel : {std::string(), std::string("ItemGem"), std::string("ItemTool"), std::string("ItemBoneTool"),
                            std::string("ItemTorch"), std::string("ItemTorchFlame")}) {
        if (sel == w.right || (!sel.empty() && count(sel) == 0)) continue;
        // The empty entry means a press with nothing selected. Tapping the selected item deselects
        // it, and "na" is what getSelectedType returns when there is none.
        if (sel.empty()) {
            if (Inventory::getSelectedType() != "na") tap(Inventory::objectOfType(Inventory::getSelectedType()));
        } else {
            select(sel);
        }
        if (w.closeup)
            h.click(target);
        else
            tap(target);
    }
    EXPECT_EQ(Inventory::heldTypes(), held);
    EXPECT_TRUE(startsSince(m).empty()) << startsSince(m).front();
    EXPECT_TRUE(target->visible());
    EXPECT_FALSE(in(3, "gemPlaced")->visible());
    // For closeup 5 the sconces were lit during the setup, so alpha 1 is right there; in the other
    // cases flame1 must still be dark, even when it was the target.
    EXPECT_EQ(inRoom("flame1")->alpha(), w.closeup == 5 ? 1 : 0);
    EXPECT_FALSE(in(5, "door_btn")->visible());
}

INSTANTIATE_TEST_SUITE_P(Locks, Room10WrongUseTest,
                         ::testing::Values(WrongUse{0, "fire", "ItemTorch"}, WrongUse{0, "flame1", "ItemTorchFlame"},
                                           WrongUse{0, "flame2", "ItemTorchFlame"}, WrongUse{3, "gem_btn", "ItemGem"},
                                           WrongUse{5, "leather", "ItemTool"}, WrongUse{5, "ventBtn", "ItemBoneTool"}),
                         [](const auto& i) { return std::string(i.param.target); });

TEST_F(Room10Test, TheFireLightsTheTorchEvenWithAFullPanel) {
    room->lightFire();
    // With the torch as the sixth item no slot is free, so the flame has to take the place the
    // torch gives up.
    for (auto* t : {"ItemGem", "ItemBone", "ItemStick", "ItemRock", "ItemTool", "ItemTorch"}) give(t);
    select("ItemTorch");
    std::size_t m = mark();
    tap(inRoom("fire"));
    EXPECT_EQ(count("ItemTorch"), 0);
    EXPECT_EQ(count("ItemTorchFlame"), 1);
    EXPECT_EQ(started(m, "SFXRoom10Fire"), 1);
    EXPECT_TRUE(inRoom("fire")->visible());
    rt::Point fire = inRoom("fire")->localToGlobal({0, 0});
    rt::Point flight = flightStart("ItemTorchFlame");
    EXPECT_NEAR(flight.x, fire.x, 1);
    EXPECT_NEAR(flight.y, fire.y, 1);
}

class Room10SconceTest : public Room10Test, public ::testing::WithParamInterface<bool> {};

TEST_P(Room10SconceTest, OneSconceKeepsTheTorchBothOpenTheAlcoveInEitherOrder) {
    const char* first = GetParam() ? "flame1" : "flame2";
    const char* second = GetParam() ? "flame2" : "flame1";
    give("ItemTorchFlame");
    select("ItemTorchFlame");
    std::size_t m = mark();
    tap(inRoom(first));
    EXPECT_EQ(inRoom(first)->alpha(), 1);
    EXPECT_EQ(count("ItemTorchFlame"), 1);
    EXPECT_TRUE(inRoom("hider")->visible());
    EXPECT_FALSE(inRoom("closeup_btn_5")->visible());
    tap(inRoom(first));  // lit already
    EXPECT_EQ(started(m, "SFXRoom10Fire"), 1);
    tap(inRoom(second));
    EXPECT_EQ(started(m, "SFXRoom10Fire"), 2);
    EXPECT_EQ(inRoom(second)->alpha(), 1);
    EXPECT_EQ(count("ItemTorchFlame"), 0);
    EXPECT_FALSE(inRoom("hider")->visible());
    open(5);
}

INSTANTIATE_TEST_SUITE_P(Orders, Room10SconceTest, ::testing::Bool());

TEST_F(Room10Test, RoundsDrawFreshChainsOfTwoToFiveDifferentRunesAndTheWinLightsTheFire) {
    placeGem();
    for (int level = 2; level <= 5; ++level) {
        // The chain is shown one rune each 1.5 s, each with the rune sound.
        std::size_t m = mark();
        // Puts the checks about 0.6 s into a rune's 1.5 s, well away from the changes. From level
        // 3 on, the first 0.05 s of this wait still belongs to the pause before the round, so the
        // check falls at about 0.55 s.
        h.wait(0.6);
        ASSERT_EQ(wall().curLevel, level);
        std::vector<int> chain(wall().tarChain.begin(), wall().tarChain.end());
        ASSERT_EQ(chain.size(), static_cast<std::size_t>(level));
        EXPECT_EQ(std::set<int>(chain.begin(), chain.end()).size(), chain.size()) << "a rune twice in one chain";
        for (int i = 0; i < level; ++i) {
            if (i) h.wait(1.5);
            // Exactly one rune glows at a time, and the waits of 1.5 s keep the check at the same
            // place in each step: 0.6, 2.1, 3.6 s and so on.
            for (int n = 1; n <= 5; ++n) EXPECT_EQ(rune(n)->alpha() > 0.9, n == chain[i]) << "step " << i << " rune " << n;
        }
        EXPECT_EQ(started(m, "SFXRoom10Runes"), level);
        EXPECT_DOUBLE_EQ(h.startVolume("SFXRoom10Runes"), 4);  // level 2, which the sound bank applies twice
        h.wait(1.6);
        ASSERT_TRUE(wall().gameActive);
        repeatChain();
        if (level < 5) {
            h.wait(CloseupRoom10_3::kRoundPause - 0.05);  // the next round begins in the loop's first wait
            // curChain collects the runes clicked in this round, and 0.05 s before the next one it
            // still holds them all.
            EXPECT_EQ(wall().curChain.size(), static_cast<std::size_t>(level));
        }
    }
    EXPECT_FALSE(inRoom("fire")->visible());
    h.wait(1.6);  // the chain of five glows together
    for (int n = 1; n <= 5; ++n) EXPECT_GT(rune(n)->alpha(), 0) << n;
    std::size_t m = mark();
    // With the 1.6 s above this adds up to kRoundPause plus 0.1 s, so the win has just happened
    // and the fire's sound falls after the mark.
    h.wait(CloseupRoom10_3::kRoundPause - 1.5);
    EXPECT_TRUE(wall().won);
    EXPECT_TRUE(inRoom("fire")->visible());
    EXPECT_EQ(started(m, "SFXRoom10Fire"), 1);
    EXPECT_FALSE(isOpen(3));
    EXPECT_EQ(room->backButton(), nullptr);
    // Done with: the wall takes no more clicks.
    open(3);
    h.wait(2);
    m = mark();
    for (int n = 1; n <= 5; ++n) h.click(rune(n));
    h.click(in(3, "gem_btn"));
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_TRUE(in(3, "gemPlaced")->visible());
}

TEST_F(Room10Test, ClicksWhileTheChainShowsInThePauseOrOnAGlowingRuneAreNotMistakes) {
    placeGem();
    std::size_t m = mark();
    // While the chain is shown: a dark rune and the glowing one.
    h.wait(0.3);
    h.click(rune(wrongRune()));
    h.click(rune(wall().tarChain.front()));
    waitForChain();
    EXPECT_EQ(started(m, "SFXRoom10Runes"), 2);  // only the chain's own
    EXPECT_TRUE(in(3, "gemPlaced")->visible());
    int first = wall().tarChain.front();
    h.click(rune(first));
    EXPECT_FALSE(wall().gameActive);
    // In the pause after a right rune, even a wrong one is ignored; the glowing one too.
    h.wait(0.3);
    h.click(rune(wrongRune()));
    h.click(rune(first));
    EXPECT_EQ(wall().curChain, std::vector<int>{first});
    EXPECT_TRUE(in(3, "gemPlaced")->visible());
    // 0.3 s of the pause are over, so another full kStep ends 0.3 s past it.
    h.wait(CloseupRoom10_3::kStep);
    EXPECT_TRUE(wall().gameActive);
}

TEST_F(Room10Test, AWrongRuneInALaterRoundThrowsTheGemOutAndTheNextTryStartsAtTwo) {
    placeGem();
    waitForChain();
    repeatChain();
    h.wait(CloseupRoom10_3::kRoundPause + 0.05);
    ASSERT_EQ(wall().curLevel, 3);
    waitForChain();
    h.click(rune(wall().tarChain.front()));  // right
    h.wait(CloseupRoom10_3::kStep + 0.1);
    std::size_t m = mark();
    // The slip comes on the second rune of three, after a right one, so a half-done chain has to
    // be dropped as well.
    h.click(rune(wrongRune()));
    EXPECT_FALSE(wall().gameActive);
    EXPECT_FALSE(in(3, "gemPlaced")->visible());
    EXPECT_TRUE(in(3, "gem_btn")->visible());
    EXPECT_FALSE(inRoom("gem_socketed")->visible());
    EXPECT_EQ(count("ItemGem"), 1);
    EXPECT_EQ(started(m, "SFXRoom10Runes"), 0);
    rt::Point flight = flightStart("ItemGem");
    EXPECT_NEAR(flight.x, 400, 1);
    EXPECT_NEAR(flight.y, 230, 1);
    // Nothing more happens on the wall until the gem is back.
    h.wait(6);
    EXPECT_FALSE(wall().gameActive);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(rune(n)->alpha(), 0);
    h.wait(0.7);
    select("ItemGem");
    h.click(in(3, "gem_btn"));
    EXPECT_EQ(wall().curLevel, 2);
    EXPECT_EQ(wall().tarChain.size(), 2u);
}

TEST_F(Room10Test, ARoundRunsOnWithTheCloseupShutAndTheWinClosesWhateverIsOpen) {
    placeGem();
    for (int level = 2; level <= 5; ++level) {
        waitForChain();
        repeatChain();
        back();  // the wall goes on by itself meanwhile
        if (level < 5) {
            h.wait(CloseupRoom10_3::kRoundPause + 0.05);
            EXPECT_EQ(wall().curLevel, level + 1);
            open(3);
        }
    }
    // A different closeup is open when the win comes, and the win must close that one too.
    open(1);
    h.wait(CloseupRoom10_3::kRoundPause + 0.1);
    EXPECT_TRUE(wall().won);
    EXPECT_FALSE(isOpen(1));
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_TRUE(inRoom("fire")->visible());
}

TEST_F(Room10Test, TheWallsTimersEndWithTheRoom) {
    placeGem();
    h.host().gotoGame();  // a new game: this room is taken down mid-chain
    EXPECT_EQ(Room10::_instance, nullptr);
    std::size_t m = mark();
    // A chain of two at 1.5 s a rune lasts 3 s, so 4 s would let a surviving timer be heard.
    h.wait(4);
    EXPECT_EQ(started(m, "SFXRoom10Runes"), 0);
}

TEST_F(Room10Test, TheLeatherThenTheVentThenTheDoorAndNothingCountsAfter) {
    lightSconces();
    give("ItemTool");
    give("ItemBoneTool");
    open(5);
    // The bone tool does nothing to the leather, and the vent is not reachable under it.
    select("ItemBoneTool");
    h.click(in(5, "leather"));
    EXPECT_TRUE(in(5, "leather")->visible());
    std::size_t m = mark();
    select("ItemTool");
    h.click(in(5, "leather"));
    EXPECT_EQ(started(m, "SFXRoom9Wires"), 1);
    EXPECT_FALSE(in(5, "leather")->visible());
    EXPECT_FALSE(inRoom("leather")->visible());
    EXPECT_TRUE(in(5, "ventBtn")->visible());
    EXPECT_EQ(count("ItemTool"), 0);
    select("ItemBoneTool");
    h.click(in(5, "ventBtn"));
    EXPECT_EQ(started(m, "SFXRoom10Vent"), 1);
    EXPECT_FALSE(in(5, "vent")->visible());
    EXPECT_FALSE(inRoom("vent")->visible());
    EXPECT_EQ(count("ItemBoneTool"), 0);
    // The door's button appears only after leather and vent are gone, in that order; the ASSERT
    // stops the test because the exit cannot be pressed without it.
    ASSERT_TRUE(in(5, "door_btn")->visible());
    h.click(in(5, "door_btn"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_FALSE(isOpen(5));
    EXPECT_EQ(started(m, "Success"), 1);
    EXPECT_EQ(h.host().curChapter(), 10);
    // During the zoom-out presses in the room do nothing.
    rt::Point cloth = inRoom("cloth_btn")->localToGlobal({0, 0});
    tapAt(cloth.x, cloth.y);
    tap(inRoom("closeup_btn_1"));
    EXPECT_EQ(count("ItemCloth"), 0);
    EXPECT_FALSE(isOpen(1));
}

}  // namespace
