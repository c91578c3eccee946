// The play-script driver against the real game: what scripts see, how failures
// read, and the exit codes of the headless binary.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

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

// What one run leaves behind: the driver's return code and everything it wrote to its two streams.
struct Played {
    int rc;
    std::string out, err;
};

// Each test gets a started game that stands at the main menu. Scripts act on that one game, so a
// second play() in the same test goes on from where the first left off.
class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }

    // Plays a script (lines joined by \n) from a file; err lines name that file.
    Played play(const std::string& script) {
        // The driver reads a real file, and its messages start with this path.
        std::string path = h.dir.write("test.play", script).string();
        app::MuseumProbe probe(*h.app);
        headless::DriverContext ctx;
        ctx.stage = &h.stage();
        ctx.sound = &h.sound();
        ctx.opener = &h.opener();
        ctx.probe = &probe;
        // The driver moves the game on through this callback, so a wait in a script runs the app's
        // own frames.
        ctx.frame = [this](double dt) { h.app->frame(dt); };
        ctx.shot = [this](const std::string& p, std::string& e) { return h.app->writePng(p, e); };
        std::ostringstream out, err;
        headless::ScriptDriver driver(ctx, path, (h.dir / "shots").string(), out, err);
        int rc = driver.run();
        return {rc, out.str(), err.str()};
    }
    // Must name the same file that play() writes, since the expected messages are built from it.
    std::string scriptPath() const { return (h.dir / "test.play").string(); }

    GameHarness h{"android"};
};

// One script with the outcome it must have. The number at the start of err is the line of the
// script that is to blame.
struct Case {
    const char* name;
    const char* script;
    int rc;
    std::string err;  // after "FILE:"; empty when the script passes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The fixture is a gtest Test already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ScriptOutcomeTest : public ScriptDriverTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScriptOutcomeTest, ExitCodeAndMessage) {
    const Case& c = GetParam();
    Played r = play(c.script);
    EXPECT_EQ(r.rc, c.rc);
    // The whole of stderr is compared, so a failure must give exactly one line and a pass none. It
    // also shows that the script stops at its first fault.
    EXPECT_EQ(r.err, c.err.empty() ? std::string() : scriptPath() + ":" + c.err + "\n");
}

// The code is 0 when all holds, 1 when the game is not as expected and 2 when the script itself is
// bad. A missing object counts as hidden but not as visible. Sound checks in a row share one
// window, and the next action after them opens a new one: once Melo has been checked, two taps
// give the list Click Click, without Melo. Opened addresses likewise count once, so a second
// identical check finds nothing opened.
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
        // Numbers are finite and in range, else the script is bad where it says so.
        Case{"WaitNotANumber", "wait nan\n", 2, "1: SECONDS must be a number, not nan"},
        Case{"WaitForever", "wait inf\n", 2, "1: SECONDS must be a number, not inf"},
        Case{"WaitBeyondAnHour", "wait 3000000000\n", 2, "1: SECONDS must be between 0 and 3600, not 3000000000"},
        Case{"WaitBeforeNow", "wait -1\n", 2, "1: SECONDS must be between 0 and 3600, not -1"},
        Case{"WaitHexadecimal", "wait 0x10\n", 2, "1: SECONDS must be a number, not 0x10"},
        Case{"ChapterHuge", "tap playBtn\nchapter 1e20\n", 2, "2: N must be between 1 and 20, not 1e20"},
        Case{"ChapterFraction", "tap playBtn\nchapter 1.5\n", 2, "2: N must be a whole number, not 1.5"},
        Case{"ExpectRoomOutOfRange", "expect room 0\n", 2, "1: N must be between 1 and 20, not 0"},
        Case{"CoordinateOverflows", "tap-at 1e400 0\n", 2, "1: X must be a number, not 1e400"},
        Case{"HoldBeforeNow", "hold-item ItemRock -1\n", 2, "1: SECONDS must be between 0 and 3600, not -1"},
        Case{"HoldWithoutTheItem", "hold-item ItemRock 0.5\n", 1, "1: expected item ItemRock in the inventory, got none"},
        Case{"ExaminingNothing", "expect examining none\nexpect examining ItemRock\n", 1,
             "2: expected examining ItemRock, got none"},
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

