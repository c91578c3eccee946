/*
 * Drives FXSounds with a recording player in place of real output and checks the events, volumes
 * and log lines that result. The sound bank is static, so the fixture resets it around each test
 * and gives the runtime a fresh player, library and log. Most tests call startUp(), which runs
 * init and then sets the music's volume, and then look at what was recorded after that. Two rules
 * explain the expected numbers: setVol multiplies its argument by the sound's stored level, while
 * doPlay makes that level count twice.
 */
#include "museum/FXSounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/RecordingSoundPlayer.h"
#include "runtime/Runtime.h"
#include "runtime/media/SoundLibrary.h"

using museum::FXSounds;
using rt::SoundEvent;

namespace {

std::string soundsDir() {
    // The environment variable overrides the asset directory that was set at build time.
    const char* env = std::getenv("RARORU_ASSETS");
    return std::string(env ? env : RARORU_SOURCE_ASSETS) + "/sounds";
}

class FXSoundsTest : public ::testing::Test {
protected:
    rt::Runtime runtime;
    rt::SoundLibrary library{soundsDir()};
    rt::RecordingSoundPlayer player;
    std::vector<std::string> log;

    void SetUp() override {
        FXSounds::reset();
        runtime.sound = &player;
        runtime.sounds = &library;
        // Log lines are collected, so a test can demand an exact message or none at all.
        runtime.log.setSink([this](std::string_view line) { log.emplace_back(line); });
    }
    // The static bank holds sounds and channels and would otherwise outlive the player and
    // library, which go with the fixture.
    void TearDown() override { FXSounds::reset(); }

    // init() and the host's application of the default record's music switch.
    void startUp() {
        FXSounds::init(runtime);
        FXSounds::setVol("Melo", 1);
    }
    double volume(const std::string& name) const { return player.volumeOf(name); }
    // Returns a copy of the events from index i on, so what is recorded later does not change a
    // result already taken. Tests note the event count as a mark and pass it here.
    std::vector<SoundEvent> eventsFrom(std::size_t i) const {
        return {player.events().begin() + static_cast<long>(i), player.events().end()};
    }
};

TEST_F(FXSoundsTest, InitRegistersTheWholeBankInOrderAndStartsTheMusic) {
    const std::string expected =
        "Melo Collect Toggle Success OpenDoor CutWire Click UseScrewdriver SFXRoom2OpenCase SFXRoom2Handle "
        "SFXRoom2Lock SFXRoom2Vase SFXRoom3Button SFXRoom3Lasers SFXRoom3BoxClick SFXRoom3Safe SFXRoom3Vent "
        "SFXRoom3BoxOpen SFXRoom4Clock SFXRoom4Lockpick SFXRoom5Glue SFXRoom5Ladder SFXRoom5LockerOpen "
        "SFXRoom5LockerPuzzle SFXRoom5LockerUnlock SFXRoom5Vent SFXRoom6Planks SFXRoom6Open SFXRoom6Lighter "
        "SFXRoom6Handle SFXRoom6Watch SFXRoom6PlacePart SFXRoom6Candle SFXRoom14Powder SFXRoom7Figures "
        "SFXRoom7Painting SFXRoom7Handle SFXRoom7Numbers SFXRoom7Door SFXRoom8Figures SFXRoom8Drawer "
        "SFXRoom8Handle SFXRoom8TV SFXRoom8Door SFXRoom8Chair SFXRoom9Button SFXRoom9FuseBox SFXRoom9Painting "
        "SFXRoom9Fuse SFXRoom9Bars SFXRoom9Wires SFXRoom10Vent SFXRoom10Fire SFXRoom10Stone SFXRoom10Runes "
        "SFXRoom11Door SFXRoom11Cardboard SFXRoom11Pieces SFXRoom11Vent SFXRoom12Safepin SFXRoom12Glass "
        "SFXRoom12Marker SFXRoom12Door SFXRoom13Drawer SFXRoom13Lever SFXRoom13Vent SFXRoom14CannonBreak "
        "SFXRoom14Cannon SFXRoom14Glass SFXRoom14FireMatch SFXRoom15Chain SFXRoom15Fire SFXRoom15Lever "
        "SFXRoom15Sword SFXRoom15RemoveSword SFXRoom15Water SFXRoom16Pieces SFXRoom16Statue SFXRoom16Lever "
        "SFXRoom16Stones SFXRoom17Tap SFXRoom17Open SFXRoom17Globe SFXRoom17Book SFXRoom17PA SFXRoom17PB "
        "SFXRoom17PC SFXRoom17PD SFXRoom17PE SFXRoom17PF SFXRoom17PG SFXRoom18C4 SFXRoom18Tubes "
        "SFXRoom18Button SFXRoom18OvenBreak SFXRoom18PIN SFXRoom18Pouring SFXRoom18Stir SFXRoom18Temp "
        "SFXRoom18Key SFXRoom19CashButton SFXRoom19CashLever SFXRoom19Film SFXRoom19RadioTear "
        "SFXRoom19ScrewFan SFXRoom19TV SFXRoom19TVButton SFXRoom20Crate SFXRoom20Electricity SFXRoom20AC "
        "SFXRoom20Heli SFXRoom20Switch SFXRoom20Cage SFXRoom20Paper SFXRoom20Bulb SFXRoom20Statue";
    std::vector<std::string> want;
    std::istringstream in(expected);
    for (std::string w; in >> w;) want.push_back(w);
    // Checks the typed list itself first, so a name dropped from it is reported as a wrong count
    // and not as a long list difference.
    ASSERT_EQ(want.size(), 116u);
    std::vector<std::string> order(FXSounds::names().begin(), FXSounds::names().end());
    EXPECT_EQ(order, want);

    EXPECT_FALSE(FXSounds::inited);
    FXSounds::init(runtime);
    EXPECT_TRUE(FXSounds::inited);
    // Stops the test on a wrong count, before at() could throw for an absent name.
    ASSERT_EQ(FXSounds::sounds_.size(), 116u);
    for (const std::string& name : want) {
        const auto& entry = FXSounds::sounds_.at(name);
        ASSERT_TRUE(entry.sound) << name;
        EXPECT_EQ(entry.sound->name, name);
        ASSERT_TRUE(entry.channel) << name;
        EXPECT_TRUE(entry.channel->working()) << name;
        EXPECT_DOUBLE_EQ(entry.v, name == "Melo" ? 0.5 : 1.0) << name;
    }

    // The only thing the player heard: the music, started once, 0.5 x 0.5.
    ASSERT_EQ(player.events().size(), 2u);
    const SoundEvent& start = player.events()[0];
    EXPECT_EQ(start.kind, SoundEvent::Kind::Start);
    EXPECT_EQ(start.name, "Melo");
    EXPECT_EQ(start.offsetMs, 0);
    EXPECT_EQ(start.loops, 10000);
    EXPECT_EQ(player.events()[1].kind, SoundEvent::Kind::Volume);
    // The music's stored level is 0.5 and init starts it at 0.5, so 0.5 * 0.5 = 0.25 is heard
    // until the music switch is applied.
    EXPECT_DOUBLE_EQ(player.events()[1].value, 0.25);
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, 0.5);
    EXPECT_TRUE(log.empty());
}

