/*
 * Advances a Clock by hand and checks which callbacks have run and where tweened Shape properties
 * stand at that moment. No test sleeps: time moves when advanceTo or advanceBy is called, so the
 * expected values can be worked out from the delays and durations given. Callbacks write to locals
 * captured by reference, which the test reads after the advance.
 */
#include <gtest/gtest.h>

#include "runtime/display/Shape.h"
#include "runtime/time/Clock.h"

using namespace rt;

TEST(Clock, FiresInDueOrderWithTiesInSchedulingOrder) {
    Clock c;
    std::vector<std::string> log;
    c.delayedCall(0.5, [&] { log.push_back("b"); });
    c.delayedCall(0.2, [&] { log.push_back("a"); });
    c.delayedCall(0.5, [&] { log.push_back("c"); });
    c.delayedCall(0.2, [&] {
        log.push_back("a2");
        c.delayedCall(0.1, [&] { log.push_back("nested"); });  // due at 0.3
    });
    c.advanceTo(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a2", "nested", "b", "c"}));
    EXPECT_DOUBLE_EQ(c.now(), 1.0);
}

TEST(Clock, IntervalRepeatsAndClearsItselfFromItsCallback) {
    Clock c;
    int n = 0;
    Clock::Id id = 0;
    // The callback is built before setInterval returns, so it captures id by reference and reads
    // the assigned value later, during advanceTo.
    id = c.setInterval(100, [&] {
        if (++n == 3) c.clear(id);
    });
    c.advanceTo(10);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(c.active(id));
}

TEST(Clock, ScopeCancelsEverythingItOwns) {
    Clock c;
    int fired = 0;
    auto obj = std::make_shared<Shape>();
    {
        Scope scope;
        c.delayedCall(0.1, [&] { ++fired; }, scope.guard());
        c.setInterval(50, [&] { ++fired; }, scope.guard());
        TweenOptions o;
        o.guard = scope.guard();
        o.onComplete = [&] { ++fired; };
        c.tween(obj, 1, {{Prop::X, 100}}, o);
    }
    c.advanceTo(5);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(c.idle());
}

TEST(Clock, TweenEasingsAndCallbacks) {
    struct Case { Ease ease; double mid; };
    // Halfway through, linear gives 50 of 100, QuadIn gives 0.5 squared, so 25, and QuadOut gives
    // 1 minus 0.5 squared, so 75.
    for (auto [ease, mid] : {Case{Ease::Linear, 50}, Case{Ease::QuadOut, 75}, Case{Ease::QuadIn, 25}}) {
        Clock c;
        auto o = std::make_shared<Shape>();
        int updates = 0, completes = 0;
        TweenOptions opt;
        opt.ease = ease;
        opt.onUpdate = [&] { ++updates; };
        opt.onComplete = [&] { ++completes; };
        c.tween(o, 1.0, {{Prop::X, 100}, {Prop::Alpha, 0}}, opt);
        c.advanceTo(0.5);
        EXPECT_NEAR(o->x(), mid, 1e-9);
        c.advanceTo(2.0);
        EXPECT_DOUBLE_EQ(o->x(), 100);
        EXPECT_DOUBLE_EQ(o->alpha(), 0);
        EXPECT_EQ(completes, 1);
        EXPECT_GE(updates, 2);
    }
}

TEST(Clock, FinishTweensOfJumpsToTheEndOnce) {
    Clock c;
    auto o = std::make_shared<Shape>();
    int completes = 0;
    TweenOptions opt;
    opt.onComplete = [&] { ++completes; };
    c.tween(o, 0.5, {{Prop::X, 30}}, opt);
    c.advanceTo(0.1);
    c.finishTweensOf(o.get());
    EXPECT_DOUBLE_EQ(o->x(), 30);
    EXPECT_EQ(completes, 1);
    // Three quick slides end exactly three slots on.
    for (int i = 0; i < 3; ++i) {
        // Finishing first makes o->x() read the end of the previous slide, not a place on the way:
        // the targets are 20, 10 and 0. Without it a slide would start from a partly moved x.
        c.finishTweensOf(o.get());
        c.tween(o, 0.5, {{Prop::X, o->x() - 10}});
        c.advanceBy(0.05);
    }
    c.advanceBy(1);
    EXPECT_DOUBLE_EQ(o->x(), 0);
    EXPECT_EQ(completes, 1);
}

TEST(Clock, TimerSeesTweenStateAtItsOwnTime) {
    Clock c;
    auto o = std::make_shared<Shape>();
    c.tween(o, 1.0, {{Prop::X, 100}}, {Ease::Linear});
    double seen = -1;
    // One advance covers the whole tween, so the clock has to bring x up to 0.25 before running
    // this call: 100 * 0.25 = 25.
    c.delayedCall(0.25, [&] { seen = o->x(); });
    c.advanceTo(1.0);
    EXPECT_NEAR(seen, 25, 1e-9);
}

TEST(Clock, TweenOfDestroyedObjectIsDropped) {
    Clock c;
    auto o = std::make_shared<Shape>();
    bool completed = false;
    TweenOptions opt;
    opt.onComplete = [&] { completed = true; };
    c.tween(o, 1.0, {{Prop::Y, 5}}, opt);
    o.reset();
    c.advanceTo(2);
    EXPECT_TRUE(c.idle());
    EXPECT_FALSE(completed);
}
