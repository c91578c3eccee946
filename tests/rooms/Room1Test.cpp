// Room 1: the tutorial's gates, the notes and pliers with their room copies, the
// switch code and the wire in either order, and the door.
#include <gtest/gtest.h>

#include <string>

#include "museum/rooms/Room1.h"
#include "museum/rooms/room1/CloseupRoom1_2.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room1;

namespace {

class Room1Test : public testing_support::RoomFixture<Room1> {
protected:
    void SetUp() override { enter(1); }

    // The tutorial as the narrator leads it, up to the end of its last text.
    void playTutorial() {
        h.wait(0.5);
        tapAt(118, 287);  // the welcome text: a press on the narrator goes on
        h.wait(0.5);
        open(5);
        tap(in(5, "screwdriver"));
        h.wait(0.7);
        back();
        open(2);
        select("ItemScrewdriver");
        tap(in(2, "closed"));
        tapAt(460, 80);  // the narrator's last text: a click ends the tutorial
        h.wait(2.2);
        ASSERT_FALSE(intro()->visible());
        ASSERT_TRUE(isOpen(2));
    }
    rt::Clip* switchClip(int i) { return in<rt::Clip>(2, "switch" + std::to_string(i)); }
    void setCode() {
        for (int i = 1; i <= 4; ++i)
            while (switchClip(i)->currentFrame() != museum::CloseupRoom1_2::kCode[i - 1]) tap(switchClip(i));
    }
    void cutWire() {
        give("ItemPliers");
        select("ItemPliers");
        tap(in(2, "wireBtn"));
    }
};

TEST_F(Room1Test, TheTutorialLetsOnlyTheStepItAsksFor) {
    h.wait(0.5);
    tapAt(118, 287);
    h.wait(0.5);
    // First only the statue: every other object of the room stays as it was.
    for (const char* n : {"note2", "closeup_btn_1", "closeup_btn_2", "closeup_btn_3", "closeup_btn_4"}) {
        tap(inRoom(n));
        EXPECT_EQ(room->backButton(), nullptr) << n;
        EXPECT_TRUE(inRoom("note2")->visible()) << n;
    }
    EXPECT_TRUE(Inventory::heldTypes().empty());
    open(5);
    back();  // refused until the screwdriver is taken
    EXPECT_TRUE(isOpen(5));
    tap(in(5, "screwdriver"));
    h.wait(0.7);
    back();
    // Then only the security panel.
    for (const char* n : {"note2", "closeup_btn_1", "closeup_btn_5"}) {
        tap(inRoom(n));
        EXPECT_EQ(room->backButton(), nullptr) << n;
    }
    open(2);
    back();  // refused until the cover is off
    EXPECT_TRUE(isOpen(2));
}

class Room1CodeOrderTest : public Room1Test, public ::testing::WithParamInterface<bool> {};

TEST_P(Room1CodeOrderTest, TheCodeAndTheCutWireOpenTheDoorAfterASecond) {
    playTutorial();
    const bool wireFirst = GetParam();
    if (wireFirst) cutWire();
    setCode();
    if (!wireFirst) cutWire();
    std::size_t m = mark();
    h.wait(0.9);
    EXPECT_TRUE(isOpen(2));  // the solved panel is seen for a moment
    EXPECT_FALSE(inRoom("door")->visible());
    h.wait(0.2);
    EXPECT_EQ(started(m, "OpenDoor"), 1);
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_TRUE(inRoom("door")->visible());
    EXPECT_EQ(museum::part<rt::Clip>(*room, "background")->currentFrame(), 2);
    EXPECT_EQ(count("ItemPliers"), 1);  // the pliers are kept

    m = mark();
    tap(inRoom("door"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    tap(inRoom("door"));  // the zoom-out: nothing reacts
    h.wait(0.3);
    EXPECT_EQ(started(m, "Success"), 1);
    h.wait(0.6);
    EXPECT_EQ(game().currentRoom, 2);
}
INSTANTIATE_TEST_SUITE_P(Orders, Room1CodeOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WireFirst" : "CodeFirst"; });

TEST_F(Room1Test, AWrongSettingWithTheWireCutOpensNothing) {
    playTutorial();
    cutWire();
    tap(switchClip(1));  // 2, 1, 1, 1
    std::size_t m = mark();
    h.wait(2);
    EXPECT_EQ(started(m, "OpenDoor"), 0);
    EXPECT_TRUE(isOpen(2));
    EXPECT_FALSE(room->closeup<museum::CloseupRoom1_2>(2).done);
}

TEST_F(Room1Test, NotesAndPliersTakeTheirRoomCopiesAndWaitForAFreeSlot) {
    playTutorial();
    back();
    for (int i = 0; i < Inventory::kSlots; ++i) give("ItemRock");
    open(1);
    tap(in(1, "pliers"));
    EXPECT_TRUE(in(1, "pliers")->visible());
    EXPECT_TRUE(room->pliers->visible());
    EXPECT_EQ(count("ItemPliers"), 0);

    Inventory::_instance->removeItem(0);
    rt::Point at = in(1, "pliers")->localToGlobal({0, 0});
    tap(in(1, "pliers"));
    EXPECT_FALSE(in(1, "pliers")->visible());
    EXPECT_FALSE(room->pliers->visible());
    rt::Point from = flightStart("ItemPliers");  // the flight leaves from the pliers
    EXPECT_NEAR(from.x, at.x, 1);
    EXPECT_NEAR(from.y, at.y, 1);
    h.wait(0.7);
    EXPECT_EQ(count("ItemPliers"), 1);
}

}  // namespace
