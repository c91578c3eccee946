/*
 * Builds small display trees and checks how presses find their target and bubble, how positions
 * and bounds carry through nested transforms, and how Clip frames change by hand or with a Clock.
 * Pointer tests go through the Stage, either asking pick which object lies at a point or sending
 * pointerDown and pointerUp and reading what the handlers recorded. A handler lives as long as the
 * Subscription that on returns, so the tests keep these in locals even where they never use them
 * again.
 */
#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().fillRect(0, 0, w, h, 0xff0000);
    return s;
}

// The lid is added after under and covers the same square, 100 to 150 both ways, so a press at
// (120, 120) meets the lid first and falls to under once the lid stops taking part.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> room = std::make_shared<Container>();
    std::shared_ptr<Shape> lid = box("lid", 100, 100, 50, 50);
    std::shared_ptr<Shape> under = box("under", 100, 100, 50, 50);
    Scene() {
        room->setName("room");
        stage->addChild(room);
        room->addChild(under);
        room->addChild(lid);
    }
};

}  // namespace

TEST(Display, PressGoesToTopmostAndBubblesWithTargets) {
    Scene s;
    std::vector<std::string> seen;
    auto a = s.lid->on(EventType::Press, [&](Event& e) { seen.push_back("lid:" + e.target->name() + ":" + e.currentTarget->name()); });
    auto b = s.room->on(EventType::Press, [&](Event& e) { seen.push_back("room:" + e.target->name() + ":" + e.currentTarget->name()); });
    auto c = s.under->on(EventType::Press, [&](Event&) { seen.push_back("under"); });
    s.stage->pointerDown(120, 120);
    EXPECT_EQ(seen, (std::vector<std::string>{"lid:lid:lid", "room:lid:room"}));
}

TEST(Display, AlphaZeroTakesPressesHiddenDoesNot) {
    Scene s;
    s.lid->setAlpha(0);
    EXPECT_EQ(s.stage->pick({120, 120}), s.lid.get());
    s.lid->setVisible(false);
    EXPECT_EQ(s.stage->pick({120, 120}), s.under.get());
    s.under->setVisible(false);
    EXPECT_EQ(s.stage->pick({120, 120}), nullptr);
}

TEST(Display, MouseFlagsLetPressesThroughOrTakeThemForChildren) {
    Scene s;
    s.lid->setMouseEnabled(false);
    EXPECT_EQ(s.stage->pick({120, 120}), s.under.get());
    s.room->setMouseChildren(false);
    EXPECT_EQ(s.stage->pick({120, 120}), s.room.get());
    s.room->setMouseEnabled(false);  // neither the room nor its children: nothing
    EXPECT_EQ(s.stage->pick({120, 120}), nullptr);
}

TEST(Display, StopPropagationAndRemovalDuringDispatch) {
    Scene s;
    int roomCalls = 0, second = 0;
    Subscription later;
    auto first = s.lid->on(EventType::Press, [&](Event& e) {
        later.reset();           // removes a handler not yet run
        s.lid->removeFromParent();  // the node stays alive for the rest of the dispatch
        e.stopPropagation();
    });
    // Declared empty above so that the first handler can capture it; it is filled here, before the
    // press that runs that handler.
    later = s.lid->on(EventType::Press, [&](Event&) { ++second; });
    auto r = s.room->on(EventType::Press, [&](Event&) { ++roomCalls; });
    s.stage->pointerDown(120, 120);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(roomCalls, 0);
    EXPECT_EQ(s.lid->parent(), nullptr);
}

TEST(Display, ClickNeedsPressAndReleaseOnSameObject) {
    Scene s;
    auto other = box("other", 300, 300, 50, 50);
    s.room->addChild(other);
    int clicks = 0, releases = 0;
    auto c = s.lid->on(EventType::Click, [&](Event&) { ++clicks; });
    auto r = s.stage->on(EventType::Release, [&](Event&) { ++releases; });
    s.stage->pointerDown(120, 120);
    s.stage->pointerUp(125, 125);
    // This press starts on the lid and ends on other, so it gives the stage a second release but
    // no second click.
    s.stage->pointerDown(120, 120);
    s.stage->pointerUp(320, 320);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 2);
}