TEST_F(FXSoundsTest, MusicPlaysAtHalfAfterStartUp) {
    startUp();
    // The switch at 1 times the stored level 0.5.
    EXPECT_DOUBLE_EQ(volume("Melo"), 0.5);
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, 1.0);
}

// The level is stored and also used as the starting volume, so it counts twice: level 3 is heard
// at 3 * 3 * 1 = 9, and 2.5 at 6.25. With effects at 0 the result is 0 whatever the level.
TEST_F(FXSoundsTest, AnEffectSoundsAtItsLevelSquaredTimesTheEffectsLevel) {
    struct Case {
        const char* name;
        double level;
        double effects;
        double heard;
    };
    const Case cases[] = {
        {"Click", 0.5, 1, 0.25},        {"Collect", 1, 1, 1},
        {"SFXRoom4Clock", 3, 1, 9},      {"SFXRoom4Lockpick", 2, 1, 4},
        {"SFXRoom17Globe", 2.5, 1, 6.25}, {"SFXRoom20Electricity", 0.5, 1, 0.25},
        {"Click", 0.5, 0, 0},            {"SFXRoom4Clock", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level) + " effects " + std::to_string(c.effects));
        // Starts each case from an empty bank, since the stored level and the effects level would
        // carry over from the case before.
        FXSounds::reset();
        startUp();
        FXSounds::setMasterVolume(c.effects);
        FXSounds::doPlay(c.name, 0, 0, c.level);
        EXPECT_DOUBLE_EQ(volume(c.name), c.heard);
        // The stored level is the plain one, neither squared nor scaled by the effects level, so a
        // sound started while effects are off keeps it.
        EXPECT_DOUBLE_EQ(FXSounds::sounds_.at(c.name).v, c.level);
    }
}

