// The chapter and walkthrough carousels and the end screen: button states from
// the record, centring, stepping with prev and next, culling, the progress rule
// and what a fresh start reads back, and the way from the end to the menus.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ads/AdsAndroid.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/EndScreen.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/io/WebView.h"
#include "support/GameHarness.h"

using museum::Carousel;
using museum::Main;
using nlohmann::json;
using testing_support::GameHarness;

namespace {

constexpr double kExact = 1e-9;  // rows stand on exact multiples of the slot width

// JSON text of a record with the four keys the game saves. Both switches default to on, so most
// tests name just the chapter. CompletedRoomsAndSwitchesAreWhatTheNextStartShows parses the same
// text to compare it with gameInfo.
std::string record(int curChapter, int music = 1, int effects = 1) {
    return json{{"saved", true}, {"curChapter", curChapter}, {"music", music}, {"effects", effects}}.dump();
}

rt::Clip& button(const Carousel& c, int i) { return *c.buttons().at(i); }
// Frame of a button's "back" part: 2 for a completed room, 1 for the open one not yet completed.
// The tests read it just for buttons that stand on frame 1 themselves, that is for rooms up to the
// record's chapter.
int backFrame(const Carousel& c, int i) { return museum::part<rt::Clip>(button(c, i), "back")->currentFrame(); }
// Distance between neighbouring buttons (w + 30).
double step(const Carousel& c) { return button(c, 1).x() - button(c, 0).x(); }

// The culling rule, worked out from what is on the stage: a button is drawn
// exactly when its displayed box overlaps the 960-wide canvas.
void expectCulled(const Carousel& c, const std::string& when) {
    // gx is the button's centre on the canvas, the row's offset plus its place in the row, and wd
    // its width at the current scale (the step less the gap of 30). A button at gx -100 and 150
    // wide ends at -25 and must be hidden; at gx -60 it ends at 15 and must be drawn. The
    // comparisons are strict, so a box that just touches an edge counts as drawn.
    for (int i = 0; i < Carousel::kCount; ++i) {
        auto& b = button(c, i);
        double gx = c.row()->x() + b.x();
        double wd = (step(c) - 30) * b.scaleX();
        // Ties the calculated width to the displayed one: if the artwork and the slot width
        // disagreed, the visibility check below would test the wrong box.
        EXPECT_NEAR(b.bounds(nullptr).w, wd, 0.5) << when << ": button " << i << " (frame " << b.currentFrame()
                                                  << ") is drawn wider or narrower than the culling takes it";
        bool overlaps = !(gx + wd / 2 < 0 || gx - wd / 2 > 960);
        EXPECT_EQ(b.visible(), overlaps) << when << ": button " << i << " at " << gx << ", width " << wd;
    }
}

// Horizontal scales in slot order, so that one comparison covers the whole row and shows which
// button differs.
std::vector<double> scales(const Carousel& c) {
    std::vector<double> s;
    for (auto& b : c.buttons()) s.push_back(b->scaleX());
    return s;
}

// ---- Button states from the record.

class CarouselStateTest : public ::testing::TestWithParam<int> {};

// The parameter is the record's curChapter. With 5, buttons 0 to 4 are completed, 5 is open and
// full size, and 6 to 19 are locked. With 20 all twenty are completed, and none is full size
// because no button has index 20.
TEST_P(CarouselStateTest, StatesSizesAndCentreFollowTheRecordInBothCarousels) {
    const int c = GetParam();
    GameHarness h("android");
    h.saveRecord(record(c));
    h.start();
    Main& host = h.host();
    const Carousel& chapters = *host.chapters;
    const Carousel& movies = *host.walktrough;

    for (const Carousel* car : {&chapters, &movies}) {
        SCOPED_TRACE(car == &chapters ? "chapters" : "walkthroughs");
        EXPECT_EQ(car->curChapter, c) << "the focus index is not clamped";
        // The row stops at the last button even though the focus index does not: a record of 20
        // puts it at -19 steps, the same place as a record of 19.
        EXPECT_NEAR(car->row()->x(), -step(*car) * std::min(c, 19), kExact);
        EXPECT_EQ(car->row()->y(), 290);
        for (int i = 0; i < Carousel::kCount; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            EXPECT_EQ(button(*car, i).currentFrame(), i > c ? 2 : 1);
            if (i <= c) EXPECT_EQ(backFrame(*car, i), i < c ? 2 : 1);
            EXPECT_EQ(button(*car, i).scaleX(), i == c ? 1 : 0.75);
            EXPECT_EQ(button(*car, i).scaleY(), i == c ? 1 : 0.75);
            // Labels count from 1 while indices count from 0. The cast to a reference throws if
            // "num" is some other kind of display object, which fails the test.
            EXPECT_EQ(dynamic_cast<rt::TextField&>(*button(*car, i).getChildByName("num")).text(),
                      std::to_string(i + 1));
        }
        // The focused (or, at 20, the last) button stands where button 0 stands with the row at 0.
        EXPECT_NEAR(car->row()->x() + button(*car, std::min(c, 19)).x(), button(*car, 0).x(), kExact);
        expectCulled(*car, "after start-up");
    }
    // step less 30 is the button width w, so button 0 has its centre at w + 202 in the row.
    EXPECT_NEAR(button(chapters, 0).x(), step(chapters) - 30 + 202, kExact);
}

// The first room, one in the middle, the last room still open, and every room completed, where the
// index lies one past the last button.
INSTANTIATE_TEST_SUITE_P(Records, CarouselStateTest, ::testing::Values(0, 5, 19, 20),
                         [](const auto& info) { return "CurChapter" + std::to_string(info.param); });

// ---- Stepping.

class QuickNextTest : public ::testing::TestWithParam<double> {};

// The parameter is the time between clicks. The focus index changes at the click itself while the
// row follows later, so both are checked straight after each click and again once the last slide
// has had time to end.
TEST_P(QuickNextTest, ThreeQuickClicksEndExactlyThreeSlotsOnWhateverTheTiming) {
    const double gap = GetParam();
    GameHarness h("android");
    h.start();
    Main& host = h.host();
    h.click(museum::part(*host.menu, "playBtn"));
    Carousel& c = *host.chapters;
    const double s = step(c);
    // Clicks through hit testing: a button sliding past must not take them.
    for (int k = 1; k <= 3; ++k) {
        // Marks the end of the sound log, so that the check below sees just what this click
        // started.
        std::size_t mark = h.sound().events().size();
        h.click(museum::part(c, "next"));
        ASSERT_EQ(c.curChapter, k) << "click " << k << " reached next";
        EXPECT_EQ(h.sound().startedSince(mark), (std::vector<std::string>{"Click"}));
        // A slide still running was finished at once: the row stands on a slot.
        EXPECT_NEAR(c.row()->x(), -s * (k - 1), kExact) << "click " << k;
        h.wait(gap);
    }
    // No further click comes to finish the last slide, so it gets time to run out by itself.
    h.wait(0.6);
    EXPECT_EQ(c.curChapter, 3);
    EXPECT_NEAR(c.row()->x(), -3 * s, kExact);
    // Buttons 0, 1 and 2 must be back at exactly 0.75 too, even where the next click cut their
    // change of size short.
    std::vector<double> expected(20, 0.75);
    expected[3] = 1;
    EXPECT_EQ(scales(c), expected);
    expectCulled(c, "after three steps on");

    for (int k = 1; k <= 3; ++k) {
        h.click(museum::part(c, "prev"));
        ASSERT_EQ(c.curChapter, 3 - k) << "click " << k << " reached prev";
        // The row starts at -3 steps and lags one click behind: right after click 1 it is still at
        // -3, after click 2 at -2, after click 3 at -1.
        EXPECT_NEAR(c.row()->x(), -s * (4 - k), kExact) << "click " << k;
        h.wait(gap);
    }
    h.wait(0.6);
    EXPECT_NEAR(c.row()->x(), 0, kExact);
    expected[3] = 0.75;
    expected[0] = 1;
    EXPECT_EQ(scales(c), expected);
    expectCulled(c, "after three steps back");
}

// The gap goes into the test name as whole milliseconds, since gtest names may not hold a decimal
// point: 1.0 / 60 becomes Gap16ms.
INSTANTIATE_TEST_SUITE_P(Gaps, QuickNextTest, ::testing::Values(0.0, 1.0 / 60, 0.2, 0.45, 0.6),
                         [](const auto& info) { return "Gap" + std::to_string(int(info.param * 1000)) + "ms"; });

// One button pressed at one end of the row. curChapter is the value in the saved record, and
// focusAfter the carousel's own index after the click. They differ for a record of 20, where next
// brings the index down to 19, the last button, without moving the row.
struct EdgeCase {
    const char* name;
    int curChapter;
    const char* button;
    int focusAfter;
};

class CarouselEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CarouselEdgeTest, PrevAtTheFirstAndNextAtTheLastOnlyClick) {
    const EdgeCase& e = GetParam();
    GameHarness h("android");
    h.saveRecord(record(e.curChapter));
    h.start();
    Main& host = h.host();
    h.click(museum::part(*host.menu, "optionsBtn"));
    h.click(museum::part(*host.options, "walktroughsBtn"));
    for (Carousel* c : {static_cast<Carousel*>(host.walktrough.get()), static_cast<Carousel*>(host.chapters.get())}) {
        SCOPED_TRACE(c == host.chapters.get() ? "chapters" : "walkthroughs");
        // The walkthroughs are already open for the first pass. For the second, the test goes back
        // by clicks through the options to the main menu and opens the chapters with play, which
        // centres them on the record's chapter.
        if (c == host.chapters.get()) {
            h.click(museum::part(*host.walktrough, "backBtn"));
            h.click(museum::part(*host.options, "backBtn"));
            h.click(museum::part(*host.menu, "playBtn"));
        }
        // Without this a screen that failed to open would look like a button that rightly does
        // nothing.
        ASSERT_TRUE(c->visibleOnStage());
        double x = c->row()->x();
        auto before = scales(*c);
        std::size_t mark = h.sound().events().size();
        h.click(museum::part(*c, e.button));
        EXPECT_EQ(h.sound().startedSince(mark), (std::vector<std::string>{"Click"}));
        h.wait(0.6);
        // Compared without a tolerance: a row that was never moved holds the very same number,
        // with no rounding to allow for.
        EXPECT_EQ(c->row()->x(), x);
        EXPECT_EQ(scales(*c), before);
        EXPECT_EQ(c->curChapter, e.focusAfter);
        if (e.curChapter == 20) {
            // prev then starts from room 20.
            h.click(museum::part(*c, "prev"));
            h.wait(0.6);
            // The next click above left the index at 19, so prev gives 18. Had it stayed at 20,
            // one step back would end at 19 and the row would not move.
            EXPECT_EQ(c->curChapter, 18);
            EXPECT_NEAR(c->row()->x(), -18 * step(*c), kExact);
            EXPECT_EQ(button(*c, 18).scaleX(), 1);
            EXPECT_EQ(button(*c, 19).scaleX(), 0.75);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, CarouselEdgeTest,
                         ::testing::Values(EdgeCase{"PrevAtRoom1", 0, "prev", 0},
                                           EdgeCase{"NextAtRoom20", 20, "next", 19}),
                         [](const auto& info) { return info.param.name; });

TEST(CarouselTest, CullingFollowsTheRowOnEveryFrameOfASlide) {
    GameHarness h("android");
    h.start();
    Main& host = h.host();
    h.click(museum::part(*host.menu, "playBtn"));
    Carousel& c = *host.chapters;
    ASSERT_FALSE(button(c, 3).visible()) << "room 4 starts off the canvas";
    for (int k = 0; k < 3; ++k) {
        h.click(museum::part(c, "next"));
        // 36 frames of 1/60 s make 0.6 s, the same time the other tests give a slide to end, so
        // the rule is checked through the whole movement and at rest.
        for (int f = 0; f < 36; ++f) {
            h.wait(1.0 / 60);
            expectCulled(c, "step " + std::to_string(k + 1) + ", frame " + std::to_string(f));
        }
    }
    // Three steps brought the focus to index 3, the button that started off the canvas.
    EXPECT_TRUE(button(c, 3).visible());
    EXPECT_FALSE(button(c, 0).visible()) << "room 1 has left the canvas";
    // And back: prev brings the row back the same way.
    for (int k = 0; k < 3; ++k) {
        h.click(museum::part(c, "prev"));
        for (int f = 0; f < 36; ++f) {
            h.wait(1.0 / 60);
            expectCulled(c, "back step " + std::to_string(k + 1) + ", frame " + std::to_string(f));
        }
    }
    EXPECT_NEAR(c.row()->x(), 0, kExact);
    EXPECT_TRUE(button(c, 0).visible());
    EXPECT_FALSE(button(c, 3).visible());
}

class RecentreTest : public ::testing::TestWithParam<double> {};

// Stepping moves the carousel's index but not the record: two steps from 4 give 6, and play must
// still return to 4.
TEST_P(RecentreTest, PlayCentresTheCarouselAgainOnTheRecordsChapter) {
    const double gap = GetParam();  // time after each step: the slide may still be running
    GameHarness h("android");
    h.saveRecord(record(4));
    h.start();
    Main& host = h.host();
    Carousel& c = *host.chapters;
    h.click(museum::part(*host.menu, "playBtn"));
    for (int k = 0; k < 2; ++k) {
        h.click(museum::part(c, "next"));
        h.wait(gap);
    }
    // Both clicks must have counted, whatever the gap, or the return to 4 below would prove less.
    ASSERT_EQ(c.curChapter, 6);
    h.click(museum::part(c, "backBtn"));
    EXPECT_TRUE(host.menu->visible());
    EXPECT_FALSE(c.visible());

    h.click(museum::part(*host.menu, "playBtn"));
    EXPECT_EQ(c.curChapter, 4);
    EXPECT_NEAR(c.row()->x(), -4 * step(c), kExact);
    // Every other button is small again; the centred one keeps the size it had
    // (small, since the steps took it down).
    EXPECT_EQ(scales(c), std::vector<double>(20, 0.75));
    expectCulled(c, "after centring");
    // Nothing slides or grows afterwards, and the next step goes one slot on.
    h.wait(0.6);
    EXPECT_NEAR(c.row()->x(), -4 * step(c), kExact);
    EXPECT_EQ(scales(c), std::vector<double>(20, 0.75));
    // Steps from the centred index 4 to 5, not from the 6 where the player had left it, which
    // shows that centring replaced the index as well as the row's position.
    h.click(museum::part(c, "next"));
    h.wait(0.6);
    EXPECT_EQ(c.curChapter, 5);
    EXPECT_NEAR(c.row()->x(), -5 * step(c), kExact);
    EXPECT_EQ(button(c, 5).scaleX(), 1);
}

INSTANTIATE_TEST_SUITE_P(Gaps, RecentreTest, ::testing::Values(0.6, 0.1, 0.0),
                         [](const auto& info) { return "Gap" + std::to_string(int(info.param * 1000)) + "ms"; });

// Unlike play, the options screen's chapters button does not centre the row again: the index and
// the position of the last step stay.
TEST(CarouselTest, TheChaptersButtonShowsTheCarouselWhereThePlayerLeftIt) {
    GameHarness h("android");
    h.start();
    Main& host = h.host();
    Carousel& c = *host.chapters;
    h.click(museum::part(*host.menu, "optionsBtn"));
    h.click(museum::part(*host.options, "chaptersBtn"));
    // The last child of a display list is drawn over its siblings, so the last index means the
    // front.
    EXPECT_EQ(host.childAt(host.numChildren() - 1), &c) << "brought to the front";
    EXPECT_FALSE(host.options->visible());
    EXPECT_FALSE(host.menu->visible());
    h.click(museum::part(c, "next"));
    h.wait(0.6);
    h.click(museum::part(c, "backBtn"));
    h.click(museum::part(*host.menu, "optionsBtn"));
    h.click(museum::part(*host.options, "chaptersBtn"));
    EXPECT_EQ(c.curChapter, 1);
    EXPECT_NEAR(c.row()->x(), -step(c), kExact);
    // The refresh resizes by the record only: the focused button is not the record's.
    EXPECT_EQ(scales(c), std::vector<double>(20, 0.75));
}

// More games: offered by the carousels everywhere, by the main menu and the options
// screen everywhere but on iOS.
class MoreButtonsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MoreButtonsTest, TheCarouselsOfferMoreGamesOnEveryPlatform) {
    const std::string platform = GetParam();
    GameHarness h(platform);
    h.start();
    Main& host = h.host();
    const bool ios = platform == "ios";
    EXPECT_EQ(museum::part(*host.menu, "moreBtn")->visible(), !ios);
    EXPECT_EQ(museum::part(*host.options, "moreBtn")->visible(), !ios);
    for (Carousel* c : {static_cast<Carousel*>(host.chapters.get()), static_cast<Carousel*>(host.walktrough.get())}) {
        // Shows the carousel directly instead of by clicks through the menus, and adds it last so
        // that no other screen lies over its button.
        c->setVisible(true);
        host.addChild(c->self());
        auto* more = museum::part(*c, "moreBtn");
        // The box is in stage coordinates, and its centre is the point tested. A button that is
        // visible but covered by something else would fail here.
        rt::Rect b = more->bounds(nullptr);
        EXPECT_TRUE(h.stage().reaches(more, {b.x + b.w / 2, b.y + b.h / 2})) << c->className();
        h.click(more);
        EXPECT_TRUE(host.more->visible());
        EXPECT_EQ(host.childAt(host.numChildren() - 1), host.more.get()) << "brought to the front";
        h.click(museum::part(*host.more, "backBtn"));
        EXPECT_FALSE(host.more->visible());
        c->setVisible(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, MoreButtonsTest, ::testing::Values("android", "ios"),
                         [](const auto& info) { return std::string(info.param); });

// ---- The walkthrough carousel.

TEST(WalkthroughTest, MirrorsTheChapterButtonsAndIsRescaledAfterEverySave) {
    GameHarness h("android");
    h.saveRecord(record(2));
    h.start();
    Main& host = h.host();
    Carousel& movies = *host.walktrough;
    h.click(museum::part(*host.menu, "optionsBtn"));
    h.click(museum::part(*host.options, "walktroughsBtn"));
    EXPECT_EQ(host.childAt(host.numChildren() - 1), &movies) << "brought to the front";
    EXPECT_TRUE(host.options->visible());
    h.click(museum::part(movies, "next"));
    h.wait(0.6);
    // The step made button 3 large and button 2, the record's chapter, small; the check after the
    // save depends on both.
    ASSERT_EQ(button(movies, 3).scaleX(), 1);

    // A save (here a sound switch, with the carousel closed) rescales the walkthrough buttons.
    h.click(museum::part(movies, "backBtn"));
    ASSERT_TRUE(host.options->visibleOnStage());
    h.click(museum::part(*host.options, "musicBtn"));
    // Shows that the switch reached the record, so the rescaling checked next follows a real
    // change.
    ASSERT_EQ(host.gameInfo["music"], 0);
    // All small: the record's chapter (index 2) keeps its scale, which the step took down.
    EXPECT_EQ(scales(movies), std::vector<double>(20, 0.75));
    EXPECT_EQ(movies.curChapter, 3) << "the focus stays where the player left it";
    expectCulled(movies, "after the save");

    // A room completed in order opens the next one in both carousels.
    host.chapters->chapterComplete();
    // Completing the room takes the record from 2 to 3. Button 2 turns to completed, 3 opens and 4
    // stays locked, in the walkthroughs as well, although the call went to the chapters.
    for (const Carousel* car : {static_cast<const Carousel*>(host.chapters.get()), static_cast<const Carousel*>(&movies)}) {
        SCOPED_TRACE(car == &movies ? "walkthroughs" : "chapters");
        EXPECT_EQ(button(*car, 2).currentFrame(), 1);
        EXPECT_EQ(backFrame(*car, 2), 2);
        EXPECT_EQ(button(*car, 3).currentFrame(), 1);
        EXPECT_EQ(backFrame(*car, 3), 1);
        EXPECT_EQ(button(*car, 4).currentFrame(), 2);
    }
}

TEST(WalkthroughTest, ALockedButtonDoesNothingAndIsSilentAnOpenOneOpensItsPage) {
    GameHarness h("android");
    h.saveRecord(record(1));
    h.start();
    Main& host = h.host();
    Carousel& movies = *host.walktrough;
    h.click(museum::part(*host.menu, "optionsBtn"));
    h.click(museum::part(*host.options, "walktroughsBtn"));
    ASSERT_EQ(button(movies, 2).currentFrame(), 2);
    // The locked button must be on the stage, or a click without effect would say nothing about
    // the lock.
    ASSERT_TRUE(button(movies, 2).visibleOnStage());
    // videoID is static and keeps its value from one test to the next, so it is emptied before the
    // clicks.
    museum::AdsAndroid::videoID = "";
    std::size_t mark = h.sound().events().size();

    h.click(&button(movies, 2));
    // Counts the whole log, not just started sounds, so that a changed level would show up too.
    EXPECT_EQ(h.sound().events().size(), mark) << "no sound and no level change";
    EXPECT_TRUE(h.opener().opened.empty());
    EXPECT_EQ(museum::AdsAndroid::videoID, "");
    EXPECT_DOUBLE_EQ(museum::FXSounds::effectsLevel, 1);
    EXPECT_TRUE(movies.visible());

    h.click(&button(movies, 1));
    // The mark was taken before both clicks, so this covers the open button as well: it opens its
    // page without the click sound.
    EXPECT_EQ(h.sound().startedSince(mark), (std::vector<std::string>{}));
    // Exactly one page, made of the prefix and the id for index 1. The locked click added nothing
    // before it.
    EXPECT_EQ(h.opener().opened,
              (std::vector<std::string>{std::string(museum::WalktroughScreen::kVideoPrefix) + "Lp3Ws8Nd4kT"}));
    EXPECT_EQ(museum::AdsAndroid::videoID, "Lp3Ws8Nd4kT");
}

TEST(WalkthroughTest, VideoIdsAreElevenCharactersOfTheVideoAlphabetAndDistinct) {
    GameHarness h("android");
    h.start();
    const auto& ids = h.host().walktrough->videoIds;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].size(), 11u) << i;
        EXPECT_EQ(ids[i].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos)
            << i;
        // Compares each id with those before it, which covers every pair once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
    }
    EXPECT_NE(std::string(museum::WalktroughScreen::kVideoPrefix).find("/embed/"), std::string::npos);
}

