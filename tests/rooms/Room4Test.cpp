// Room 4: the rating prompt on entry, the pick-ups and their room copies, the
// clock's dragged hands and their time window, the four-pin lock, the key and
// the door, and the room ignoring everything once it is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Closeup.h"
#include "museum/rooms/Room4.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::Room4;
using museum::part;

namespace {

constexpr double kCentreX = 330, kCentreY = 260;  // the clock face's centre in closeup 4

class Room4Test : public testing_support::RoomFixture<Room4> {
protected:
    void SetUp() override {
        enter(4, "android");
        closePrompt();
    }
    // Enters a fresh room 4 and closes the rating prompt that covers it.
    void enterAgain() {
        ASSERT_TRUE(h.host().game->gotoRoom(4));
        h.wait(1);
        room = Room4::_instance;
        ASSERT_NE(room, nullptr);
        closePrompt();
    }
    void closePrompt() {
        ASSERT_TRUE(intro()->visible());
        h.click(part(*intro(), "closeBtn"));
        h.wait(2.2);
        ASSERT_FALSE(intro()->visible());
    }
    const rt::SoundEvent* lastStart(const std::string& name) const {
        const rt::SoundEvent* found = nullptr;
        for (auto& e : h.sound().events())
            if (e.kind == rt::SoundEvent::Kind::Start && e.name == name) found = &e;
        return found;
    }