TEST_F(FXSoundsTest, MasterVolumeRelevelsPlayingEffectsByTheirLevelOnce) {
    startUp();
    FXSounds::doPlay("SFXRoom4Clock", 0, 9999, 3);
    EXPECT_DOUBLE_EQ(volume("SFXRoom4Clock"), 9);

    FXSounds::setMasterVolume(0);  // effects off, or the application in the background
    EXPECT_DOUBLE_EQ(volume("SFXRoom4Clock"), 0);
    EXPECT_DOUBLE_EQ(volume("Melo"), 0);  // everything is silent, the music too
    EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, 0);
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, 0);

    FXSounds::setMasterVolume(1);
    // Relevelling applies the stored level once, 1 * 3, so the sound comes back at 3 and not at
    // the 9 it started with.
    EXPECT_DOUBLE_EQ(volume("SFXRoom4Clock"), 3);
    // The master volume brings the music back at 0.6 of its stored level 0.5, which is 0.3, and
    // not at the 0.5 heard before.
    EXPECT_DOUBLE_EQ(volume("Melo"), 0.6 * 0.5);
    // Silencing changes the volume without stopping the sound, so a looping effect is still there
    // when the level returns.
    EXPECT_TRUE(player.isPlaying("SFXRoom4Clock"));
    EXPECT_TRUE(log.empty());
}

TEST_F(FXSoundsTest, SwitchingEffectsLeavesTheMusicToTheMusicSwitch) {
    for (double musicSwitch : {1.0, 0.0}) {
        SCOPED_TRACE(musicSwitch);
        FXSounds::reset();
        startUp();
        FXSounds::setMasterVolume(0);
        // setMasterVolume changes the music as well, so the switch is applied again after each
        // call. Without the last one the music would stay at 0.3 even with the switch at 0.
        FXSounds::setVol("Melo", musicSwitch);
        FXSounds::setMasterVolume(1);
        FXSounds::setVol("Melo", musicSwitch);
        EXPECT_DOUBLE_EQ(volume("Melo"), 0.5 * musicSwitch);
        EXPECT_DOUBLE_EQ(FXSounds::musicLevel, musicSwitch);
    }
}

// The bank keeps one channel for each name, the latest. A second start replaces the first channel
// without stopping it, so later volume changes and stops reach the second copy alone.
TEST_F(FXSoundsTest, OverlappingStartsLeaveTheFirstOutOfReach) {
    startUp();
    const std::size_t mark = player.events().size();
    FXSounds::doPlay("SFXRoom10Fire");
    FXSounds::doPlay("SFXRoom10Fire", 0, 0, 0.5);
    const auto events = eventsFrom(mark);
    // Four events must exist before the channels are read from positions 0 and 2.
    ASSERT_EQ(events.size(), 4u);  // start, volume, start, volume
    const int first = events[0].channel, second = events[2].channel;
    ASSERT_NE(first, second);
    EXPECT_EQ(player.startedSince(mark), (std::vector<std::string>{"SFXRoom10Fire", "SFXRoom10Fire"}));

    FXSounds::setVol("SFXRoom10Fire", 1);
    FXSounds::doStop("SFXRoom10Fire");
    const auto after = eventsFrom(mark + 4);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].kind, SoundEvent::Kind::Volume);
    EXPECT_EQ(after[0].channel, second);
    // The second start stored level 0.5, so setVol with 1 gives 1 * 0.5.
    EXPECT_DOUBLE_EQ(after[0].value, 0.5);
    EXPECT_EQ(after[1].kind, SoundEvent::Kind::Stop);
    EXPECT_EQ(after[1].channel, second);
    // The first copy plays on to its end.
    EXPECT_EQ(player.playing(), (std::vector<std::string>{"Melo", "SFXRoom10Fire"}));
}

TEST_F(FXSoundsTest, AnUnknownNameIsLoggedAndIgnored) {
    startUp();
    const std::size_t mark = player.events().size();
    FXSounds::doPlay("SFXRoom99Nothing", 0, 3, 2);
    FXSounds::doStop("SFXRoom99Nothing");
    // The one line comes from doPlay; doStop passes over an unknown name without a message.
    EXPECT_EQ(log, (std::vector<std::string>{"Couldnt play SFXRoom99Nothing"}));
    EXPECT_EQ(player.events().size(), mark);
    // The failed start must not leave an entry behind in the bank.
    EXPECT_EQ(FXSounds::sounds_.count("SFXRoom99Nothing"), 0u);
}

