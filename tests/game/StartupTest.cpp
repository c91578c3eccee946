// The host's start-up: the record it loads (or replaces), the screens it stacks,
// the sound it starts, the platform path it takes; and pausing and resuming.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "runtime/io/Device.h"
#include "support/GameHarness.h"

using museum::FXSounds;
using museum::Main;
using nlohmann::json;
using testing_support::GameHarness;

namespace {

// Expected record when no usable one was stored. The comparison is by value and ignores field
// order, since nlohmann objects sort their keys, so tests can hold it against both the record in
// memory and the one parsed back from disk.
const json kDefault = {{"saved", true}, {"curChapter", 0}, {"music", 1}, {"effects", 1}};
// File in the data folder that holds the record as bare JSON text. It has no length prefix, so
// tests parse it directly instead of through recordIn.
const char* kMirror = "com.varnook.Raroru.kv";

// Binary mode keeps the two prefix bytes as they are on every platform. A file that cannot be
// opened gives an empty string rather than an error, and recordIn turns that into null.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record a save file holds, or null when it holds none.
json recordIn(const std::string& bytes) {
    // The length prefix takes two bytes. Without this check the next line would index past the end
    // of an empty or one-byte file.
    if (bytes.size() < 2) return nullptr;
    // The length is stored high byte first: bytes 0x01 0x2C give 1 * 256 + 44 = 300. The casts
    // matter because a plain char of 0x80 or more may be negative and would spoil the sum.
    std::size_t n = (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
    // The text must fill the file exactly, so both a cut-off file and one with stray bytes at the
    // end count as holding no record.
    if (bytes.size() != n + 2) return nullptr;
    // With exceptions turned off, bad JSON yields a discarded value that equals no real record, so
    // the calling test fails on its comparison instead of on a throw.
    return json::parse(bytes.substr(2), nullptr, false);
}

// Reads the part's own flag, not whether a player can see it: the buttons of the options screen
// report true here even while that screen itself is hidden.
bool shown(const rt::Container& screen, const char* name) { return museum::part(screen, name)->visible(); }

// Which of the four switch buttons show: effects on, effects off, music on, music off.
std::vector<bool> switches(const GameHarness& h) {
    // The order of the four flags is fixed, and the expected vectors throughout this file rely on
    // it. With both switches on the result is {true, false, true, false}.
    const auto& o = *h.host().options;
    return {shown(o, "soundsBtn"), shown(o, "soundsOffBtn"), shown(o, "musicBtn"), shown(o, "musicOffBtn")};
}

// The visible children of the host that are screens or the game.
std::vector<std::string> visibleScreens(const GameHarness& h) {
    std::vector<std::string> out;
    // The close button is a direct child of the host but not a screen, so it is left out by name.
    // The rest keep their child order, which means a comparison with this list checks stacking as
    // well as visibility.
    for (auto& c : h.host().children())
        if (c->visible() && c->name() != "closeVideo") out.push_back(c->className());
    return out;
}

// One row per platform name handed to the harness, with the start-up results that differ between
// platforms.
struct FirstStart {
    const char* platform;
    const char* ads;       // the advertising set-up object
    bool moreButton;       // the main menu offers more games
    bool savedOnce;        // the iOS set-up saves the default record
};

// GoogleTest finds this overload by argument type and uses it in failure messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const FirstStart& p, std::ostream* os) { *os << p.platform; }

class FirstStartTest : public ::testing::TestWithParam<FirstStart> {};

// No save file is put in place before start, so the host has to make its own record. The last part
// of the test then checks what reached the disk, which depends on the platform.
TEST_P(FirstStartTest, ShowsTheMainMenuWithMusicAtHalfAndTheCarouselOnChapterOne) {
    const FirstStart& p = GetParam();
    GameHarness h(p.platform);
    std::vector<std::string> log;
    // The sink must be set before start, because the save messages counted below are logged during
    // start-up. Each line is copied into a string, so the view need not outlive the call.
    h.logSink = [&](std::string_view l) { log.emplace_back(l); };
    h.start();
    // The checks at the end read files, so pending writes have to reach the disk first.
    h.flushWrites();
    Main& host = h.host();

    EXPECT_EQ(host.gameInfo, kDefault);
    EXPECT_EQ(visibleScreens(h), (std::vector<std::string>{"MainMenu", p.ads}));
    EXPECT_EQ(shown(*host.menu, "moreBtn"), p.moreButton);
    EXPECT_FALSE(host.closeVideoBtn->visible());

    EXPECT_TRUE(h.sound().isPlaying("Melo"));
    // The music channel runs at half the music level: a level of 1 gives 0.5 here, and switching
    // music off gives 0.
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0.5);
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, 1);
    EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, 1);
    EXPECT_EQ(switches(h), (std::vector<bool>{true, false, true, false}));

    const auto& buttons = host.chapters->buttons();
    // This is an ASSERT because the loop below indexes buttons 0 to 19 and must not run on a
    // shorter list.
    ASSERT_EQ(buttons.size(), 20u);
    EXPECT_EQ(host.chapters->curChapter, 0);
    EXPECT_DOUBLE_EQ(host.chapters->row()->x(), 0);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("chapter index " + std::to_string(i));
        // The chapter in focus, index 0 on a new record, is drawn at full size and its neighbours
        // at three quarters.
        EXPECT_DOUBLE_EQ(buttons[i]->scaleX(), i == 0 ? 1 : 0.75);
        EXPECT_DOUBLE_EQ(buttons[i]->scaleY(), i == 0 ? 1 : 0.75);
        // Frame 1 is the open state and frame 2 the state of chapters not yet reached, so a new
        // record opens just the first one.
        EXPECT_EQ(buttons[i]->currentFrame(), i == 0 ? 1 : 2);
        EXPECT_EQ(museum::part<rt::Clip>(*buttons[i], "back")->currentFrame(), 1);
    }

    int saves = static_cast<int>(std::count(log.begin(), log.end(), "Saving data!"));
    // The file exists after either kind of start-up. What differs is its content: a framed record
    // on iOS, zero bytes elsewhere.
    ASSERT_TRUE(std::filesystem::exists(h.dataFile("saveData.dat")));
    if (p.savedOnce) {
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(recordIn(readBytes(h.dataFile("saveData.dat"))), kDefault);
        EXPECT_EQ(json::parse(readBytes(h.dataFile(kMirror)), nullptr, false), kDefault);
    } else {
        // Nothing is saved on this path, so the default record lives in memory alone, and neither
        // the save file nor the mirror holds a copy of it.
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(std::filesystem::file_size(h.dataFile("saveData.dat")), 0u);
        EXPECT_FALSE(std::filesystem::exists(h.dataFile(kMirror)));
    }
}

