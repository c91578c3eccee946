// Room 15: the flame in front of the lever, the sword, the crack above the
// weight, the anvil that keeps the weight up, the lever and its chain, the
// gate and the grate over the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/rooms/Room15.h"
#include "museum/ui/Inventory.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room15;

namespace {

// Plays room 15 by clicks and checks that the room and its closeups show the same state. Two
// chains of steps lead to the exit: closeup 4 raises the weight and with it the gate, and closeup
// 1, reachable once the flame is out, holds the lever that lifts the grate. The helpers run those
// steps in the order the room demands, and placeTheAnvil() relies on raiseTheWeight() having run
// before it. Both the weight and the lever depend on a chain, so the tests also take it off again
// and watch what falls back.
class Room15Test : public testing_support::RoomFixture<Room15> {
protected:
    void SetUp() override {
        enter(15);
        ASSERT_EQ(room->closeups.size(), 5u);
        intro()->setVisible(false);
    }

    bool shown(const char* name) const { return inRoom(name)->visible(); }
    // Closeup k open, the item selected, one click on the closeup's object.
    void useOn(int k, const std::string& type, const char* name) {
        select(type);
        h.click(in(k, name));
    }
    // Uses up the bucket of water and uncovers the button of closeup 1, so it has to run before a
    // test opens the lever.
    void putOutTheFlame() {
        give("ItemBucketWater");
        select("ItemBucketWater");
        tap(inRoom("flame"));
        ASSERT_TRUE(shown("closeup_btn_1"));
    }
    // Closeup 4: the sword in, driven home and the chain hung on it.
    void raiseTheWeight() {
        give("ItemSword");
        give("ItemHammerRoom15");
        give("ItemChain");
        open(4);
        // Each step creates the target of the next: the crack takes the sword, the loose sword
        // takes the hammer, and the driven swordIn takes the chain. Another order would click on
        // something not there yet.
        useOn(4, "ItemSword", "crack");
        useOn(4, "ItemHammerRoom15", "sword");
        useOn(4, "ItemChain", "swordIn");
        ASSERT_TRUE(in(4, "chain")->visible());
        back();
    }
    // The weight must be up already; while it sits on its tile, anvilBtn refuses the anvil and the
    // ASSERT below fails.
    void placeTheAnvil() {
        give("ItemAnvil");
        open(5);
        useOn(5, "ItemAnvil", "anvilBtn");
        ASSERT_TRUE(shown("anvilPlaced"));
        back();
    }
};

TEST_F(Room15Test, StartsWithTheFlameBurningAndTheExitShut) {
    for (auto* n : {"closeup_btn_1", "tileReleased", "swordWall", "chainPlaced", "weightUp", "anvilPlaced", "leverB",
                    "leverChain"})
        EXPECT_FALSE(shown(n)) << n;
    // Checked with visibleOnStage(), while the hidden objects above are checked by their visible()
    // flag.
    for (auto* n : {"flame", "sword", "grate", "gate", "wTile", "leverA", "anvil", "hammer", "chain", "bucket"})
        EXPECT_TRUE(inRoom(n)->visibleOnStage()) << n;
    for (auto* n : {"chain", "leverB"}) EXPECT_FALSE(in(1, n)->visible()) << n;
    for (auto* n : {"sword", "swordIn", "chain"}) EXPECT_FALSE(in(4, n)->visible()) << n;
    for (auto* n : {"wTileComplete", "tileReleased", "anvilPlaced"}) EXPECT_FALSE(in(5, n)->visible()) << n;
}

TEST_F(Room15Test, OnlyTheBucketOfWaterPutsOutTheFlame) {
    give("ItemBucket");
    // Set before the failed tries, so the single fire sound counted later belongs to the bucket of
    // water alone.
    std::size_t m = mark();
    tap(inRoom("flame"));
    select("ItemBucket");
    tap(inRoom("flame"));
    EXPECT_TRUE(shown("flame"));
    EXPECT_FALSE(shown("closeup_btn_1"));
    EXPECT_EQ(started(m, "SFXRoom15Fire"), 0);
    putOutTheFlame();
    EXPECT_EQ(started(m, "SFXRoom15Fire"), 1);
    EXPECT_FALSE(shown("flame"));
    EXPECT_EQ(count("ItemBucketWater"), 0);
    // This is the empty bucket from the start of the test. Putting out the flame gives none back,
    // or the count would be 2.
    EXPECT_EQ(count("ItemBucket"), 1);
}

TEST_F(Room15Test, TheSwordComesOffItsPlaqueOnceAndStaysWithAFullHand) {
    // Six anvils fill the hand, so the first tap must leave the sword on the wall.
    for (int i = 0; i < 6; ++i) give("ItemAnvil");
    tap(inRoom("sword"));
    EXPECT_TRUE(shown("sword"));
    Inventory::_instance->removeItemOfType("ItemAnvil");
    std::size_t m = mark();
    tap(inRoom("sword"));
    EXPECT_FALSE(shown("sword"));
    EXPECT_EQ(count("ItemSword"), 1);
    EXPECT_EQ(started(m, "SFXRoom15RemoveSword"), 1);
}

TEST_F(Room15Test, EachWaterSourceFillsTheBucketOnce) {
    give("ItemBucket");
    open(3);
    h.click(in(3, "water"));  // empty hand
    EXPECT_EQ(count("ItemBucket"), 1);
    std::size_t m = mark();
    useOn(3, "ItemBucket", "water");
    EXPECT_EQ(count("ItemBucketWater"), 1);
    EXPECT_EQ(count("ItemBucket"), 0);
    // A second bucket is needed as the first became the water. It stays empty, because this source
    // has already been used.
    give("ItemBucket");
    useOn(3, "ItemBucket", "water");
    EXPECT_EQ(count("ItemBucket"), 1);
    EXPECT_EQ(started(m, "SFXRoom15Water"), 1);
    back();
    open(5);
    // The bucket refused in closeup 3 is filled here, so the two sources keep separate track of
    // being used.
    useOn(5, "ItemBucket", "waterBtn");
    EXPECT_EQ(count("ItemBucketWater"), 2);
    give("ItemBucket");
    useOn(5, "ItemBucket", "waterBtn");
    EXPECT_EQ(count("ItemBucket"), 1);
    EXPECT_EQ(started(m, "SFXRoom15Water"), 2);
}

TEST_F(Room15Test, TheAnvilAndTheChainAreTakenFromEitherSideOfTheCorner) {
    open(3);
    h.click(in(3, "anvil"));
    h.click(in(3, "hammer"));
    back();
    open(5);
    h.click(in(5, "chain"));
    // Things taken in one closeup must vanish from the room and from the other closeup too, or
    // they could be taken twice.
    for (auto* n : {"anvil", "hammer", "chain"}) EXPECT_FALSE(shown(n)) << n;
    EXPECT_FALSE(in(5, "anvil")->visible());
    EXPECT_FALSE(in(3, "chain")->visible());
    // The exact list also fixes the order, which is the order of taking.
    EXPECT_EQ(Inventory::heldTypes(), (std::vector<std::string>{"ItemAnvil", "ItemHammerRoom15", "ItemChain"}));
}

TEST_F(Room15Test, ASwordLeftLooseInTheCrackComesBackOnBack) {
    give("ItemSword");
    open(4);
    h.click(in(4, "swordIn"));
    useOn(4, "ItemSword", "crack");
    ASSERT_TRUE(in(4, "sword")->visible());
    EXPECT_EQ(count("ItemSword"), 0);
    std::size_t m = mark();
    // Back returns a sword that was not hammered in, so it cannot be left behind loose in the
    // crack. The room's swordWall stays hidden throughout.
    back();
    EXPECT_EQ(started(m, "SFXRoom15RemoveSword"), 1);
    EXPECT_EQ(count("ItemSword"), 1);
    EXPECT_FALSE(in(4, "sword")->visible());
    EXPECT_FALSE(shown("swordWall"));
    // It goes in again on the next visit, and Back elsewhere takes nothing.
    h.wait(0.7);
    open(4);
    useOn(4, "ItemSword", "crack");
    EXPECT_TRUE(in(4, "sword")->visible());
    back();
    open(2);
    // Marked again after the sword came back a second time, so that sound is left out of the
    // count.
    m = mark();
    back();
    EXPECT_EQ(started(m, "SFXRoom15RemoveSword"), 0);
}

TEST_F(Room15Test, TheChainOnTheDrivenSwordLiftsTheWeightAndOpensTheGate) {
    give("ItemChain");
    open(4);
    h.click(in(4, "swordIn"));  // no sword yet: nothing to hang it on
    EXPECT_EQ(count("ItemChain"), 1);
    back();
    std::size_t m = mark();
    raiseTheWeight();
    // Two sword sounds: one for putting it in the crack, one for the hammer.
    EXPECT_EQ(started(m, "SFXRoom15Sword"), 2);
    EXPECT_EQ(started(m, "SFXRoom15Chain"), 1);
    // raiseTheWeight() ends with Back, which leaves a driven sword where it is.
    EXPECT_EQ(started(m, "SFXRoom15RemoveSword"), 0);
    for (auto* n : {"swordWall", "chainPlaced", "weightUp", "tileReleased"}) EXPECT_TRUE(shown(n)) << n;
    for (auto* n : {"wTile", "gate"}) EXPECT_FALSE(shown(n)) << n;
    EXPECT_FALSE(in(5, "wTile")->visible());
    EXPECT_TRUE(in(5, "tileReleased")->visible());
    // Two chains were given, one at the top of this test and one by the helper, so an empty hand
    // means that hanging one up removed both.
    EXPECT_TRUE(Inventory::heldTypes().empty());
}

TEST_F(Room15Test, TakingTheChainBackBeforeTheAnvilDropsTheWeight) {
    give("ItemAnvil");
    open(5);
    useOn(5, "ItemAnvil", "anvilBtn");  // the weight still sits on its tile
    EXPECT_EQ(count("ItemAnvil"), 1);
    EXPECT_TRUE(in(5, "anvilBtn")->visible());
    back();
    raiseTheWeight();
    open(4);
    // The mark comes after the chain was hung, so the one sound counted is that of taking it off.
    std::size_t m = mark();
    h.click(in(4, "chain"));
    EXPECT_EQ(started(m, "SFXRoom15Chain"), 1);
    EXPECT_EQ(count("ItemChain"), 1);
    back();
    for (auto* n : {"wTile", "gate"}) EXPECT_TRUE(shown(n)) << n;
    for (auto* n : {"tileReleased", "weightUp", "chainPlaced"}) EXPECT_FALSE(shown(n)) << n;
    EXPECT_TRUE(in(5, "wTile")->visible());
    EXPECT_FALSE(in(5, "tileReleased")->visible());
    // The chain goes up again.
    open(4);
    // The sword is still driven in, so the chain alone lifts the weight again.
    useOn(4, "ItemChain", "swordIn");
    EXPECT_FALSE(shown("gate"));
}

TEST_F(Room15Test, TheAnvilKeepsTheWeightUpAndTheCrackIsDoneAfter) {
    raiseTheWeight();
    std::size_t m = mark();
    placeTheAnvil();
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 1);
    EXPECT_FALSE(in(5, "anvilBtn")->visible());
    // A full hand leaves the chain on the sword.
    for (int i = 0; i < 6; ++i) give("ItemSword");
    open(4);
    h.click(in(4, "chain"));
    EXPECT_TRUE(in(4, "chain")->visible());
    EXPECT_TRUE(shown("chainPlaced"));
    Inventory::_instance->removeItemOfType("ItemSword");
    h.click(in(4, "chain"));
    EXPECT_EQ(count("ItemChain"), 1);
    back();
    EXPECT_FALSE(shown("chainPlaced"));
    // Without the anvil, taking the chain would have shut the gate again. Here the weight stays up
    // and stands at its rest position.
    EXPECT_FALSE(shown("gate"));
    EXPECT_TRUE(shown("weightUp"));
    EXPECT_EQ(inRoom("weightUp")->x(), Room15::kRestX);
    EXPECT_EQ(inRoom("weightUp")->y(), Room15::kRestY);
    EXPECT_TRUE(in(5, "wTileComplete")->visible());
    // Nothing in the crack reacts any more.
    open(4);
    m = mark();
    // The sword is still in the crack, but with the anvil in place the chain is refused and stays
    // in hand.
    useOn(4, "ItemChain", "swordIn");
    EXPECT_EQ(count("ItemChain"), 1);
    EXPECT_FALSE(in(4, "chain")->visible());
    EXPECT_EQ(started(m, "SFXRoom15Chain"), 0);
}

