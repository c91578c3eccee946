// A room the game has left does nothing more: its timers, prompts, drags and
// looping sounds end with it, whichever way the player left (the next room, a
// new game, the main menu), and its instance no longer reaches it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room2.h"
#include "museum/rooms/Room3.h"
#include "museum/rooms/Room4.h"
#include "museum/rooms/room4/CloseupRoom4_4.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/OptionsMenu.h"
#include "support/GameHarness.h"

using museum::Room2;
using museum::Room4;
using testing_support::GameHarness;

namespace {

// Starts a game whose record reaches chapter 5 and leaves the choice of room to each test, so
// rooms 2, 3 and 4 can be entered directly.
class RoomLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.saveRecord(R"({"saved":true,"curChapter":5,"music":1,"effects":1})");
        h.start();
        h.host().gotoGame();
    }
    museum::Game& game() { return *h.host().game; }
    std::size_t mark() const { return h.sound().events().size(); }
    // Tells whether the named sound was stopped at or after event m, a count taken earlier with
    // mark().
    bool stoppedSince(std::size_t m, const std::string& name) const {
        auto& ev = h.sound().events();
        for (std::size_t i = m; i < ev.size(); ++i)
            if (ev[i].kind == rt::SoundEvent::Kind::Stop && ev[i].name == name) return true;
        return false;
    }
    GameHarness h;
};

// One way out of a room, run as a step of the test on its own harness.
struct Leaving {
    const char* name;
    std::function<void(GameHarness&)> leave;
};

void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

class LeaveRoomTest : public RoomLifecycleTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeaveRoomTest, ALeftRoomsIntervalsAndDelaysNeverFire) {
    ASSERT_TRUE(game().gotoRoom(2));
    h.wait(1);
    Room2* left = Room2::_instance;
    ASSERT_NE(left, nullptr);
    // The extra reference also keeps the left pointer valid, so the room can still be questioned
    // after the game has dropped it.
    auto keep = game().room;  // a new game lets go of the old one's rooms
    int ticks = 0, delayed = 0;
    // every() takes milliseconds and after() takes seconds: the interval ticks at 0.1 and 0.2 s,
    // which makes 2 by 0.25 s, while the delay is not due until 0.5 s.
    left->every(100, [&] { ++ticks; });
    left->after(0.5, [&] { ++delayed; });
    h.wait(0.25);
    EXPECT_EQ(ticks, 2);
    GetParam().leave(h);
    // Long enough for ten more ticks and for the delay to fall due, had either outlived the room.
    h.wait(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(Room2::_instance, nullptr);
    EXPECT_FALSE(left->live());
    // A room that is no longer live answers 0 instead of a timer's number.
    EXPECT_EQ(left->after(0.1, [&] { ++delayed; }), 0u);  // nothing new is scheduled either
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveRoomTest,
    ::testing::Values(Leaving{"NextRoom", [](GameHarness& h) { h.host().game->gotoRoom(3); }},
                      Leaving{"NewGame", [](GameHarness& h) { h.host().gotoGame(); }},
                      Leaving{"MainMenu",
                              [](GameHarness& h) {
                                  // The menu is made visible and put on top by hand, so that the
                                  // click reaches its button. The ASSERT below ends only this
                                  // lambda; the test goes on with its own checks.
                                  h.host().options->setVisible(true);
                                  h.host().addChild(h.host().options);
                                  h.click(museum::part(*h.host().options, "menuBtn"));
                                  ASSERT_FALSE(h.host().game->visible());
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomLifecycleTest, Room4LeftBeforeItsPromptPutsNoPromptOverRoom3) {
    ASSERT_TRUE(game().gotoRoom(4));
    h.wait(0.1);  // the rating prompt is due at 0.2 s
    ASSERT_TRUE(game().gotoRoom(3));
    // 1.6 s after Room 4 was entered, well past the time its prompt was due.
    h.wait(1.5);
    EXPECT_FALSE(game().intro->visible());
    EXPECT_EQ(game().currentRoom, 3);
}

TEST_F(RoomLifecycleTest, ADragInALeftRoomStopsItsTickAndListensNoMore) {
    ASSERT_TRUE(game().gotoRoom(4));
    h.wait(1);
    h.click(museum::part(*game().intro, "closeBtn"));  // the rating prompt
    h.wait(2.2);
    Room4* left = Room4::_instance;
    left->openCloseup(4);
    auto& clock = left->closeup<museum::CloseupRoom4_4>(4);
    auto* hours = museum::part(clock, "hours");
    // The press goes to the middle of the hand's bounds, and the check on dragged() makes sure
    // that a drag is really under way before the room is left.
    rt::Rect b = hours->bounds();
    h.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
    ASSERT_EQ(clock.dragged(), hours);
    // Taken after the drag began, so a stop of the clock sound counts only if leaving the room
    // caused it.
    std::size_t m = mark();
    ASSERT_TRUE(game().gotoRoom(3));
    EXPECT_TRUE(stoppedSince(m, "SFXRoom4Clock"));
    // The angle is read after leaving. A drag still listening would turn the hand when the pointer
    // moves, though the button was never released.
    double r = hours->rotation();
    h.stage().pointerMove(100, 500);
    EXPECT_DOUBLE_EQ(hours->rotation(), r);
    h.stage().pointerUp(100, 500);
}

}  // namespace
