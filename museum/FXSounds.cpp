/*
 * Keeps a table of named sounds, each with its latest channel and level, and plays, stops and
 * scales them. The state is static and shared by the whole program, so init has to run before a
 * name can be played. Playing a name stores a new channel in its entry and then sets the volume
 * through setVol, which also records the music's level for later plays. Names that are unknown and
 * channels that can't be used are logged, not thrown.
 */
#include "museum/FXSounds.h"

#include <array>
#include <cmath>

#include "runtime/Runtime.h"
#include "runtime/media/SoundLibrary.h"

namespace museum {
namespace {

using namespace std::string_view_literals;

// Registration order of the sound bank. The music comes first.
constexpr std::array kSoundNames = {
    "Melo"sv, "Collect"sv, "Toggle"sv, "Success"sv, "OpenDoor"sv, "CutWire"sv, "Click"sv,
    "UseScrewdriver"sv,
    "SFXRoom2OpenCase"sv, "SFXRoom2Handle"sv, "SFXRoom2Lock"sv, "SFXRoom2Vase"sv,
    "SFXRoom3Button"sv, "SFXRoom3Lasers"sv, "SFXRoom3BoxClick"sv, "SFXRoom3Safe"sv, "SFXRoom3Vent"sv,
    "SFXRoom3BoxOpen"sv,
    "SFXRoom4Clock"sv, "SFXRoom4Lockpick"sv,
    "SFXRoom5Glue"sv, "SFXRoom5Ladder"sv, "SFXRoom5LockerOpen"sv, "SFXRoom5LockerPuzzle"sv,
    "SFXRoom5LockerUnlock"sv, "SFXRoom5Vent"sv,
    "SFXRoom6Planks"sv, "SFXRoom6Open"sv, "SFXRoom6Lighter"sv, "SFXRoom6Handle"sv, "SFXRoom6Watch"sv,
    "SFXRoom6PlacePart"sv, "SFXRoom6Candle"sv,
    "SFXRoom14Powder"sv,
    "SFXRoom7Figures"sv, "SFXRoom7Painting"sv, "SFXRoom7Handle"sv, "SFXRoom7Numbers"sv, "SFXRoom7Door"sv,
    "SFXRoom8Figures"sv, "SFXRoom8Drawer"sv, "SFXRoom8Handle"sv, "SFXRoom8TV"sv, "SFXRoom8Door"sv,
    "SFXRoom8Chair"sv,
    "SFXRoom9Button"sv, "SFXRoom9FuseBox"sv, "SFXRoom9Painting"sv, "SFXRoom9Fuse"sv, "SFXRoom9Bars"sv,
    "SFXRoom9Wires"sv,
    "SFXRoom10Vent"sv, "SFXRoom10Fire"sv, "SFXRoom10Stone"sv, "SFXRoom10Runes"sv,
    "SFXRoom11Door"sv, "SFXRoom11Cardboard"sv, "SFXRoom11Pieces"sv, "SFXRoom11Vent"sv,
    "SFXRoom12Safepin"sv, "SFXRoom12Glass"sv, "SFXRoom12Marker"sv, "SFXRoom12Door"sv,
    "SFXRoom13Drawer"sv, "SFXRoom13Lever"sv, "SFXRoom13Vent"sv,
    "SFXRoom14CannonBreak"sv, "SFXRoom14Cannon"sv, "SFXRoom14Glass"sv, "SFXRoom14FireMatch"sv,
    "SFXRoom15Chain"sv, "SFXRoom15Fire"sv, "SFXRoom15Lever"sv, "SFXRoom15Sword"sv,
    "SFXRoom15RemoveSword"sv, "SFXRoom15Water"sv,
    "SFXRoom16Pieces"sv, "SFXRoom16Statue"sv, "SFXRoom16Lever"sv, "SFXRoom16Stones"sv,
    "SFXRoom17Tap"sv, "SFXRoom17Open"sv, "SFXRoom17Globe"sv, "SFXRoom17Book"sv,
    "SFXRoom17PA"sv, "SFXRoom17PB"sv, "SFXRoom17PC"sv, "SFXRoom17PD"sv, "SFXRoom17PE"sv,
    "SFXRoom17PF"sv, "SFXRoom17PG"sv,
    "SFXRoom18C4"sv, "SFXRoom18Tubes"sv, "SFXRoom18Button"sv, "SFXRoom18OvenBreak"sv, "SFXRoom18PIN"sv,
    "SFXRoom18Pouring"sv, "SFXRoom18Stir"sv, "SFXRoom18Temp"sv, "SFXRoom18Key"sv,
    "SFXRoom19CashButton"sv, "SFXRoom19CashLever"sv, "SFXRoom19Film"sv, "SFXRoom19RadioTear"sv,
    "SFXRoom19ScrewFan"sv, "SFXRoom19TV"sv, "SFXRoom19TVButton"sv,
    "SFXRoom20Crate"sv, "SFXRoom20Electricity"sv, "SFXRoom20AC"sv, "SFXRoom20Heli"sv,
    "SFXRoom20Switch"sv, "SFXRoom20Cage"sv, "SFXRoom20Paper"sv, "SFXRoom20Bulb"sv, "SFXRoom20Statue"sv,
};
// Adding or removing a name means changing this count too, or the build fails.
static_assert(kSoundNames.size() == 116);

constexpr int kMusicLoops = 10000;
constexpr double kMusicStartLevel = 0.5;
// Holds the music below the effects: a master volume of 0.5 passes 0.3 to setVol for the music and
// 0.5 for the rest.
constexpr double kMusicMasterFactor = 0.6;

}  // namespace

std::map<std::string, FXSounds::Entry> FXSounds::sounds_;
double FXSounds::effectsLevel = 1;
double FXSounds::musicLevel = 1;
bool FXSounds::inited = false;
rt::Runtime* FXSounds::runtime_ = nullptr;

// The span views a constant array, so it stays valid for the whole run and doesn't need init.
std::span<const std::string_view> FXSounds::names() { return kSoundNames; }

void FXSounds::init(rt::Runtime& runtime) {
    // Must be set before the loop, because addSound does nothing without a runtime.
    runtime_ = &runtime;
    sounds_.clear();
    for (std::string_view name : kSoundNames) addSound(std::string(name), name == kMusic ? 0 : 1);
    inited = true;
    // Needs the music's entry from the loop above. The two level fields aren't reset here, so a
    // repeated init starts the music from the current musicLevel.
    doPlay(kMusic, 0, kMusicLoops, kMusicStartLevel, true);
}

void FXSounds::addSound(const std::string& name, double level) {
    if (!runtime_) return;
    Entry entry;
    // Without a library the entry still exists but has no sound, so doPlay finds the name and
    // leaves its channel null.
    if (runtime_->sounds) entry.sound = runtime_->sounds->create(name);
    entry.channel = std::make_shared<rt::IdleChannel>();
    // Drops any fraction, so 0.5 would be stored as 0; doPlay later overwrites this with its own
    // level, untruncated.
    entry.v = std::trunc(level);
    sounds_[name] = std::move(entry);
}

void FXSounds::doPlay(const std::string& name, double offsetMs, int loops, double level, bool music) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        if (runtime_) runtime_->log.line("Couldnt play " + name);
        return;
    }
    Entry& entry = it->second;
    // Cleared first so that a skipped or failed play leaves null, which setVol checks. The earlier
    // channel isn't stopped here, and doStop can then reach only the newest one.
    entry.channel = nullptr;
    if (runtime_ && runtime_->sound && entry.sound) {
        try {
            entry.channel = runtime_->sound->play(entry.sound, offsetMs, loops);
        } catch (...) {
            entry.channel = nullptr;
        }
    }
    entry.v = level;
    const double x = (music ? musicLevel : effectsLevel) * level;
    // setVol multiplies by entry.v again. For the first music start, x is 1 * 0.5 = 0.5, the
    // channel is set to 0.5 * 0.5 = 0.25 and musicLevel becomes 0.5.
    setVol(name, x);
}