TEST_F(Room15Test, TheLeverSpringsBackUnlessChainedAndTheChainHoldsTheGrate) {
    putOutTheFlame();
    open(1);
    std::size_t m = mark();
    h.click(in(1, "leverA"));
    EXPECT_TRUE(in(1, "leverB")->visible());
    EXPECT_TRUE(shown("leverB"));
    EXPECT_FALSE(shown("leverA"));
    h.click(in(1, "leverB"));  // no chain: nothing
    back();
    // Two lever sounds: the pull, and the spring back when the closeup is left without a chain.
    EXPECT_EQ(started(m, "SFXRoom15Lever"), 2);
    EXPECT_TRUE(shown("grate"));
    EXPECT_TRUE(shown("leverA"));
    EXPECT_FALSE(in(1, "leverB")->visible());

    give("ItemChain");
    open(1);
    h.click(in(1, "leverA"));
    // Taken after the pull, so the exact list below holds just the chain and the grate's sound,
    // and the later count of 0 shows that the lever did not spring back.
    m = mark();
    useOn(1, "ItemChain", "leverB");
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom15Chain", "SFXRoom3Vent"}));
    EXPECT_TRUE(in(1, "chain")->visible());
    EXPECT_TRUE(shown("grate"));  // the grate goes up once the lever is left
    back();
    EXPECT_FALSE(shown("grate"));
    EXPECT_TRUE(shown("leverB"));
    EXPECT_TRUE(shown("leverChain"));
    EXPECT_EQ(started(m, "SFXRoom15Lever"), 0);

    // Taking the chain off lets the lever spring back, and the grate drops.
    open(1);
    h.click(in(1, "chain"));
    // Taking the chain off returns it to the hand; the lever and the grate are checked after Back,
    // which is when an unchained lever springs back.
    EXPECT_EQ(count("ItemChain"), 1);
    back();
    EXPECT_TRUE(shown("grate"));
    EXPECT_TRUE(shown("leverA"));
    EXPECT_FALSE(shown("leverChain"));
}