TEST_F(ScriptDriverTest, ScriptsThatAreNotFilesOrHaveEndlessLinesAreBad) {
    namespace fs = std::filesystem;
    // Local to this test and hides the outer Case: here a function makes the odd file, and only
    // the start of the message is given.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string err;  // what stderr starts with ("FILE" stands for the path)
    };
    // One byte over the bound. Being all # it would be a harmless comment, so nothing but its
    // length can make the script bad.
    const std::string longLine(headless::ScriptDriver::kMaxLineBytes + 1, '#');
    // Opening a pipe without a writer would block, and reading /dev/zero would never end, so both
    // must be refused rather than read. In the case with three lines the last would fail with code
    // 1 if it were reached; the expected 2 shows that the script was given up at the long line.
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "raroru: cannot read play script FILE"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "raroru: cannot read play script FILE"},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "raroru: cannot read play script FILE"},
        {"a comment line over the bound",
         [&](const fs::path& p) { std::ofstream(p) << "expect screen MainMenu\n" << longLine << "\nexpect screen Game\n"; },
         "FILE:2: a line longer than 1048576 bytes"},
        {"a last line over the bound, without a newline", [&](const fs::path& p) { std::ofstream(p) << longLine; },
         "FILE:1: a line longer than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = h.dir / "odd.play";
        // Clears what the previous case left, be it a folder, a pipe or a link. For a link, the
        // link itself is removed and not its target.
        fs::remove_all(p);
        c.make(p);
        app::MuseumProbe probe(*h.app);
        // The sound, the opener and the screenshot callback are left out, as these scripts use
        // none of them.
        headless::DriverContext ctx;
        ctx.stage = &h.stage();
        ctx.probe = &probe;
        ctx.frame = [this](double dt) { h.app->frame(dt); };
        std::ostringstream out, err;
        headless::ScriptDriver driver(ctx, p.string(), "", out, err);
        EXPECT_EQ(driver.run(), 2);
        std::string want = std::regex_replace(c.err, std::regex("FILE"), p.string());
        // Compares just the beginning, as the text after the path may vary from case to case.
        EXPECT_EQ(err.str().substr(0, want.size()), want);
        // The message must not repeat the offending line, which is over a million bytes long.
        EXPECT_LT(err.str().size(), 200u);
    }
}