void FXSounds::doStop(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end() || !it->second.channel) return;
    // Errors from a channel are swallowed so that stopAll carries on with the remaining sounds.
    try {
        it->second.channel->stop();
    } catch (...) {
    }
}

void FXSounds::setVol(const std::string& name, double x) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    Entry& entry = it->second;
    if (!entry.channel || !entry.channel->working()) {
        if (runtime_) runtime_->log.line("Couldnt change volume");
        return;
    }
    entry.channel->setVolume(x * entry.v);
    // Reached only with a working channel; otherwise musicLevel keeps its old value.
    if (name == kMusic) musicLevel = x;
}

void FXSounds::setMasterVolume(double p) {
    effectsLevel = p;
    // Effects that start later pick up the new level from effectsLevel, while this loop adjusts
    // the channels already held. setVol only looks names up, so the map isn't altered during the
    // walk.
    for (auto& [name, entry] : sounds_) setVol(name, name == kMusic ? p * kMusicMasterFactor : p);
}

void FXSounds::stopAll() {
    for (auto& [name, entry] : sounds_) doStop(name);
}

void FXSounds::reset() {
    // Drops the entries without calling stop on their channels; stopAll finds nothing once this
    // has run, so it has to be called earlier if sounds should end.
    sounds_.clear();
    effectsLevel = 1;
    musicLevel = 1;
    inited = false;
    runtime_ = nullptr;
}

}  // namespace museum