// The "auto" row expects the same results as "android". The platform string doubles as the test
// name, so it has to stay free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Platforms, FirstStartTest,
                         ::testing::Values(FirstStart{"android", "AdsAndroid", true, false},
                                           FirstStart{"ios", "AdsIOS", false, true},
                                           FirstStart{"auto", "AdsAndroid", true, false}),
                         [](const auto& info) { return std::string(info.param.platform); });

// Compares the whole child list, so an extra, missing or moved child fails the test. The close
// button starts at the bottom, index 0, and the advertising object comes last.
TEST(StartupTest, StacksTheScreensInTheirFixedOrder) {
    for (const char* platform : {"android", "ios"}) {
        SCOPED_TRACE(platform);
        GameHarness h(platform);
        h.start();
        std::vector<std::string> stack;
        // A child without a class name, such as the close button, is listed under its instance
        // name instead.
        for (auto& c : h.host().children()) stack.push_back(c->className().empty() ? c->name() : c->className());
        std::string ads = std::string(platform) == "ios" ? "AdsIOS" : "AdsAndroid";
        EXPECT_EQ(stack, (std::vector<std::string>{"closeVideo", "MainMenu", "OptionsMenu", "ChapterMenu", "MoreMenu",
                                                   "HowToPlay", "EndScreen", "WalktroughScreen", ads}));
        EXPECT_EQ(h.host().getChildByName("closeVideo"), h.host().closeVideoBtn);
    }
}

// A save file that is there and readable: what the host makes of its record.
struct Loaded {
    // Becomes the test's name in the instantiation below, so it must be unique and made of letters
    // and digits.
    const char* name;
    const char* record;
    json want;          // the record in memory after start-up
    bool mirrored;      // start-up wrote the mirror
    std::vector<bool> buttons;  // soundsBtn, soundsOffBtn, musicBtn, musicOffBtn
    double music;       // the music channel's level after start-up
};

