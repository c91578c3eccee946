// The window's size, place and full-screen state between runs: the file, fitting a
// remembered place to the screens there are now, and the window itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/WindowMemory.h"
#include "backends/sdl/SdlWindow.h"
#include "runtime/io/Storage.h"
#include "support/TempDir.h"

namespace {

using app::WindowPlacement;
using sdlb::ScreenRect;

TEST(WindowMemoryTest, APlacementComesBackFromItsTextAndDamagedTextGivesNone) {
    // The negative x stands for a screen to the left of the main one, so the sign has to survive
    // the round trip along with the full-screen flag.
    for (WindowPlacement p : {WindowPlacement{10, 20, 960, 540, false}, WindowPlacement{-1280, 0, 1600, 900, true}})
        EXPECT_EQ(app::parsePlacement(app::formatPlacement(p)), p);

    // Well-formed text from the formatter itself. Cases built on it by appending a line are
    // refused for that extra line alone.
    const std::string good = app::formatPlacement({10, 20, 960, 540, false});
    struct Case {
        const char* what;
        std::string text;
    };
    // One flaw spoils the whole text: no case may yield a placement with the bad value defaulted
    // or skipped. The binary case passes its length explicitly because it begins with a zero byte.
    const Case damaged[] = {
        {"empty", ""},
        {"another header", "window 1\nx=1\ny=1\nw=9\nh=9\nfullscreen=0\n"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a value missing", "raroru-window 1\nx=1\ny=1\nw=9\nfullscreen=0\n"},
        {"a key twice", good + "w=200\n"},
        {"an unknown key", good + "z=1\n"},
        {"not a number", "raroru-window 1\nx=1\ny=one\nw=9\nh=9\nfullscreen=0\n"},
        {"trailing junk", "raroru-window 1\nx=1\ny=1\nw=9px\nh=9\nfullscreen=0\n"},
        {"no size", "raroru-window 1\nx=1\ny=1\nw=0\nh=9\nfullscreen=0\n"},
        {"a huge size", "raroru-window 1\nx=1\ny=1\nw=99999999\nh=9\nfullscreen=0\n"},
        {"full screen neither 0 nor 1", "raroru-window 1\nx=1\ny=1\nw=9\nh=9\nfullscreen=2\n"},
        {"binary", std::string("\0\xff\xfe raroru", 9)},
    };
    for (const auto& c : damaged) EXPECT_FALSE(app::parsePlacement(c.text)) << c.what;
}

TEST(WindowMemoryTest, ARememberedPlaceIsFittedToTheScreensThereAreNow) {
    // Two screens side by side: the second starts at x = 1920, ends at x = 3200 and is 50 lower in
    // height than the first.
    const std::vector<ScreenRect> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* what;
        WindowPlacement asked, expected;
        std::vector<ScreenRect> screens;
    };
    // A window that still overlaps a screen is moved just far enough: x = 2880 with width 800
    // would end at 3680, so it moves to 2400 and ends at 3200. One that touches no screen is
    // centred on the first, at (1920 - 800) / 2 = 560 and (1050 - 450) / 2 = 300. With no screens
    // at all, even the least size isn't applied.
    const Case cases[] = {
        {"on its screen: as it was", {100, 80, 960, 540, false}, {100, 80, 960, 540, false}, two},
        {"on the second screen: stays there", {2000, 100, 800, 450, true}, {2000, 100, 800, 450, true}, two},
        {"hanging over the right edge: pulled in", {1900 + 1280 - 300, 50, 800, 450, false},
         {1920 + 1280 - 800, 50, 800, 450, false}, two},
        {"its screen has gone: centred on the first", {2500, 300, 800, 450, false},
         {(1920 - 800) / 2, (1050 - 450) / 2, 800, 450, false}, {{0, 0, 1920, 1050}}},
        {"far above every screen: centred", {100, -5000, 960, 540, false},
         {(1920 - 960) / 2, (1050 - 540) / 2, 960, 540, false}, two},
        {"larger than its screen: shrunk to it", {0, 0, 4000, 3000, false}, {0, 0, 1920, 1050, false}, two},
        {"smaller than the least size: grown", {10, 10, 20, 10, false}, {10, 10, 240, 135, false}, two},
        {"no screens known: untouched", {-9, -9, 50, 50, false}, {-9, -9, 50, 50, false}, {}},
    };
    // 240 and 135 are the least width and height, which is where the grown case gets its size.
    for (const auto& c : cases) EXPECT_EQ(sdlb::fitToScreens(c.asked, c.screens, 240, 135), c.expected) << c.what;
}

TEST(WindowMemoryTest, TheFileIsReplacedWholeAndADamagedOneIsReportedAndIgnored) {
    testing_support::TempDir dir;
    rt::Storage storage(dir.path());
    std::vector<std::string> reports;
    // Collects each reported line, so the test can tell a silent "no placement" from a reported
    // one.
    storage.setReport([&](std::string_view line) { reports.emplace_back(line); });

    EXPECT_FALSE(app::loadPlacement(storage)) << "no file yet";
    EXPECT_TRUE(reports.empty()) << "a first start is no damage";

    const WindowPlacement p{300, 200, 1280, 720, true};
    ASSERT_TRUE(app::savePlacement(storage, p));
    EXPECT_EQ(app::loadPlacement(storage), p);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), app::kWindowFile) << "nothing else is left in the folder";

    // The header is right but most keys are missing, so the file is recognised and then refused as
    // incomplete.
    dir.write(app::kWindowFile, "raroru-window 1\nx=3\n");
    // Planted after the storage was constructed, with loadPlacement the only call before the check
    // below, so loading is what has to clear it.
    dir.write(std::string(app::kWindowFile) + ".tmp-Ab12Cd", "half a write");
    EXPECT_FALSE(app::loadPlacement(storage));
    // Exactly one line: the damaged file is reported once and removing the leftover adds no
    // report. Being an ASSERT, it also guards the reports[0] below.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("window.ini"), std::string::npos) << reports[0];
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(app::kWindowFile) + ".tmp-Ab12Cd")))
        << "a write cut off by a kill is cleared away";

    // The file has to go first, since a folder can't be created where a file stands. Unlike a
    // missing file, a folder under this name is reported, which takes the count from one to two.
    std::filesystem::remove(dir / app::kWindowFile);
    std::filesystem::create_directory(dir / app::kWindowFile);
    EXPECT_FALSE(app::loadPlacement(storage)) << "a folder in its place";
    EXPECT_EQ(reports.size(), 2u);
}

// The window opens where it was and reports where it is (SDL's dummy video driver,
// asked for on purpose, stands in for a desktop).
TEST(WindowMemoryTest, TheWindowOpensAtItsRememberedPlaceAndReportsIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdlb::WindowOptions options;
    options.placement = WindowPlacement{40, 30, 800, 450, false};
    std::string error;
    auto window = sdlb::SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    SDL_Rect screen{};
    // Asked only after the window is open, because SDL answers display queries once its video part
    // is running.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0);
    WindowPlacement now = window->placement();
    EXPECT_EQ(now.w, 800);
    EXPECT_EQ(now.h, 450);
    EXPECT_FALSE(now.fullscreen);
    // The expected place is computed from the screen SDL reports, so the test doesn't depend on
    // the dummy driver's screen size.
    EXPECT_EQ(now, sdlb::fitToScreens(*options.placement, {{screen.x, screen.y, screen.w, screen.h}}, 240, 135));

    // Closes the first window before the second is opened with the same options, so the two never
    // exist together.
    window.reset();
    options.placement->fullscreen = true;
    window = sdlb::SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->placement().fullscreen);
    EXPECT_EQ(window->placement().w, 800) << "the normal size is kept for leaving full screen";
}

}  // namespace