// ---- Progress read back by the next start.

TEST(ProgressTest, CompletedRoomsAndSwitchesAreWhatTheNextStartShows) {
    GameHarness next("android");  // owns the data folder both runs use
    {
        // The first run lives in its own block and is destroyed before the second starts, so what
        // the second shows has to come from the data folder and not from memory.
        GameHarness first("android");
        // Set before start(), so that the first run saves into the folder the second one will
        // read.
        first.options.dataDir = next.options.dataDir;
        first.start();
        Main& host = first.host();
        host.chapters->chapterComplete();
        // There is no record yet, so the chapter starts at 0 and two completed rooms make it 2.
        host.chapters->chapterComplete();
        EXPECT_EQ(host.gameInfo["curChapter"], 2);
        EXPECT_EQ(button(*host.chapters, 2).currentFrame(), 1) << "refreshed at once";
        EXPECT_EQ(backFrame(*host.chapters, 1), 2);
        first.click(museum::part(*host.menu, "optionsBtn"));
        first.click(museum::part(*host.options, "soundsBtn"));
    }
    next.start();
    Main& host = next.host();
    // Compared as parsed JSON, so the order of the keys and the spacing do not matter. Chapter 2
    // with music on and effects off is what the first run left.
    EXPECT_EQ(host.gameInfo, json::parse(record(2, 1, 0)));
    const Carousel& c = *host.chapters;
    EXPECT_EQ(c.curChapter, 2);
    EXPECT_NEAR(c.row()->x(), -2 * step(c), kExact);
    for (const Carousel* car : {&c, static_cast<const Carousel*>(host.walktrough.get())}) {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(button(*car, i).currentFrame(), i > 2 ? 2 : 1) << i;
            if (i <= 2) EXPECT_EQ(backFrame(*car, i), i < 2 ? 2 : 1) << i;
        }
    }
    // With effects off the "off" button takes the place of the other, so exactly one of the two is
    // visible.
    EXPECT_TRUE(museum::part(*host.options, "soundsOffBtn")->visible());
    EXPECT_FALSE(museum::part(*host.options, "soundsBtn")->visible());
}