void PrintTo(const Loaded& p, std::ostream* os) { *os << p.record; }

class LoadedRecordTest : public ::testing::TestWithParam<Loaded> {};

// The record is written before start because start-up is when the host reads it. Memory, switches,
// music level, save file and mirror are then all compared with the row.
TEST_P(LoadedRecordTest, StartsFromTheRecord) {
    const Loaded& p = GetParam();
    GameHarness h("android");
    h.saveRecord(p.record);
    // Snapshot for the byte-for-byte comparison below. Even where start-up replaces the record in
    // memory, the file must still hold the old text.
    std::string before = readBytes(h.dataFile("saveData.dat"));
    h.start();
    h.flushWrites();

    EXPECT_EQ(h.host().gameInfo, p.want);
    EXPECT_EQ(switches(h), p.buttons);
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), p.music);
    EXPECT_EQ(readBytes(h.dataFile("saveData.dat")), before) << "start-up on Android never writes the file";
    // The mirror is written when the loaded record was replaced by the default. A record that is
    // kept, even with its chapter lowered, leaves no mirror behind.
    if (p.mirrored) EXPECT_EQ(json::parse(readBytes(h.dataFile(kMirror)), nullptr, false), p.want);
    else EXPECT_FALSE(std::filesystem::exists(h.dataFile(kMirror)));
    EXPECT_EQ(h.host().chapters->curChapter, p.want["curChapter"].get<int>());
}

// In the first three rows "saved" is not the boolean true, so the whole record is dropped: chapter
// 7 becomes 0 and switches stored as 0 come back as 1. The text "true" does not count as true. In
// the other rows the record is kept; chapter 30 is lowered to 21, and an unknown field such as
// "old" survives.
INSTANTIATE_TEST_SUITE_P(
    Records, LoadedRecordTest,
    ::testing::Values(
        Loaded{"SavedFalse", R"({"saved":false,"curChapter":7,"music":0,"effects":0})", kDefault, true,
               {true, false, true, false}, 0.5},
        Loaded{"SavedMissing", R"({"curChapter":7,"music":0,"effects":0})", kDefault, true,
               {true, false, true, false}, 0.5},
        Loaded{"SavedNotABoolean", R"({"saved":"true","curChapter":7,"music":1,"effects":1})", kDefault, true,
               {true, false, true, false}, 0.5},
        Loaded{"ChapterAboveTheLastRoom", R"({"saved":true,"curChapter":30,"music":1,"effects":1})",
               {{"saved", true}, {"curChapter", 21}, {"music", 1}, {"effects", 1}}, false,
               {true, false, true, false}, 0.5},
        Loaded{"MusicOffEffectsOn", R"({"saved":true,"curChapter":3,"music":0,"effects":1})",
               {{"saved", true}, {"curChapter", 3}, {"music", 0}, {"effects", 1}}, false,
               {true, false, false, true}, 0},
        Loaded{"EffectsOffMusicOn", R"({"saved":true,"curChapter":3,"music":1,"effects":0})",
               {{"saved", true}, {"curChapter", 3}, {"music", 1}, {"effects", 0}}, false,
               {false, true, true, false}, 0.5},
        Loaded{"ExtraFieldKept", R"({"saved":true,"curChapter":2,"music":1,"effects":1,"old":"x"})",
               {{"saved", true}, {"curChapter", 2}, {"music", 1}, {"effects", 1}, {"old", "x"}}, false,
               {true, false, true, false}, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupTest, MusicOffIsSilentFromTheFirstFrame) {
    GameHarness h("android");
    h.saveRecord(R"({"saved":true,"curChapter":0,"music":0,"effects":1})");
    h.start();
    // Every level the music channel was given before the first frame was drawn; the
    // last one is what is heard from the first frame on.
    ASSERT_TRUE(h.sound().isPlaying("Melo"));
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0);
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, 0);
    // A second of running time shows that no fade or timer started at launch raises the level
    // again.
    h.wait(1);
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0);
}