TEST_F(FXSoundsTest, NoFreeChannelLeavesTheSoundSilentAndLogsItsVolumeChanges) {
    startUp();
    // With a limit of one channel, the running music makes the player refuse the next start.
    player.setMaxChannels(1);  // the music holds it
    FXSounds::doPlay("Click", 0, 0, 0.5);
    EXPECT_EQ(player.events().back().kind, SoundEvent::Kind::Refused);
    // The start itself logs nothing; the message comes from setting the volume on a sound that got
    // no channel.
    EXPECT_EQ(log, (std::vector<std::string>{"Couldnt change volume"}));
    EXPECT_DOUBLE_EQ(FXSounds::sounds_.at("Click").v, 0.5);  // the level is still taken

    log.clear();
    const std::size_t mark = player.events().size();
    FXSounds::doStop("Click");  // silently nothing
    EXPECT_TRUE(log.empty());
    FXSounds::setMasterVolume(1);  // only the sound without a channel complains
    // One line for the whole bank: the music has its channel and sounds not yet started have idle
    // ones, so Click alone fails.
    EXPECT_EQ(log, (std::vector<std::string>{"Couldnt change volume"}));
    for (const SoundEvent& e : eventsFrom(mark)) EXPECT_NE(e.name, "Click");

    // Once a channel is free again the sound plays normally.
    player.setMaxChannels(rt::RecordingSoundPlayer::kUnlimited);
    log.clear();
    FXSounds::doPlay("Click", 0, 0, 0.5);
    EXPECT_DOUBLE_EQ(volume("Click"), 0.25);
    EXPECT_TRUE(log.empty());
}

// With no channels at all the music's start is refused, yet init still completes. musicLevel stays
// at 1.0, where a start that succeeds leaves 0.5.
TEST_F(FXSoundsTest, AFailedMusicStartKeepsTheMusicLevel) {
    player.setMaxChannels(0);
    FXSounds::init(runtime);
    EXPECT_TRUE(FXSounds::inited);
    EXPECT_EQ(log, (std::vector<std::string>{"Couldnt change volume"}));
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, 1.0);
}

TEST_F(FXSoundsTest, StopAllStopsTheLatestChannelOfEverySound) {
    startUp();
    FXSounds::doPlay("SFXRoom20Heli", 0, 9999);
    FXSounds::doPlay("SFXRoom4Clock", 0, 9999, 3);
    FXSounds::stopAll();
    EXPECT_TRUE(player.playing().empty());
    int stops = 0;
    for (const SoundEvent& e : player.events()) stops += e.kind == SoundEvent::Kind::Stop;
    // The three are the music, SFXRoom20Heli and SFXRoom4Clock.
    EXPECT_EQ(stops, 3);  // the sounds never started have nothing to stop
}

TEST_F(FXSoundsTest, AddSoundCutsTheLevelToAWholeNumber) {
    FXSounds::init(runtime);
    FXSounds::addSound("Click", 2.7);
    // The fraction is cut off, not rounded: 2.7 becomes 2, where rounding would give 3.
    EXPECT_DOUBLE_EQ(FXSounds::sounds_.at("Click").v, 2);
    FXSounds::addSound("Toggle");
    EXPECT_DOUBLE_EQ(FXSounds::sounds_.at("Toggle").v, 1);
    // Before its first start a sound has an idle channel that takes volume changes.
    FXSounds::setVol("Click", 0.5);
    // 0.5 times the stored level 2 gives 1.0, which shows that the cut level is the one used.
    EXPECT_DOUBLE_EQ(FXSounds::sounds_.at("Click").channel->volume(), 1.0);
    EXPECT_TRUE(log.empty());
}

// Before init the bank is empty, so each call must return without an event or an entry, and
// without marking the bank as initialised.
TEST_F(FXSoundsTest, CallsBeforeInitDoNothing) {
    FXSounds::doPlay("Click");
    FXSounds::doStop("Click");
    FXSounds::setVol("Melo", 1);
    FXSounds::setMasterVolume(0);
    FXSounds::stopAll();
    EXPECT_TRUE(player.events().empty());
    EXPECT_TRUE(FXSounds::sounds_.empty());
    EXPECT_FALSE(FXSounds::inited);

    FXSounds::setMasterVolume(1);
    startUp();
    // The calls made before init leave no trace in the music, which starts at its usual 1 * 0.5.
    EXPECT_DOUBLE_EQ(volume("Melo"), 0.5);
}

}  // namespace