    // A stage point at `deg` degrees (0 right, clockwise) and distance r from the face's centre.
    static rt::Point onFace(double deg, double r) {
        double a = deg * std::numbers::pi / 180;
        return {kCentreX + r * std::cos(a), kCentreY + r * std::sin(a)};
    }
    // Presses a hand where it lies, drags the pointer to `deg` and lets go at (upX, upY),
    // or where the drag ended when no release point is given.
    void dragHand(const std::string& hand, double deg, std::optional<rt::Point> up = std::nullopt) {
        rt::DisplayObject* o = in(4, hand);
        rt::Point grab = onFace(o->rotation(), hand == "hours" ? 90 : 150);
        h.stage().pointerDown(grab.x, grab.y);
        rt::Point to = onFace(deg, 120);
        h.stage().pointerMove((grab.x + to.x) / 2, (grab.y + to.y) / 2);
        h.stage().pointerMove(to.x, to.y);
        rt::Point rel = up.value_or(to);
        h.stage().pointerUp(rel.x, rel.y);
    }
};

TEST_F(Room4Test, EveryEntryAsksForARatingOverTheRoomAndInventory) {
    auto& game = *h.host().game;
    ASSERT_TRUE(game.gotoRoom(4));  // replaying the room asks again
    h.wait(0.1);
    EXPECT_FALSE(game.intro->visible()) << "the question comes 0.2 seconds after entry";
    h.wait(0.2);
    ASSERT_TRUE(game.intro->visible());
    EXPECT_EQ(game.intro->text(), museum::IntroScreen::kRate);
    EXPECT_EQ(game.intro->parent(), &game);
    EXPECT_EQ(game.childAt(game.numChildren() - 1), game.intro.get()) << "above the room and the panel";
    EXPECT_TRUE(part(*game.intro, "rateBtn")->visible());
    EXPECT_FALSE(part(*game.intro, "watchBtn")->visible());
    h.wait(1);
    // While it is up the room beneath does not take presses.
    tap(part(*Room4::_instance, "closeup_btn_1"));
    EXPECT_EQ(Room4::_instance->closeups[0]->parent(), nullptr);
}

struct PickUp {
    int closeup;
    const char* button;
    const char* picture;  // hidden with the button
    const char* roomCopy;
    const char* type;
};

TEST_F(Room4Test, EachPickUpGivesItsItemOnceAndHidesItsRoomCopy) {
    const PickUp cases[] = {
        {1, "hairpin_btn", "hairpin", "pin", "ItemHairpin"},
        {2, "pliers_btn", "pliers", "pliers", "ItemPliers2"},
        {2, "note_btn", "note", "cabin_note", "ItemNoteClock"},
        {3, "note", "note", "chair_note", "ItemNoteChair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(inRoom(c.roomCopy)->visible());
        open(c.closeup);
        rt::DisplayObject* btn = in(c.closeup, c.button);
        std::size_t m = mark();
        tap(btn);
        h.wait(0.7);
        tap(btn);  // the second press finds nothing there
        h.wait(0.7);
        EXPECT_EQ(count(c.type), 1);
        EXPECT_EQ(started(m, "Collect"), 1);
        EXPECT_FALSE(btn->visible());
        EXPECT_FALSE(in(c.closeup, c.picture)->visible());
        room->goBack();
        EXPECT_FALSE(inRoom(c.roomCopy)->visible());
    }
    // The hairpin and the pliers make the lockpick.
    select("ItemHairpin");
    tap(Inventory::objectOfType("ItemPliers2"));
    EXPECT_EQ(Inventory::heldTypes(), (std::vector<std::string>{"ItemLockpick2", "ItemNoteClock", "ItemNoteChair"}));
}

TEST_F(Room4Test, ADraggedHandFollowsThePointerAndTicksUntilReleasedAnywhere) {
    open(4);
    rt::DisplayObject* mins = in(4, "mins");
    std::size_t m = mark();
    rt::Point grab = onFace(mins->rotation(), 150);
    h.stage().pointerDown(grab.x, grab.y);
    const rt::SoundEvent* tick = lastStart("SFXRoom4Clock");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->loops, 9999);
    // It follows the pointer even over the inventory panel, off the closeup.
    for (double deg : {10.0, 100.0, -135.0}) {
        rt::Point p = onFace(deg, 120);
        h.stage().pointerMove(p.x, p.y);
        EXPECT_NEAR(mins->rotation(), deg, 1e-9);
    }
    h.stage().pointerMove(900, kCentreY);
    EXPECT_NEAR(mins->rotation(), 0, 1e-9);
    EXPECT_FALSE(stoppedSince(m, "SFXRoom4Clock"));
    h.stage().pointerUp(900, kCentreY);
    EXPECT_TRUE(stoppedSince(m, "SFXRoom4Clock"));
    // Moves after the release leave the hand alone.
    rt::Point p = onFace(90, 120);
    h.stage().pointerMove(p.x, p.y);
    EXPECT_NEAR(mins->rotation(), 0, 1e-9);
    EXPECT_FALSE(in(4, "clock")->visible());
}

struct ClockCase {
    double hours, mins;
    bool opens;
};

TEST_F(Room4Test, TheCompartmentOpensOnlyInsideBothTimeWindowsOnRelease) {
    // Each case grabs the hour hand, puts both hands at exact angles and lets go.
    const ClockCase cases[] = {
        {-50, -174, true},  {-35.01, -170.01, true}, {-64.99, -176.99, true},
        {-35, -174, false}, {-65, -174, false},      {-50, -170, false}, {-50, -177, false},
        {-30, -174, false},  // right on the two: the hour hand is too late for 1:46
        {-50, 174, false},   {130, -174, false},     {-174, -50, false},  // hands swapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " / " << c.mins);
        enterAgain();
        open(4);
        std::size_t m = mark();
        rt::Point grab = onFace(in(4, "hours")->rotation(), 90);
        h.stage().pointerDown(grab.x, grab.y);
        ASSERT_EQ(started(m, "SFXRoom4Clock"), 1);
        in(4, "hours")->setRotation(c.hours);
        in(4, "mins")->setRotation(c.mins);
        EXPECT_FALSE(in(4, "clock")->visible()) << "nothing opens before the release";
        h.stage().pointerUp(grab.x, grab.y);
        EXPECT_EQ(in(4, "clock")->visible(), c.opens);
        EXPECT_EQ(in(4, "note")->visible(), c.opens);
        EXPECT_EQ(inRoom("clock")->visible(), c.opens);
        EXPECT_EQ(inRoom("clock_note")->visible(), c.opens);
        EXPECT_EQ(started(m, "SFXRoom5LockerOpen"), c.opens ? 1 : 0);
    }
}

TEST_F(Room4Test, AnOpenedClockKeepsItsHandsAndGivesItsNoteOnce) {
    open(4);
    dragHand("hours", -50);
    dragHand("mins", 150);
    EXPECT_FALSE(in(4, "clock")->visible()) << "one hand right opens nothing";
    // Back in the middle keeps the hands where they were left.
    room->goBack();
    open(4);
    EXPECT_NEAR(in(4, "hours")->rotation(), -50, 1e-6);
    dragHand("mins", -174, rt::Point{900, 100});  // let go over the panel
    ASSERT_TRUE(in(4, "clock")->visible());
    // The hands no longer react.
    std::size_t m = mark();
    rt::Point p = onFace(-50, 90);
    h.stage().pointerDown(p.x, p.y);
    h.stage().pointerMove(kCentreX, kCentreY + 120);
    h.stage().pointerUp(kCentreX, kCentreY + 120);
    EXPECT_NEAR(in(4, "hours")->rotation(), -50, 1e-6);
    EXPECT_EQ(started(m, "SFXRoom4Clock"), 0);
    tap(in(4, "note"));
    h.wait(0.7);
    tap(in(4, "note"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemNotePart2"), 1);
    EXPECT_FALSE(inRoom("clock_note")->visible());
    EXPECT_TRUE(inRoom("clock")->visible());
}

TEST_F(Room4Test, TheLockWantsTheLockpickAndEachPinCyclesThroughThreeHeights) {
    give("ItemLockpick2");
    give("ItemNoteClock");
    open(5);
    rt::DisplayObject* lock = in(5, "lock_btn");
    auto* menu = part<rt::Container>(closeup(5), "lockpick_menu");
    tap(lock);
    EXPECT_FALSE(menu->visible()) << "nothing selected";
    select("ItemNoteClock");
    tap(lock);
    EXPECT_FALSE(menu->visible()) << "another item selected";
    select("ItemLockpick2");
    tap(lock);
    ASSERT_TRUE(menu->visible());
    EXPECT_FALSE(lock->visible());
    EXPECT_EQ(count("ItemLockpick2"), 1) << "not used up yet";

    rt::DisplayObject* p2 = part(*menu, "p2");
    ASSERT_DOUBLE_EQ(p2->y(), -40);  // the art's starting height
    std::size_t m = mark();
    std::vector<double> seen;
    for (int i = 0; i < 3; ++i) {
        tap(p2);
        seen.push_back(p2->y());
    }
    EXPECT_EQ(seen, (std::vector<double>{0, 40, -40}));
    EXPECT_EQ(started(m, "SFXRoom4Lockpick"), 3);
    // A pin put off the three heights stays there, and still clicks.
    p2->setY(12);
    tap(p2);
    EXPECT_DOUBLE_EQ(p2->y(), 12);
    EXPECT_EQ(started(m, "SFXRoom4Lockpick"), 4);
}

TEST_F(Room4Test, TheRightPinsOpenTheChestOnTheKeyAndTheKeyOpensTheDoor) {
    give("ItemLockpick2");
    select("ItemLockpick2");
    open(5);
    tap(in(5, "lock_btn"));
    auto* menu = part<rt::Container>(closeup(5), "lockpick_menu");
    auto pin = [&](int i) { return part(*menu, "p" + std::to_string(i)); };
    // Starting heights 40, -40, 0, 0; the code is -40, 0, 40, -40.
    tap(pin(1));
    tap(pin(2));
    tap(pin(4));
    // Back in the middle keeps the pins and the open lock.
    room->goBack();
    open(5);
    ASSERT_TRUE(menu->visible());
    EXPECT_DOUBLE_EQ(pin(4)->y(), 40);
    tap(pin(3));
    tap(pin(3));
    tap(pin(3));  // round to the middle again
    tap(pin(4));
    EXPECT_DOUBLE_EQ(pin(3)->y(), 0);
    EXPECT_FALSE(in(5, "chest_open")->visible()) << "one pin short";
    std::size_t m = mark();
    tap(pin(3));
    EXPECT_FALSE(menu->visible());
    EXPECT_TRUE(in(5, "chest_open")->visible());
    EXPECT_TRUE(in(5, "keyimg")->visible());
    EXPECT_TRUE(in(5, "key_btn")->visible());
    EXPECT_TRUE(inRoom("chest_open")->visible());
    EXPECT_EQ(count("ItemLockpick2"), 0);
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(started(m, "SFXRoom2OpenCase"), 1);

    tap(in(5, "key_btn"));
    h.wait(0.7);
    tap(in(5, "key_btn"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemKey4"), 1);
    EXPECT_FALSE(in(5, "keyimg")->visible());
    room->goBack();

    // The door: nothing without the key selected, then it opens and takes the key.
    give("ItemNoteChair");
    rt::DisplayObject* door = inRoom("door");
    m = mark();
    tap(door);
    select("ItemNoteChair");
    const double doorX = door->x();
    tap(door);
    h.wait(0.1);
    EXPECT_NE(door->x(), doorX);  // it wiggles: locked
    h.wait(0.3);
    EXPECT_DOUBLE_EQ(door->x(), doorX);
    EXPECT_TRUE(door->visible());
    EXPECT_EQ(count("ItemKey4"), 1);
    EXPECT_EQ(started(m, "SFXRoom5LockerUnlock"), 0);
    select("ItemKey4");
    tap(door);
    EXPECT_FALSE(door->visible());
    EXPECT_EQ(count("ItemKey4"), 0);
    EXPECT_EQ(started(m, "SFXRoom5LockerUnlock"), 1);

    tap(inRoom("exit_btn"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(h.host().curChapter(), 4);
    // Nothing in the room answers during the zoom-out.
    m = mark();
    tap(inRoom("closeup_btn_2"));
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(started(m, "Success"), 0);
    h.wait(1);
    EXPECT_EQ(h.host().game->currentRoom, 5);
}

TEST_F(Room4Test, TheExitIsCoveredUntilTheDoorIsGone) {
    rt::DisplayObject* exit = inRoom("exit_btn");
    tap(exit);
    EXPECT_EQ(room->state(), museum::RoomState::Play);
    inRoom("door")->setVisible(false);
    tap(exit);
    EXPECT_EQ(room->state(), museum::RoomState::Over);
}

}  // namespace
