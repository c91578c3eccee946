// The narrator overlay's modes: the tutorial's clicks, the hint with its watch
// button, the rating and praise prompts, and the fade that ends each of them.
#include <gtest/gtest.h>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/Inventory.h"
#include "support/GameHarness.h"

using museum::IntroScreen;
using testing_support::GameHarness;

namespace {

class IntroScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        h.host().gotoGame();
        h.host().game->currentRoom = 3;
        intro = h.host().game->intro.get();
    }
    void clickOverlay() {
        h.stage().pointerDown(460, 300);
        h.stage().pointerUp(460, 300);
    }
    GameHarness h{"android"};
    IntroScreen* intro = nullptr;
};

}  // namespace

TEST_F(IntroScreenTest, PlaysItsEntranceOnceThenLoops) {
    intro->startPraise();
    EXPECT_EQ(intro->currentFrame(), 1);
    h.wait(170 / 24.0);  // past frame 162
    EXPECT_GE(intro->currentFrame(), IntroScreen::kLoopStart);
    EXPECT_LT(intro->currentFrame(), 70);
}

TEST_F(IntroScreenTest, TutorialAdvancesOnlyOnItsOwnSteps) {
    intro->startTutorial();
    EXPECT_EQ(intro->text(), IntroScreen::kTexts[0]);
    EXPECT_TRUE(intro->takesPointer());
    clickOverlay();
    EXPECT_EQ(intro->tutorialStage, 1);
    EXPECT_FALSE(intro->takesPointer());
    EXPECT_TRUE(intro->selector()->visible());
    EXPECT_DOUBLE_EQ(intro->selector()->x(), 117.8);
    intro->onClick2();  // no action done yet: nothing
    EXPECT_EQ(intro->tutorialStage, 1);
    // The help button does nothing while the tutorial is shown.
    h.click(museum::part(*h.host().game->inventory, "help"));
    EXPECT_EQ(intro->text(), IntroScreen::kTexts[1]);
}

TEST_F(IntroScreenTest, HintWatchesTheRoomsVideoAndClosesOnlyByItsButton) {
    intro->showHelp();
    EXPECT_EQ(h.host().childAt(h.host().numChildren() - 1), intro);
    EXPECT_EQ(intro->text(), IntroScreen::kHint);
    h.wait(2.5);  // the panel and its buttons are fully shown
    h.click(intro->getChildByName("watchBtn"));
    ASSERT_FALSE(h.opener().opened.empty());
    EXPECT_NE(h.opener().opened.back().find("/embed/"), std::string::npos);
    clickOverlay();
    h.wait(2.5);
    EXPECT_TRUE(intro->visible());
    h.click(intro->getChildByName("closeBtn"));
    h.wait(1);
    EXPECT_TRUE(intro->visible());  // fading: the help button still waits
    EXPECT_GT(intro->alpha(), 0);
    h.wait(1.1);
    EXPECT_FALSE(intro->visible());
}

TEST_F(IntroScreenTest, RatingOpensTheStoreAndPraiseClosesOnAnyClick) {
    intro->startRate();
    h.wait(2.5);
    clickOverlay();  // elsewhere on the overlay: nothing
    h.wait(2.1);
    EXPECT_TRUE(intro->visible());
    h.click(intro->getChildByName("rateBtn"));
    ASSERT_FALSE(h.opener().opened.empty());
    EXPECT_EQ(h.opener().opened.back(), museum::Main::kStoreAndroid);
    h.wait(2.1);
    EXPECT_FALSE(intro->visible());

    intro->startPraise();
    EXPECT_EQ(intro->text(), IntroScreen::kPraise);
    clickOverlay();
    h.wait(2.1);
    EXPECT_FALSE(intro->visible());
}
