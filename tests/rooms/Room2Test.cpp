// Room 2: the handle opens the extinguisher case, the extinguisher breaks the
// vase, the lockpick opens the strongbox, and its three switches open the door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Closeup.h"
#include "museum/rooms/Room2.h"
#include "museum/rooms/room2/CloseupRoom2_4.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room2;

namespace {

class Room2Test : public testing_support::RoomFixture<Room2> {
protected:
    void SetUp() override { enter(2, "android"); }

    rt::Clip* switchClip(int i) { return in<rt::Clip>(4, "switch" + std::to_string(i)); }
    museum::CloseupRoom2_4& box() { return room->closeup<museum::CloseupRoom2_4>(4); }

    // The steps of a player up to the given stage.
    void takeHandle() {
        h.click(inRoom("handle"));
        h.wait(0.7);
    }
    void takeExtinguisher() {
        takeHandle();
        open(1);
        select("ItemHandle");
        h.click(in(1, "addHandleBtn"));
        h.click(in(1, "handle"));
        h.click(in(1, "extinguisher"));
        h.wait(0.7);
        back();
    }
    void takeLockpick() {
        takeExtinguisher();
        open(2);
        select("ItemExtinguisher");
        h.click(in(2, "vasebtn"));
        h.click(in(2, "lockpick"));
        h.wait(0.7);
        back();
    }
    void openLid() {
        takeLockpick();
        open(4);
        if (Inventory::getSelectedType() != "ItemLockpick") select("ItemLockpick");
        h.click(in(4, "lid"));
        ASSERT_FALSE(in(4, "lid")->visible());
    }
    void pressSwitch(int i, int times = 1) {
        for (int n = 0; n < times; ++n) h.click(switchClip(i));
    }
    int frames() { return switchClip(1)->currentFrame() * 100 + switchClip(2)->currentFrame() * 10 + switchClip(3)->currentFrame(); }
};

}  // namespace

TEST_F(Room2Test, StartsWithTheCaseClosedTheVaseWholeAndTheDoorShut) {
    EXPECT_FALSE(inRoom("vasebroken")->visible());
    EXPECT_FALSE(inRoom("opendoor")->visible());
    EXPECT_TRUE(inRoom("vase")->visible());
    EXPECT_TRUE(inRoom("extinguisher")->visible());
    EXPECT_TRUE(inRoom("extinguisherdoor")->visible());
    EXPECT_TRUE(inRoom("handle")->visible());
    EXPECT_EQ(museum::part<rt::Clip>(*room, "background")->currentFrame(), 1);
    EXPECT_EQ(room->closeups.size(), 4u);
    for (const char* name : {"handle", "dooropen", "extinguisher"}) EXPECT_FALSE(in(1, name)->visible()) << name;
    for (const char* name : {"brokenvase", "lockpick"}) EXPECT_FALSE(in(2, name)->visible()) << name;
    EXPECT_TRUE(in(4, "lid")->visible());
    EXPECT_EQ(frames(), 123);
    EXPECT_FALSE(box().done);
    // Each closeup button opens its own closeup over the room.
    for (int k = 1; k <= 4; ++k) {
        open(k);
        back();
        EXPECT_FALSE(isOpen(k));
    }
}

TEST_F(Room2Test, TheHandleIsTakenOnceAndMountsOnlyWhenSelected) {
    // The socket without the handle: nothing.
    open(1);
    auto m = mark();
    h.click(in(1, "addHandleBtn"));
    EXPECT_FALSE(in(1, "handle")->visible());
    back();

    h.click(inRoom("handle"));
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemHandle"});
    rt::Point from = flightStart("ItemHandle");
    EXPECT_DOUBLE_EQ(from.x, inRoom("handle")->x());
    EXPECT_DOUBLE_EQ(from.y, inRoom("handle")->y());
    EXPECT_FALSE(inRoom("handle")->visible());
    h.wait(0.7);

    // Held but not selected: still nothing.
    open(1);
    h.click(in(1, "addHandleBtn"));
    EXPECT_FALSE(in(1, "handle")->visible());
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"Collect"});

    select("ItemHandle");
    m = mark();
    h.click(in(1, "addHandleBtn"));
    EXPECT_TRUE(in(1, "handle")->visible());
    EXPECT_TRUE(Inventory::heldTypes().empty());
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom2Handle"});
    EXPECT_FALSE(in(1, "dooropen")->visible());  // mounting does not open the case

    // A second handle cannot be mounted over the first: the socket's free edge ignores it.
    Inventory::addItem("ItemHandle", 0, 0);
    h.wait(0.7);
    select("ItemHandle");
    m = mark();
    tapAt(560, 255);
    EXPECT_EQ(Inventory::getSelectedType(), "ItemHandle");
    EXPECT_TRUE(startsSince(m).empty());
}

