// The narrator overlay's modes: the tutorial's clicks, the hint with its watch
// button, the rating and praise prompts, and the fade that ends each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/TextField.h"
#include "support/GameHarness.h"

using museum::IntroScreen;
using testing_support::GameHarness;

namespace {

// Starts a game for each test and hands out its narrator overlay. The room number is set directly,
// without entering a room, because the overlay's hint depends on it. intro is a plain pointer into
// the game, so it is good only as long as that game is.
class IntroScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        h.host().gotoGame();
        h.host().game->currentRoom = 3;
        intro = h.host().game->intro.get();
    }
    // Presses and lets go at one fixed point of the overlay that lies away from its buttons, so
    // only the overlay's own click handling is tried.
    void clickOverlay() {
        h.stage().pointerDown(460, 300);
        h.stage().pointerUp(460, 300);
    }
    // The platform decides which store the rating button opens, and the rating test expects the
    // Android one.
    GameHarness h{"android"};
    IntroScreen* intro = nullptr;
};

}  // namespace

TEST_F(IntroScreenTest, PlaysItsEntranceOnceThenLoops) {
    intro->startPraise();
    EXPECT_EQ(intro->currentFrame(), 1);
    // At 24 frames a second this is 170 frames. Had the clip run straight on, it would now stand
    // near frame 171, well over the bound of 70 below.
    h.wait(170 / 24.0);  // past frame 162
    EXPECT_GE(intro->currentFrame(), IntroScreen::kLoopStart);
    EXPECT_LT(intro->currentFrame(), 70);
}

TEST_F(IntroScreenTest, TutorialAdvancesOnlyOnItsOwnSteps) {
    intro->startTutorial();
    EXPECT_EQ(intro->text(), IntroScreen::kTexts[0]);
    EXPECT_TRUE(intro->takesPointer());
    // Only the first step is ended by a click on the overlay. From step 1 on the overlay lets
    // presses through, so that the player can do in the game what the narrator asks for.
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
    // Longer than the closing fade, so an overlay still visible now was never told to close.
    h.wait(2.5);
    EXPECT_TRUE(intro->visible());
    h.click(intro->getChildByName("closeBtn"));
    // The fade takes about two seconds: after one the overlay is half gone but still counts as
    // visible, and after 2.1 in all it is hidden.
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
    // Unlike the hint's watch button, this one both opens its link and closes the overlay.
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

namespace {

struct ModeCase {
    const char* label;
    // The function also serves as the mode's identity: the tests compare it with entries of kModes
    // to treat a mode differently.
    void (*start)(IntroScreen&);
    bool cue;  // waits for a click on the overlay itself
};

// The order matters, as the tests refer to the tutorial as entry 0 and the praise as entry 3.
const ModeCase kModes[] = {
    {"tutorial", [](IntroScreen& i) { i.startTutorial(); }, true},
    {"hint", [](IntroScreen& i) { i.showHelp(); }, false},
    {"rating", [](IntroScreen& i) { i.startRate(); }, false},
    {"praise", [](IntroScreen& i) { i.startPraise(); }, true},
};

// Lets GoogleTest print a mode by its label. It is found through the type's namespace, so it must
// stay in the same one as ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class IntroScreenModeTest : public IntroScreenTest, public ::testing::WithParamInterface<ModeCase> {};

// Gives null if text1 is missing or not a text field, so callers check the result before using it.
rt::TextField* speech(IntroScreen& intro) {
    return dynamic_cast<rt::TextField*>(museum::part<rt::Container>(intro, "introText")->getChildByName("text1"));
}

}  // namespace

TEST_P(IntroScreenModeTest, TextComesOnlyOnceItsPanelHasGrown) {
    GetParam().start(*intro);
    auto* panel = intro->getChildByName("back");
    auto* text = intro->getChildByName("introText");
    bool seen = false;
    // Steps through 60 frames, 2.5 seconds, one at a time, so that no frame with text over a panel
    // still growing is missed. The seen flag keeps a text that never appears from passing.
    for (int f = 0; f < 60; ++f) {
        if (text->alpha() > 0) {
            EXPECT_GE(panel->scaleX(), 0.999) << "text shown at frame " << intro->currentFrame();
            seen = true;
        }
        h.wait(1 / 24.0);
    }
    EXPECT_TRUE(seen);
    EXPECT_DOUBLE_EQ(text->alpha(), 1);
}

TEST_P(IntroScreenModeTest, ShowsTheTapCueOnlyWhenAClickOnItGoesOn) {
    GetParam().start(*intro);
    EXPECT_EQ(museum::part(*intro, "tapCue")->visible(), GetParam().cue);
}

TEST_P(IntroScreenModeTest, ASingleLineSitsCentredInTheFreePartOfItsPanel) {
    GetParam().start(*intro);
    if (GetParam().start == kModes[0].start) intro->onClick2();  // stage 1: one line
    h.wait(3);
    rt::TextField* t = speech(*intro);
    ASSERT_NE(t, nullptr);
    std::string shown = t->text();
    // Leading line breaks push the text down in its field, so they count as empty space above it.
    // For two breaks and one line in a height of 60, a line is 20, and the visible text runs from
    // 40 to 60 below the field's top.
    std::size_t leading = shown.find_first_not_of('\n');
    std::size_t lines = 1 + std::count(shown.begin(), shown.end(), '\n');
    double line = t->textHeight() / static_cast<double>(lines);
    if (GetParam().start != kModes[3].start) {  // the praise takes two lines
        ASSERT_LT(t->textHeight(), line * (1.5 + static_cast<double>(leading))) << "one line expected";
        EXPECT_EQ(t->style().align, rt::TextStyle::Align::Center);
    }
    double top = t->y() + static_cast<double>(leading) * line, bottom = t->y() + t->textHeight();
    rt::Rect face = intro->getChildByName("back")->bounds(intro);
    double freeTop = face.y, freeBottom = face.y + face.h;
    // A visible button takes the lower part of the panel, so the free part ends at that button's
    // top edge.
    for (const char* b : {"watchBtn", "rateBtn"})
        if (intro->getChildByName(b)->visible()) freeBottom = std::min(freeBottom, intro->getChildByName(b)->bounds(intro).y);
    EXPECT_GT(top, freeTop);
    EXPECT_LT(bottom, freeBottom);
    // The spaces above and below may differ by 12, which means the text may sit at most 6 off the
    // middle.
    EXPECT_NEAR(top - freeTop, freeBottom - bottom, 12) << "above " << top - freeTop << ", below " << freeBottom - bottom;
}

// The label becomes part of the test's name, so it may hold only letters and digits and must
// differ from the others.
INSTANTIATE_TEST_SUITE_P(Modes, IntroScreenModeTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.label); });