TEST_F(ScriptDriverTest, ShowPrintsOneLineInTheDocumentedFormat) {
    Played r = play("show playBtn\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    // The two raw strings join into one pattern. The groups are x, y, the two stage coordinates
    // and the frame, which may be a dash. regex_match must fit the whole output, and the pattern
    // ends in a newline, so a second line or any extra text fails.
    const std::regex line(
        R"(show playBtn x=(-?[0-9.]+) y=(-?[0-9.]+) rotation=-?[0-9.]+ stage=(-?[0-9.]+),(-?[0-9.]+) )"
        R"(bounds=-?[0-9.]+,-?[0-9.]+,[0-9.]+,[0-9.]+ frame=([0-9]+|-) visible=1 alpha=1 text=""\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, line)) << r.out;
    auto* btn = museum::part(*h.host().menu, "playBtn");
    // x and y are the button's own position within its parent, while the stage pair is its origin
    // taken through all its parents. Both are held to a thousandth.
    EXPECT_NEAR(std::stod(m[1]), btn->x(), 1e-3);
    EXPECT_NEAR(std::stod(m[2]), btn->y(), 1e-3);
    rt::Point g = btn->localToGlobal({0, 0});
    EXPECT_NEAR(std::stod(m[3]), g.x, 1e-3);
    EXPECT_NEAR(std::stod(m[4]), g.y, 1e-3);
}

TEST_F(ScriptDriverTest, ShowReportsHiddenObjectsAndTheirText) {
    Played r = play("show soundsOffBtn\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    // rfind with position 0 can match only at the very start, so this checks the prefix of the
    // line.
    EXPECT_EQ(r.out.rfind("show soundsOffBtn ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" visible=0 "), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);

    // This goes on in the same game: the first script only looked at an object, so the main menu
    // is still up for the tap on playBtn. The room number gives an object with real text, where
    // the play button had none.
    r = play("tap playBtn\nchapter 1\nexpect screen Game\nexpect room 1\nshow roomNum\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_NE(r.out.find(" visible=1 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("text=\"1\"\n"), std::string::npos) << r.out;
}

TEST_F(ScriptDriverTest, RateButtonOnIOSOpensTheOtherStore) {
    // A second harness of its own, since the fixture's game runs as android. The context is
    // therefore filled from this one throughout.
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
    // One tap must open exactly one page, and its address must be the full iOS one; the script
    // itself checked just a part of it.
    ASSERT_EQ(ios.opener().opened.size(), 1u);
    EXPECT_EQ(ios.opener().opened[0], museum::Main::kStoreIOS);
}

// The binary as testers run it: exit codes and the failure line on stderr.
struct BinaryRun {
    // The exit code, or -1 when the program did not end by exiting, for example when a signal
    // killed it.
    int rc;
    std::string err;
};

// Runs the program through the shell and waits for it. stdout is thrown away and stderr goes to a
// file that is read back afterwards. The data folder lies inside dir, so runs that share a dir
// also share their saved record. With writeScript false the path is passed on without writing the
// file.
BinaryRun runBinary(const testing_support::TempDir& dir, const std::string& script, bool writeScript = true) {
    std::string path = (dir / "run.play").string();
    if (writeScript) dir.write("run.play", script);
    std::string errFile = (dir / "stderr.txt").string();
    // Single quotes keep a path with spaces in one piece for the shell.
    std::string cmd = std::string("'") + RARORU_BIN + "' --headless --script '" + path + "' --data-dir '" +
                      (dir / "data").string() + "' >/dev/null 2>'" + errFile + "'";
    // system() gives a wait status and not the exit code itself, so it has to be taken apart
    // below.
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
    // The whole of stderr again: the binary adds no lines of its own to the driver's message.
    EXPECT_EQ(failed.err, path + ":2: expected visible soundsOffBtn, got hidden\n");

    BinaryRun bad = runBinary(dir, "tap optionsBtn\nfly away\n");
    EXPECT_EQ(bad.rc, 2);
    EXPECT_EQ(bad.err, path + ":2: unknown command fly\n");

    // The earlier runs wrote this file, so it has to go before a run can meet a missing script.
    std::filesystem::remove(path);
    BinaryRun missing = runBinary(dir, "", false);
    EXPECT_EQ(missing.rc, 2);
    EXPECT_NE(missing.err.find(path), std::string::npos) << missing.err;
}

}  // namespace

namespace {

TEST(ScriptBinaryTest, ATerminationSignalEndsAHeadlessRunAsTheWindowDoes) {
    testing_support::TempDir dir;
    // The tap on musicBtn leaves a mark in the saved record that shows the script is running. The
    // wait is the longest a script may ask for, so the run cannot end by itself within the test's
    // time.
    const std::string script = dir.write("long.play", "tap optionsBtn\ntap musicBtn\nwait 3600\n").string();
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // Each signal gets a data folder of its own. In a shared one the second run would find the
        // music saved as off by the first, and the signal would be sent too early.
        const std::string data = (dir / ("data" + std::to_string(sig))).string();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child becomes the program. _exit(127) is reached only if execl fails, and leaves at
        // once without running the test program's own exit steps in the child.
        if (pid == 0) {
            ::execl(RARORU_BIN, RARORU_BIN, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Once the switch has been saved (the first start saves a record too, with
        // the music on), the run is deep in its hour of waiting.
        const auto file = std::filesystem::path(data) / "saveData.dat";
        // Tells whether the record on disk has the music off. The JSON begins after two leading
        // bytes. The file may be absent, empty or not yet readable as JSON while the run goes on,
        // so a short file or a failed parse counts as not yet, and a record without the key counts
        // as music on.
        auto musicSavedOff = [&] {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            if (bytes.size() <= 2) return false;
            auto j = nlohmann::json::parse(bytes.substr(2), nullptr, false);
            return !j.is_discarded() && j.value("music", 1) == 0;
        };
        // A loaded machine can take many seconds to get there; a signal sent before the
        // script runs would meet no handler yet.
        for (int i = 0; i < 2400 && !musicSavedOff(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // The loop above asks up to 2400 times, 25 ms apart, so for about a minute. If the switch
        // was never saved, the child is killed and collected here, because the ASSERT below leaves
        // the test at once and would leave it running.
        if (!musicSavedOff()) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
        ASSERT_TRUE(musicSavedOff()) << "the run never saved the switch";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, sig);
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        // Waits until the run has ended, so the time limit below is judged only after that.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(20));  // a loaded machine is slow
        // A program killed by the signal has no exit code. WIFEXITED holds only if it caught the
        // signal and ended by itself, and the code must then be 0, as for a script that passed.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(bytes.size(), 2u);
        // The record must still be whole after the signal: this parse throws on broken JSON,
        // unlike the one in the polling above, and the music must still be off.
        EXPECT_EQ(nlohmann::json::parse(bytes.substr(2))["music"], 0);
    }
}

TEST(ScriptBinaryTest, AFailedSaveIsOneLineOnStderrWithoutDebug) {
    testing_support::TempDir dir;
    // The same data folder that runBinary passes on. A file cannot replace a folder of that name,
    // so the save fails on any machine, whatever rights the user has.
    std::filesystem::create_directories(dir / "data" / "saveData.dat");  // a folder in the record's place
    BinaryRun r = runBinary(dir, "tap optionsBtn\ntap musicBtn\nexpect visible musicOffBtn\n");
    // A failed save does not fail the script: the switch still changes on screen, and the code
    // stays 0.
    EXPECT_EQ(r.rc, 0) << r.err;
    // The message must be there without a debug option on the command line, and must carry the
    // system's own reason.
    EXPECT_NE(r.err.find("raroru: Couldn't save progress: cannot replace "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Is a directory"), std::string::npos) << r.err;
}

}  // namespace