// ---- The end screen.

TEST(EndScreenTest, ProceedShowsTheMainMenuWithMoreGamesOnTopAndClicks) {
    GameHarness h("android");
    h.saveRecord(record(20));
    h.start();
    Main& host = h.host();
    host.gotoGame();
    museum::Game& g = *host.game;
    // Standing in room 20 when the next room is asked for leads to the end screen, without playing
    // through the rooms.
    g.currentRoom = 20;
    g.gotoNextRoom();
    ASSERT_TRUE(host.end->visible());
    EXPECT_FALSE(host.menu->visible());

    std::size_t mark = h.sound().events().size();
    h.click(museum::part(*host.end, "proceed"));
    EXPECT_TRUE(host.menu->visible());
    EXPECT_TRUE(host.more->visible());
    EXPECT_EQ(host.childAt(host.numChildren() - 1), host.more.get()) << "more games brought to the front";
    EXPECT_FALSE(host.end->visible());
    // One click sound, although proceed brings up two screens.
    EXPECT_EQ(h.sound().startedSince(mark), (std::vector<std::string>{"Click"}));

    // Closing more games leaves the main menu within reach of the player.
    h.click(museum::part(*host.more, "backBtn"));
    auto* play = museum::part(*host.menu, "playBtn");
    rt::Rect b = play->bounds(nullptr);
    // Visible is not enough here: a screen left lying over the menu would take the click, so the
    // centre of play is hit tested.
    EXPECT_TRUE(h.stage().reaches(play, {b.x + b.w / 2, b.y + b.h / 2}));

    // The options screen's main-menu button after the last room: no current room to
    // take the back button from; the carousel is centred and the game hidden.
    host.chapters->initChapter(0);  // somewhere else than the record's chapter
    h.click(museum::part(*host.menu, "optionsBtn"));
    mark = h.sound().events().size();
    h.click(museum::part(*host.options, "menuBtn"));
    EXPECT_TRUE(host.menu->visible());
    EXPECT_FALSE(host.options->visible());
    EXPECT_FALSE(g.visible());
    // The index goes back to the record's 20, unclamped, while the row stops at the last button,
    // at -19 steps, just as after a start with this record.
    EXPECT_EQ(host.chapters->curChapter, 20);
    EXPECT_NEAR(host.chapters->row()->x(), -19 * step(*host.chapters), kExact);
    EXPECT_EQ(h.sound().startedSince(mark), (std::vector<std::string>{"Click"}));
}

}  // namespace