// Calls a static function, so no harness or running game is needed.
TEST(StartupTest, PlatformCodeIsTheFirstThreeLettersWithEveryAppleDeviceAsIPH) {
    struct Case {
        const char* os;
        const char* code;
    };
    // Letter case is ignored and the result is upper case: "Linux 6.1.0" gives LIN. "iPad" and
    // "iPod" would give IPA and IPO by the three-letter rule, so they are mapped to IPH. The bare
    // "iPa" shows that three letters are enough for that.
    for (auto c : {Case{"iPhone OS 17.2", "IPH"}, Case{"iPad OS 16", "IPH"}, Case{"iPod touch", "IPH"},
                   Case{"ipad", "IPH"}, Case{"Linux 6.1.0", "LIN"}, Case{"Android 14", "AND"},
                   Case{"android", "AND"}, Case{"Windows 11", "WIN"}, Case{"iPa", "IPH"}}) {
        EXPECT_EQ(Main::platformCode(c.os), c.code) << c.os;
    }
}

// Save files that are damaged in some way: the game starts with a usable record.
struct Damaged {
    const char* name;
    // Held as a std::string because the contents may include zero bytes, which would end a C
    // string early.
    std::string bytes;
    bool logsLoadError;  // the reader could not get text out of the file
};

// Builds what recordIn takes apart: the length in two bytes, high byte first, then the text. The
// default record dumps to 51 characters, so its prefix is 0x00 0x33. The braces make a
// two-character string; with parentheses the first value would be taken as a repeat count. Two
// bytes hold lengths up to 65535.
std::string framed(const std::string& text) {
    return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xff)} + text;
}

void PrintTo(const Damaged& p, std::ostream* os) { *os << p.name; }

class DamagedSaveTest : public ::testing::TestWithParam<Damaged> {};

// Checks what a usable record must satisfy rather than one exact result, so the same body serves
// every kind of damage. It then plays on from that record to show that the game really works with
// it.
TEST_P(DamagedSaveTest, StartsWithAUsableRecord) {
    const Damaged& p = GetParam();
    GameHarness h("android");
    h.saveBytes(p.bytes);
    std::vector<std::string> log;
    h.logSink = [&](std::string_view l) { log.emplace_back(l); };
    ASSERT_NO_THROW(h.start());
    Main& host = h.host();

    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test; the error text after the colon is left open.
    bool loadError = std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("Couldn't load due to error: ", 0) == 0;
    });
    EXPECT_EQ(loadError, p.logsLoadError);
    // A reference, not a copy: the comparison at the end of the test is made against the host's
    // record as it stands after the game has been opened.
    const json& r = host.gameInfo;
    // Has to hold before the lookups below, because reading a missing key from a const JSON object
    // is undefined.
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r.value("saved", false), true);
    // The type is checked before the conversion, since get<int> would quietly cut a stored 2.5
    // down to 2 and hide a fraction left in the record.
    ASSERT_TRUE(r["curChapter"].is_number_integer());
    int c = r["curChapter"].get<int>();
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 21);
    for (const char* f : {"music", "effects"}) {
        ASSERT_TRUE(r[f].is_number_integer()) << f;
        EXPECT_TRUE(r[f] == 0 || r[f] == 1) << f << " is " << r[f];
    }
    // The switches agree with the record, and chapter 1 is always open.
    int effects = r["effects"], music = r["music"];
    // Exactly one button of each pair shows: effects 0 with music 1 gives {false, true, true,
    // false}.
    EXPECT_EQ(switches(h), (std::vector<bool>{effects == 1, effects == 0, music == 1, music == 0}));
    EXPECT_EQ(host.chapters->buttons()[0]->currentFrame(), 1);

    // Playable: into the carousel, into a game, and the record saves whole.
    h.click(museum::part(*host.menu, "playBtn"));
    EXPECT_TRUE(host.chapters->visible());
    // The record may go up to 21 but the carousel has buttons 0 to 19, so 20 and 21 both land on
    // the last one. Rooms count from 1: chapter 21 gives focus 19 and room 20.
    int focus = std::min(c, 19);  // the button in the centre slot, always open
    h.click(host.chapters->buttons()[focus].get());
    ASSERT_TRUE(host.game);
    EXPECT_EQ(host.game->currentRoom, focus + 1);
    host.saveData();
    h.flushWrites();
    EXPECT_EQ(recordIn(readBytes(h.dataFile("saveData.dat"))), r);
}

