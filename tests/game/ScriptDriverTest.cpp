// The play-script driver against the real game: what scripts see, how failures
// read, and the exit codes of the headless binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "app/MuseumProbe.h"
#include "backends/headless/ScriptDriver.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/MainMenu.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;

namespace {

struct Played {
    int rc;
    std::string out, err;
};

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }

    // Plays a script (lines joined by \n) from a file; err lines name that file.
    Played play(const std::string& script) {
        std::string path = h.dir.write("test.play", script).string();
        app::MuseumProbe probe(*h.app);
        headless::DriverContext ctx;
        ctx.stage = &h.stage();
        ctx.sound = &h.sound();
        ctx.opener = &h.opener();
        ctx.probe = &probe;
        ctx.frame = [this](double dt) { h.app->frame(dt); };
        ctx.shot = [this](const std::string& p, std::string& e) { return h.app->writePng(p, e); };
        std::ostringstream out, err;
        headless::ScriptDriver driver(ctx, path, (h.dir / "shots").string(), out, err);
        int rc = driver.run();
        return {rc, out.str(), err.str()};
    }
    std::string scriptPath() const { return (h.dir / "test.play").string(); }

    GameHarness h{"android"};
};

struct Case {
    const char* name;
    const char* script;
    int rc;
    std::string err;  // after "FILE:"; empty when the script passes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScriptOutcomeTest : public ScriptDriverTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScriptOutcomeTest, ExitCodeAndMessage) {
    const Case& c = GetParam();
    Played r = play(c.script);
    EXPECT_EQ(r.rc, c.rc);
    EXPECT_EQ(r.err, c.err.empty() ? std::string() : scriptPath() + ":" + c.err + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptOutcomeTest,
    ::testing::Values(
        Case{"Passes", "# a comment\n\nexpect screen MainMenu\nexpect visible playBtn  # trailing comment\n", 0, ""},
        Case{"WrongScreen", "expect screen MainMenu\nexpect screen OptionsMenu\nexpect screen MainMenu\n", 1,
             "2: expected screen OptionsMenu, got MainMenu"},
        Case{"ScreenAfterTap", "tap optionsBtn\nexpect screen MainMenu\n", 1,
             "2: expected screen MainMenu, got OptionsMenu"},
        Case{"HiddenObject", "expect visible soundsOffBtn\n", 1, "1: expected visible soundsOffBtn, got hidden"},
        Case{"ShownObject", "expect hidden playBtn\n", 1, "1: expected hidden playBtn, got visible"},
        Case{"NoSuchObject", "expect hidden noSuchThing\nexpect visible noSuchThing\n", 1,
             "2: expected visible noSuchThing, got no object of that name"},
        Case{"Chapter", "expect chapter 0\nexpect chapter 3\n", 1, "2: expected chapter 3, got chapter 0"},
        Case{"RoomWithoutGame", "expect room 1\n", 1, "1: expected room 1, got no game"},
        Case{"Covered", "tap optionsBtn\ntap playBtn\n", 1,
             "2: expected to press playBtn, got playBtn is covered by OptionsMenu"},
        Case{"TapHidden", "tap soundsOffBtn\n", 1, "1: expected visible soundsOffBtn, got soundsOffBtn hidden"},
        Case{"UnknownCommand", "expect screen MainMenu\njump playBtn\nexpect screen OptionsMenu\n", 2,
             "2: unknown command jump"},
        Case{"UnknownExpectation", "expect colour playBtn red\n", 2, "1: unknown expectation colour"},
        Case{"MissingArgument", "tap\n", 2, "1: tap takes 1 argument"},
        Case{"NotANumber", "wait soon\n", 2, "1: SECONDS must be a number, not soon"},
        Case{"DecimalsAccepted", "wait 0.25\ntap-at 10.5 20.25\nexpect screen MainMenu\n", 0, ""},
        // Sound windows: a run of sound expectations looks at what started since the last run.
        Case{"SoundWindowSinceTheStart", "expect sound Melo\nexpect no-sound Click\n", 0, ""},
        Case{"SoundWindowOneAction",
             "expect sound Melo\ntap optionsBtn\nexpect sound Click\nexpect no-sound Melo\nexpect no-sound Success\n",
             0, ""},
        Case{"SoundWindowClosesAfterARun", "tap optionsBtn\nexpect sound Click\nwait 0.2\nexpect sound Click\n", 1,
             "4: expected sound Click, got no sound"},
        Case{"SoundWindowListsWhatStarted", "expect sound Melo\ntap optionsBtn\ntap backBtn\nexpect no-sound Click\n",
             1, "4: expected no sound Click, got Click Click"},
        Case{"RateOpensTheStorePage",
             "tap optionsBtn\nexpect sound Click\ntap rateBtn\n"
             "expect opened play.google.com/store/apps/details?id=com.varnook.raroru\nexpect no-sound Click\n",
             0, ""},
        Case{"OpenedSincePreviousExpect",
             "tap optionsBtn\ntap rateBtn\nexpect opened play.google.com\nexpect opened play.google.com\n", 1,
             "4: expected an opened address containing play.google.com, got nothing opened"},
        Case{"OpenedOtherAddress", "tap optionsBtn\ntap rateBtn\nexpect opened apps.apple.com\n", 1,
             "3: expected an opened address containing apps.apple.com, got " +
                 std::string(museum::Main::kStoreAndroid)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptDriverTest, ShowPrintsOneLineInTheDocumentedFormat) {
    Played r = play("show playBtn\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::regex line(
        R"(show playBtn x=(-?[0-9.]+) y=(-?[0-9.]+) rotation=-?[0-9.]+ stage=(-?[0-9.]+),(-?[0-9.]+) )"
        R"(bounds=-?[0-9.]+,-?[0-9.]+,[0-9.]+,[0-9.]+ frame=([0-9]+|-) visible=1 alpha=1 text=""\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, line)) << r.out;
    auto* btn = museum::part(*h.host().menu, "playBtn");
    EXPECT_NEAR(std::stod(m[1]), btn->x(), 1e-3);
    EXPECT_NEAR(std::stod(m[2]), btn->y(), 1e-3);
    rt::Point g = btn->localToGlobal({0, 0});
    EXPECT_NEAR(std::stod(m[3]), g.x, 1e-3);
    EXPECT_NEAR(std::stod(m[4]), g.y, 1e-3);
}

TEST_F(ScriptDriverTest, ShowReportsHiddenObjectsAndTheirText) {
    Played r = play("show soundsOffBtn\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out.rfind("show soundsOffBtn ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" visible=0 "), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);

    r = play("tap playBtn\nchapter 1\nexpect screen Game\nexpect room 1\nshow roomNum\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_NE(r.out.find(" visible=1 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("text=\"1\"\n"), std::string::npos) << r.out;
}

TEST_F(ScriptDriverTest, RateButtonOnIOSOpensTheOtherStore) {
    GameHarness ios("ios");
    ios.start();
    app::MuseumProbe probe(*ios.app);
    headless::DriverContext ctx;
    ctx.stage = &ios.stage();
    ctx.sound = &ios.sound();
    ctx.opener = &ios.opener();
    ctx.probe = &probe;
    ctx.frame = [&](double dt) { ios.app->frame(dt); };
    std::string path = ios.dir.write("ios.play", "tap optionsBtn\nexpect hidden moreBtn\ntap rateBtn\n"
                                                 "expect opened apps.apple.com\n").string();
    std::ostringstream out, err;
    headless::ScriptDriver driver(ctx, path, "", out, err);
    EXPECT_EQ(driver.run(), 0) << err.str();
    ASSERT_EQ(ios.opener().opened.size(), 1u);
    EXPECT_EQ(ios.opener().opened[0], museum::Main::kStoreIOS);
}

// The binary as testers run it: exit codes and the failure line on stderr.
struct BinaryRun {
    int rc;
    std::string err;
};

BinaryRun runBinary(const testing_support::TempDir& dir, const std::string& script, bool writeScript = true) {
    std::string path = (dir / "run.play").string();
    if (writeScript) dir.write("run.play", script);
    std::string errFile = (dir / "stderr.txt").string();
    std::string cmd = std::string("'") + RARORU_BIN + "' --headless --script '" + path + "' --data-dir '" +
                      (dir / "data").string() + "' >/dev/null 2>'" + errFile + "'";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(ScriptBinaryTest, ExitCodesAreZeroOneAndTwo) {
    testing_support::TempDir dir;
    const std::string path = (dir / "run.play").string();

    BinaryRun ok = runBinary(dir, "expect screen MainMenu\ntap optionsBtn\nexpect screen OptionsMenu\n");
    EXPECT_EQ(ok.rc, 0) << ok.err;

    BinaryRun failed = runBinary(dir, "tap optionsBtn\nexpect visible soundsOffBtn\n");
    EXPECT_EQ(failed.rc, 1);
    EXPECT_EQ(failed.err, path + ":2: expected visible soundsOffBtn, got hidden\n");

    BinaryRun bad = runBinary(dir, "tap optionsBtn\nfly away\n");
    EXPECT_EQ(bad.rc, 2);
    EXPECT_EQ(bad.err, path + ":2: unknown command fly\n");

    std::filesystem::remove(path);
    BinaryRun missing = runBinary(dir, "", false);
    EXPECT_EQ(missing.rc, 2);
    EXPECT_NE(missing.err.find(path), std::string::npos) << missing.err;
}

}  // namespace
