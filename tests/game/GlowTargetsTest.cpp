// Glowing invisible targets: dark at start, a glow that rises, holds and falls
// back to dark, clicks that count only while dark, and a room that is left
// mid-glow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/GlowTargets.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/display/Shape.h"
#include "support/GameHarness.h"

using museum::GlowTargets;
using testing_support::GameHarness;

namespace {

class GlowTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.saveRecord(R"({"saved":true,"curChapter":1,"music":1,"effects":1})");
        h.start();
        h.host().gotoGame();
        ASSERT_TRUE(h.host().game->gotoRoom(2));
        h.wait(1);
        h.host().game->intro->setVisible(false);
        room = h.host().game->room.get();
        ASSERT_NE(room, nullptr);
        // Two targets over the middle of the room, clear of everything else.
        for (int k = 0; k < 2; ++k) {
            auto s = std::make_shared<rt::Shape>();
            s->setName("target" + std::to_string(k + 1));
            s->setPosition(300 + 120 * k, 200);
            s->graphics().fillRect(0, 0, 80, 80, 0xffd24a);
            room->addChild(s);
            shapes.push_back(s);
        }
        glow = std::make_unique<GlowTargets>(*room, GlowTargets::Timing{1.0, 0.0, 0.5});
        for (auto& s : shapes) glow->add(*s, [this](int n) { clicks.push_back(n); });
    }
    void TearDown() override { glow.reset(); }
    void click(int n) { h.click(shapes.at(static_cast<std::size_t>(n - 1)).get()); }
    double alpha(int n) const { return shapes.at(static_cast<std::size_t>(n - 1))->alpha(); }

    GameHarness h;
    museum::Room* room = nullptr;
    std::vector<std::shared_ptr<rt::Shape>> shapes;
    std::unique_ptr<GlowTargets> glow;
    std::vector<int> clicks;
};

TEST_F(GlowTargetsTest, TargetsStartDarkAndTakeClicksOnlyWhileDark) {
    EXPECT_EQ(alpha(1), 0);
    EXPECT_EQ(alpha(2), 0);
    click(2);
    click(1);
    EXPECT_EQ(clicks, (std::vector<int>{2, 1}));
    glow->glow(1);
    h.wait(0.5);
    EXPECT_GT(alpha(1), 0.5);  // eased out: past half way at half time
    EXPECT_LT(alpha(1), 1);
    EXPECT_FALSE(glow->dark(1));
    EXPECT_TRUE(glow->anyLit());
    click(1);
    click(2);
    EXPECT_EQ(clicks, (std::vector<int>{2, 1, 2}));
    h.wait(0.45);
    EXPECT_GT(alpha(1), 0.95);  // near the top; with no hold it turns down at once
    h.wait(0.3);
    EXPECT_GT(alpha(1), 0);
    EXPECT_LT(alpha(1), 1);
    click(1);  // still glowing on its way down
    EXPECT_EQ(clicks.size(), 3u);
    h.wait(0.35);
    EXPECT_EQ(alpha(1), 0);
    EXPECT_FALSE(glow->anyLit());
    click(1);
    EXPECT_EQ(clicks, (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(GlowTargetsTest, AHoldKeepsFullGlowAndAGlowAgainStartsOverFromWhereItIs) {
    GlowTargets held(*room, GlowTargets::Timing{0.5, 0.5, 0.5});
    auto s = std::make_shared<rt::Shape>();
    s->graphics().fillRect(0, 0, 60, 60, 0xffffff);
    room->addChild(s);
    held.add(*s, [](int) {});
    held.glow(1);
    h.wait(0.55);
    EXPECT_EQ(s->alpha(), 1);
    h.wait(0.4);
    EXPECT_EQ(s->alpha(), 1);  // held
    h.wait(0.3);
    double falling = s->alpha();
    EXPECT_GT(falling, 0);
    EXPECT_LT(falling, 1);
    held.glow(1);  // again, half way down
    h.wait(0.2);
    EXPECT_GT(s->alpha(), falling);
    h.wait(0.35 + 0.5 + 0.3);
    EXPECT_GT(s->alpha(), 0);  // the fall of the new glow, not of the old one
    h.wait(0.3);
    EXPECT_EQ(s->alpha(), 0);
}

TEST_F(GlowTargetsTest, DisabledTargetsTakeNoPointer) {
    glow->setEnabled(false);
    EXPECT_FALSE(shapes[0]->mouseEnabled());
    click(1);
    EXPECT_TRUE(clicks.empty());
    glow->setEnabled(true);
    click(1);
    EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(GlowTargetsTest, ALeftRoomStopsItsGlowsAndItsClicks) {
    glow->glow(1);
    h.wait(0.3);
    double at = alpha(1);
    room->takeDown();
    h.wait(2);
    EXPECT_EQ(alpha(1), at);
    glow->glow(2);
    h.wait(0.5);
    EXPECT_EQ(alpha(2), 0);
    click(2);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