// In the first four rows no text can be read. The cut-off one promises 51 characters but has 18
// after its prefix, and the non-UTF-8 one has a correct length but invalid bytes. The remaining
// rows are read without an error and fail later, as JSON or in a field's type or range.
// "EmptyText" is a valid frame of length 0, unlike the zero-byte "Empty".
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(Damaged{"Empty", "", true}, Damaged{"OneByte", std::string(1, '\0'), true},
                      Damaged{"PrefixLongerThanFile", framed(kDefault.dump()).substr(0, 20), true},
                      Damaged{"NotUtf8", framed("\xff\xfe{}"), true},
                      Damaged{"NotJson", framed("saved=true;curChapter=3"), false},
                      Damaged{"JsonArray", framed("[1,2,3]"), false},
                      Damaged{"JsonNumber", framed("20"), false},
                      Damaged{"EmptyText", framed(""), false},
                      Damaged{"ChapterNotANumber", framed(R"({"saved":true,"curChapter":"x","music":1,"effects":1})"), false},
                      Damaged{"ChapterNegative", framed(R"({"saved":true,"curChapter":-4,"music":1,"effects":1})"), false},
                      Damaged{"ChapterFraction", framed(R"({"saved":true,"curChapter":2.5,"music":1,"effects":1})"), false},
                      Damaged{"ChapterHuge", framed(R"({"saved":true,"curChapter":1e300,"music":1,"effects":1})"), false},
                      Damaged{"ChapterBeyondInt", framed(R"({"saved":true,"curChapter":4294967295,"music":1,"effects":1})"), false},
                      Damaged{"MusicSeven", framed(R"({"saved":true,"curChapter":1,"music":7,"effects":1})"), false},
                      Damaged{"SwitchesAsText", framed(R"({"saved":true,"curChapter":1,"music":"on","effects":null})"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Focus changes: all silent while away, then the switches decide.
struct Resume {
    // Switch values as stored in the record, 0 or 1.
    int music, effects;
    double melo;   // music channel level after coming back
    double click;  // level of an effect started after coming back
};

void PrintTo(const Resume& p, std::ostream* os) { *os << "music " << p.music << ", effects " << p.effects; }

class PauseResumeTest : public ::testing::TestWithParam<Resume> {};

// Follows one trip away from the game and back, checking sounds that were already running and
// sounds started while away.
TEST_P(PauseResumeTest, DeactivateSilencesAllAndActivateRestoresTheSwitches) {
    const Resume& p = GetParam();
    GameHarness h("android");
    h.saveRecord(json{{"saved", true}, {"curChapter", 0}, {"music", p.music}, {"effects", p.effects}}.dump());
    h.start();
    rt::Device& device = *h.app->runtime().device;

    // Started before the focus is lost, so that the loop below has an effect to look at as well as
    // the music.
    FXSounds::doPlay("Collect", 0, 100);  // a long-running effect
    device.deactivate();
    for (const auto& name : h.sound().playing()) EXPECT_DOUBLE_EQ(h.sound().volumeOf(name), 0) << name;
    // An effect that starts while the game is away must begin at level 0; silencing the channels
    // already playing would not cover it.
    FXSounds::doPlay("Click");
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), 0);
    h.wait(0.5);  // rooms, timers and tweens go on; the sound stays off
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0);

    device.activate();
    // The levels come from the switches, not from what was playing before: music that was switched
    // off stays at 0 after the return.
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), p.melo);
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, p.music);
    EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, p.effects);
    FXSounds::doPlay("Click");
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), p.click);
}

// The four combinations of the two switches. They act independently: the music level is 0.5 or 0
// by its own switch, the click 1 or 0 by the other.
INSTANTIATE_TEST_SUITE_P(Switches, PauseResumeTest,
                         ::testing::Values(Resume{1, 1, 0.5, 1}, Resume{0, 1, 0, 1}, Resume{1, 0, 0.5, 0},
                                           Resume{0, 0, 0, 0}),
                         [](const auto& info) {
                             // Built by hand because the text from PrintTo contains spaces and a
                             // comma, which a test name may not have.
                             return "Music" + std::to_string(info.param.music) + "Effects" +
                                    std::to_string(info.param.effects);
                         });