TEST(Display, SubscriptionEndsWithItsHandle) {
    Scene s;
    int n = 0;
    {
        auto sub = s.lid->on(EventType::Press, [&](Event&) { ++n; });
        s.stage->pointerDown(120, 120);
    }
    s.stage->pointerDown(120, 120);
    EXPECT_EQ(n, 1);
}

TEST(Display, PointConversionAndBoundsFollowTransforms) {
    Scene s;
    s.room->setPosition(10, 20);
    s.room->setScale(2);
    // The room scales by 2 and then shifts by (10, 20): 100 * 2 + 10 = 210 and 100 * 2 + 20 = 220.
    Point g = s.lid->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(g.x, 210);
    EXPECT_DOUBLE_EQ(g.y, 220);
    // The way back: (260 - 10) / 2 - 100 = 25, and (270 - 20) / 2 - 100 = 25.
    Point l = s.lid->globalToLocal({260, 270});
    EXPECT_NEAR(l.x, 25, 1e-9);
    EXPECT_NEAR(l.y, 25, 1e-9);
    Rect b = s.lid->bounds();
    EXPECT_DOUBLE_EQ(b.w, 100);
    s.lid->setRotation(90);
    Rect rb = s.lid->bounds();
    // The turned square spans x from 50 to 100 in the room, so its left edge lands at 50 * 2 + 10
    // = 110.
    EXPECT_NEAR(rb.x, 110, 1e-9);  // rotated about its origin: extends to the left
}

TEST(Display, MaskClipsPresses) {
    Scene s;
    // The mask ends at x = 110, which cuts through the lid: 105 lies in both, 120 only in the lid.
    auto m = box("mask", 0, 0, 110, 540);
    s.stage->addChild(m);
    s.room->setMask(m);
    EXPECT_EQ(s.stage->pick({105, 120}), s.lid.get());
    EXPECT_EQ(s.stage->pick({120, 120}), nullptr);
}

TEST(Display, RevisionOnlyMovesOnChange) {
    Scene s;
    auto r0 = DisplayObject::revision();
    s.lid->setX(s.lid->x());
    s.lid->setVisible(true);
    EXPECT_EQ(DisplayObject::revision(), r0);
    s.lid->setX(1);
    EXPECT_GT(DisplayObject::revision(), r0);
}

TEST(Display, ChildOrderAndNamedLookupThroughClipFrames) {
    Clock clock;
    auto clip = std::make_shared<Clip>(&clock);
    auto f1 = std::make_shared<Container>();
    f1->addChild(box("a", 0, 0, 10, 10));
    auto f2 = std::make_shared<Container>();
    f2->addChild(box("b", 0, 0, 10, 10));
    clip->addFrame(f1);
    clip->addFrame(f2);
    EXPECT_NE(clip->getChildByName("a"), nullptr);
    EXPECT_EQ(clip->getChildByName("b"), nullptr);
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildByName("a"), nullptr);
    EXPECT_NE(clip->getChildByName("b"), nullptr);

    Container c;
    auto x = box("x", 0, 0, 1, 1), y = box("y", 0, 0, 1, 1);
    c.addChild(x);
    c.addChild(y);
    c.addChild(x);  // re-adding moves it to the top
    EXPECT_EQ(c.childAt(1), x.get());
    c.setChildIndex(x.get(), 0);
    EXPECT_EQ(c.childAt(0), x.get());
}

TEST(Display, ClipPlaysAtFrameRateWithFrameScripts) {
    Clock clock;
    auto clip = std::make_shared<Clip>(&clock);
    for (int i = 0; i < 4; ++i) clip->addFrame(std::make_shared<Container>());
    std::vector<int> entered;
    clip->addFrameScript(3, [&] { entered.push_back(3); });
    clip->addFrameScript(4, [&] { entered.push_back(4); clip->gotoAndPlay(2); });
    clip->gotoAndPlay(1);
    // Three ticks at 24 frames a second; the extra microsecond keeps rounding from leaving the
    // third tick just out of reach. The script of frame 4 jumps to 2 within that tick, so 4 is no
    // longer the current frame afterwards.
    clock.advanceBy(3.0 / 24 + 1e-6);  // frames 2, 3, 4 -> back to 2
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(entered, (std::vector<int>{3, 4}));
    clip->stop();
    clock.advanceBy(1);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip.reset();  // a destroyed clip never ticks again
    clock.advanceBy(1);
}