TEST_F(Room15Test, TheDoorOpensOnlyWithBothTheGateAndTheGrateUpAndNothingCountsAfter) {
    rt::DisplayObject* door = inRoom("door_btn");
    auto pressDoor = [&] {
        // Grate and gate lie over the door and would catch the tap. They are switched back on
        // afterwards so that the rest of the test meets them as usual.
        for (auto* n : {"grate", "gate"}) inRoom(n)->setMouseEnabled(false);  // press the door itself
        tap(door);
        for (auto* n : {"grate", "gate"}) inRoom(n)->setMouseEnabled(true);
    };
    std::size_t m = mark();
    // Both barriers are down for this press, and just the grate for the next one, so the gate
    // alone is shown not to be enough.
    pressDoor();
    raiseTheWeight();
    pressDoor();  // the grate is still down
    EXPECT_EQ(started(m, "Success"), 0);
    putOutTheFlame();
    // The chain from raiseTheWeight() still hangs on the sword, so the lever needs one of its own.
    give("ItemChain");
    open(1);
    h.click(in(1, "leverA"));
    useOn(1, "ItemChain", "leverB");
    back();
    ASSERT_FALSE(shown("grate"));
    ASSERT_FALSE(shown("gate"));
    // A plain tap is enough now, as both barriers are hidden.
    tap(door);
    EXPECT_EQ(started(m, "Success"), 1);
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    // Set after the win, so a second Success from the finished room would be counted.
    m = mark();
    tap(inRoom("door_btn"));
    EXPECT_EQ(started(m, "Success"), 0);
}

}  // namespace