// The options screen's sound switches: levels, the click that follows, and the save.
class EffectsSwitchTest : public ::testing::TestWithParam<int> {};

// Runs once with music on and once with it off, since changing the effects level must not touch
// the music channel either way.
TEST_P(EffectsSwitchTest, OffThenOnKeepsTheMusicAtItsSwitchAndSavesEachClick) {
    const int music = GetParam();
    const double melo = music ? 0.5 : 0;
    GameHarness h("android");
    h.saveRecord(json{{"saved", true}, {"curChapter", 0}, {"music", music}, {"effects", 1}}.dump());
    h.start();
    Main& host = h.host();
    h.click(museum::part(*host.menu, "optionsBtn"));
    ASSERT_TRUE(host.options->visible());
    // Flushes first, so each call sees the save made by the latest click. An unreadable file comes
    // back as null and fails the comparison with the host's record.
    auto savedRecord = [&] {
        h.flushWrites();
        return recordIn(readBytes(h.dataFile("saveData.dat")));
    };

    // The visible button shows the present state, so clicking "soundsBtn" turns effects off and
    // puts "soundsOffBtn" in its place.
    h.click(museum::part(*host.options, "soundsBtn"));
    EXPECT_EQ(switches(h), (std::vector<bool>{false, true, music == 1, music == 0}));
    EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, 0);
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), 0) << "the click after switching effects off is not heard";
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), melo);
    EXPECT_EQ(host.gameInfo["effects"], 0);
    EXPECT_EQ(savedRecord(), host.gameInfo);

    h.click(museum::part(*host.options, "soundsOffBtn"));
    EXPECT_EQ(switches(h), (std::vector<bool>{true, false, music == 1, music == 0}));
    EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, 1);
    // Both click checks depend on order: the new level is applied before the click sound starts,
    // so switching on is heard and switching off is silent.
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), 1) << "the click after switching effects on is heard";
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), melo);
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, music);
    EXPECT_EQ(host.gameInfo["effects"], 1);
    EXPECT_EQ(savedRecord(), host.gameInfo);
}

INSTANTIATE_TEST_SUITE_P(Music, EffectsSwitchTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param ? "MusicOn" : "MusicOff"; });

// Counterpart of the effects test: the click stays at full level both times because the effects
// switch is left on.
TEST(SwitchTest, MusicSwitchSilencesAndRestoresTheMusicAndClicksAudibly) {
    GameHarness h("android");
    h.start();
    Main& host = h.host();
    h.click(museum::part(*host.menu, "optionsBtn"));

    h.click(museum::part(*host.options, "musicBtn"));
    EXPECT_EQ(switches(h), (std::vector<bool>{true, false, false, true}));
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0);
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), 1);
    EXPECT_EQ(host.gameInfo["music"], 0);

    h.click(museum::part(*host.options, "musicOffBtn"));
    EXPECT_EQ(switches(h), (std::vector<bool>{true, false, true, false}));
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0.5);
    EXPECT_EQ(host.gameInfo["music"], 1);
}

TEST(SwitchTest, TheNextStartShowsTheLastSwitchState) {
    GameHarness next("android");  // owns the data folder both runs use
    {
        GameHarness first("android");
        // Set before start, so that the first run saves into the folder the second run will load
        // from.
        first.options.dataDir = next.options.dataDir;
        first.start();
        Main& host = first.host();
        first.click(museum::part(*host.menu, "optionsBtn"));
        first.click(museum::part(*host.options, "soundsBtn"));
        first.click(museum::part(*host.options, "musicBtn"));
        // The three clicks take the record from effects 1, music 1 through 0, 1 and 0, 0 to
        // effects 1, music 0, which is what the second run must find.
        first.click(museum::part(*host.options, "soundsOffBtn"));  // effects back on, music stays off
    }
    // The inner block has ended by now, so the first game is gone and its last save must be on
    // disk before this start reads it.
    next.start();
    EXPECT_EQ(next.host().gameInfo, (json{{"saved", true}, {"curChapter", 0}, {"music", 0}, {"effects", 1}}));
    EXPECT_EQ(switches(next), (std::vector<bool>{true, false, false, true}));
    EXPECT_DOUBLE_EQ(next.sound().volumeOf("Melo"), 0);
}

}  // namespace