TEST_F(Room2Test, AFullInventoryLeavesTheHandleOnTheFloor) {
    for (const char* t : {"ItemRock", "ItemBone", "ItemStick", "ItemCloth", "ItemRope", "ItemKnife"}) Inventory::addItem(t, 0, 0);
    h.wait(0.7);
    h.click(inRoom("handle"));
    EXPECT_TRUE(inRoom("handle")->visible());
    EXPECT_EQ(Inventory::objectOfType("ItemHandle"), nullptr);
    Inventory::_instance->removeItemOfType("ItemRock");
    h.wait(0.5);
    h.click(inRoom("handle"));
    EXPECT_FALSE(inRoom("handle")->visible());
    EXPECT_NE(Inventory::objectOfType("ItemHandle"), nullptr);
}

TEST_F(Room2Test, TheMountedHandleOpensTheCaseEveryTimeAndTheExtinguisherGoesOnce) {
    takeHandle();
    open(1);
    select("ItemHandle");
    h.click(in(1, "addHandleBtn"));

    auto m = mark();
    h.click(in(1, "handle"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom2OpenCase"});
    EXPECT_TRUE(in(1, "dooropen")->visible());
    EXPECT_TRUE(in(1, "extinguisher")->visible());
    EXPECT_FALSE(inRoom("extinguisherdoor")->visible());
    EXPECT_TRUE(inRoom("extinguisher")->visible());

    m = mark();
    h.click(in(1, "extinguisher"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"Collect"});
    rt::Point from = flightStart("ItemExtinguisher");
    EXPECT_DOUBLE_EQ(from.x, in(1, "extinguisher")->x());
    EXPECT_DOUBLE_EQ(from.y, in(1, "extinguisher")->y() + 100);
    EXPECT_FALSE(in(1, "extinguisher")->visible());
    EXPECT_FALSE(inRoom("extinguisher")->visible());
    h.wait(0.7);

    // Turning the handle again sounds again but brings no second extinguisher.
    m = mark();
    h.click(in(1, "handle"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom2OpenCase"});
    EXPECT_FALSE(in(1, "extinguisher")->visible());
    EXPECT_EQ(Inventory::heldTypes(), std::vector<std::string>{"ItemExtinguisher"});

    // The case keeps its state when it is closed and opened again.
    back();
    open(1);
    EXPECT_TRUE(in(1, "dooropen")->visible());
    EXPECT_TRUE(in(1, "handle")->visible());
}

TEST_F(Room2Test, OnlyTheExtinguisherBreaksTheVaseAndItStaysHeld) {
    takeExtinguisher();
    open(2);
    // Nothing selected, or another item: the vase stays whole.
    Inventory::addItem("ItemLockpick2", 0, 0);
    h.wait(0.7);
    for (const char* type : {"na", "ItemLockpick2"}) {
        SCOPED_TRACE(type);
        if (std::string(type) != "na") select(type);
        auto m = mark();
        h.click(in(2, "vasebtn"));
        EXPECT_TRUE(startsSince(m).empty());
        EXPECT_FALSE(in(2, "brokenvase")->visible());
        EXPECT_TRUE(inRoom("vase")->visible());
    }

    select("ItemExtinguisher");
    auto m = mark();
    h.click(in(2, "vasebtn"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom2Vase"});
    EXPECT_TRUE(in(2, "brokenvase")->visible());
    EXPECT_TRUE(in(2, "lockpick")->visible());
    EXPECT_FALSE(inRoom("vase")->visible());
    EXPECT_TRUE(inRoom("vasebroken")->visible());
    EXPECT_NE(Inventory::objectOfType("ItemExtinguisher"), nullptr);
    EXPECT_FALSE(in(2, "vasebtn")->mouseEnabled());

    // The shards take the next press on the vase: it does not break twice.
    m = mark();
    tapAt(425, 180);
    EXPECT_TRUE(startsSince(m).empty());

    h.click(in(2, "lockpick"));
    rt::Point from = flightStart("ItemLockpick");
    EXPECT_DOUBLE_EQ(from.x, in(2, "lockpick")->x());
    EXPECT_DOUBLE_EQ(from.y, in(2, "lockpick")->y() + 20);
    EXPECT_FALSE(in(2, "lockpick")->visible());
    h.wait(0.7);
    EXPECT_EQ(Inventory::heldTypes(), (std::vector<std::string>{"ItemExtinguisher", "ItemLockpick2", "ItemLockpick"}));
}

TEST_F(Room2Test, TheLidCoversTheSwitchesUntilTheLockpickOpensIt) {
    takeLockpick();
    open(4);
    rt::Point sw = switchClip(1)->localToGlobal({0, 0});
    auto m = mark();
    tapAt(sw.x, sw.y);  // on the lid, over switch I
    EXPECT_EQ(switchClip(1)->currentFrame(), 1);
    select("ItemExtinguisher");
    h.click(in(4, "lid"));
    EXPECT_TRUE(in(4, "lid")->visible());
    EXPECT_TRUE(startsSince(m).empty());

    select("ItemLockpick");
    h.click(in(4, "lid"));
    EXPECT_FALSE(in(4, "lid")->visible());
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom2Lock"});
    EXPECT_NE(Inventory::objectOfType("ItemLockpick"), nullptr);

    m = mark();
    tapAt(sw.x, sw.y);
    EXPECT_EQ(switchClip(1)->currentFrame(), 2);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"Toggle"});
}

TEST_F(Room2Test, SwitchesTurnRoundAndOnlyFourTwoOneSolvesTheBox) {
    openLid();
    struct Case {
        std::vector<int> presses;
        int frames;
    };
    // Each case starts from the switches' current frames.
    const std::vector<Case> cases = {
        {{2, 2, 2, 2}, 123},  // a full turn comes back to the start
        {{3}, 124},           // III one step on
        {{1, 1, 1}, 424},     // I at 4; III is not yet at 1
        {{2}, 434},
        {{3, 3}, 432},        // III wraps 4 -> 1 -> 2, but II is off
        {{2, 2, 2}, 422},     // II wraps 3 -> 4 -> 1 -> 2
    };
    for (const auto& c : cases) {
        for (int s : c.presses) pressSwitch(s);
        EXPECT_EQ(frames(), c.frames);
        EXPECT_FALSE(box().done);
    }
    back();  // Back in the middle keeps the switches as they are
    h.wait(1.5);
    EXPECT_FALSE(inRoom("opendoor")->visible());
    open(4);
    EXPECT_EQ(frames(), 422);

    pressSwitch(3, 3);
    EXPECT_EQ(frames(), 421);
    EXPECT_TRUE(box().done);

    // Solved: further presses neither turn nor sound.
    auto m = mark();
    pressSwitch(1);
    pressSwitch(2);
    EXPECT_EQ(frames(), 421);
    EXPECT_TRUE(startsSince(m).empty());

    // The box closes its view by itself a second later.
    h.wait(0.9);
    EXPECT_TRUE(isOpen(4));
    EXPECT_FALSE(inRoom("opendoor")->visible());
    h.wait(0.2);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"OpenDoor"});
    EXPECT_FALSE(isOpen(4));
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_TRUE(inRoom("opendoor")->visible());
    EXPECT_EQ(museum::part<rt::Clip>(*room, "background")->currentFrame(), 2);
    h.wait(2);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"OpenDoor"});  // the timer ran once
}

TEST_F(Room2Test, BackBeforeTheBoxClosesItselfShowsTheDoorAtOnce) {
    openLid();
    pressSwitch(1, 3);
    pressSwitch(3, 2);
    ASSERT_TRUE(box().done);
    back();
    EXPECT_TRUE(inRoom("opendoor")->visible());
    EXPECT_EQ(museum::part<rt::Clip>(*room, "background")->currentFrame(), 2);
    // A closeup opened meanwhile is closed when the timer fires.
    open(3);
    auto m = mark();
    h.wait(1.1);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"OpenDoor"});
    EXPECT_FALSE(isOpen(3));
    EXPECT_TRUE(inRoom("opendoor")->visible());
}

TEST_F(Room2Test, TheOpenDoorCompletesTheRoomOnceAndLeadsToRoomThree) {
    openLid();
    pressSwitch(1, 3);
    pressSwitch(3, 2);
    h.wait(1.1);
    ASSERT_TRUE(inRoom("opendoor")->visible());

    auto m = mark();
    h.click(inRoom("opendoor"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(h.host().curChapter(), 2);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"Success"});

    // A completed room ignores every press, the door's included.
    m = mark();
    tapAt(480, 290);
    tapAt(650, 370);
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_EQ(room->backButton(), nullptr);
    h.wait(1);
    EXPECT_EQ(h.host().game->currentRoom, 3);
}
