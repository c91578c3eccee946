/*
 * Follows sound from JSON recipe to mixer output: a SoundLibrary turns a recipe file into a Sound,
 * whose samples are made on demand and then measured for peak, RMS and pitch. The recipes come
 * either from the installed folder or from small texts that soundFrom writes to a scratch folder.
 * The player tests mostly skip the synthesiser and play a constant sample, so that expected levels
 * can be worked out by hand. The recording player is judged by its event list and a clock the test
 * controls. The SDL player runs in real time, with SDL_AUDIODRIVER set before it is built and a
 * callback on the audio thread passing the measured peak back through a shared atomic.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "backends/headless/RecordingSoundPlayer.h"
#include "backends/sdl/SdlSoundPlayer.h"
#include "museum/FXSounds.h"
#include "runtime/Errors.h"
#include "runtime/media/SoundLibrary.h"
#include "runtime/media/Synth.h"

namespace fs = std::filesystem;

namespace {

// RARORU_ASSETS picks the assets folder at run time; without it the path compiled into the test is
// used.
std::string soundsDir() {
    const char* env = std::getenv("RARORU_ASSETS");
    return std::string(env ? env : RARORU_SOURCE_ASSETS) + "/sounds";
}

struct Stats {
    float peak = 0;
    double rms = 0;
    // Kept apart from peak because std::max(peak, NaN) returns the old peak, so a NaN sample would
    // not show there.
    bool finite = true;
};
// Measures the half-open range from..to, with to cut down to the number of samples. An empty or
// reversed range gives peak and RMS 0, so a test that expects sound fails on it instead of
// dividing by zero.
Stats statsOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Stats st;
    to = std::min(to, s.size());
    for (std::size_t i = from; i < to; ++i) {
        st.finite = st.finite && std::isfinite(s[i]);
        st.peak = std::max(st.peak, std::abs(s[i]));
        // Holds the sum of squares until the root is taken after the loop; it is summed in double
        // because long sounds add up many small values.
        st.rms += double(s[i]) * s[i];
    }
    st.rms = to > from ? std::sqrt(st.rms / double(to - from)) : 0;
    return st;
}

// Pitch from upward zero crossings over a stretch of samples.
double pitchOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 whole periods. For example, 45 crossings with 4400 samples between
    // the first and the last give 44 x 44100 / 4400 = 441 Hz. Fewer than two crossings hold no
    // period, so the answer is 0 and the division is avoided.
    return crossings > 1 ? (crossings - 1) * double(rt::Sound::kSampleRate) / double(last - first) : 0;
}

// A scratch folder of recipes, removed afterwards.
class RecipeDir {
public:
    // The folder carries the name of the running test and a clock reading, so tests run side by
    // side, or several folders in one test, do not share files. GoogleTest has no current test
    // outside a test's run, so this must not be built as a global.
    RecipeDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("raroru-sound-" + std::string(info->name()) + "-" +
                                            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(path_);
    }
    ~RecipeDir() { fs::remove_all(path_); }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a library reads it.
        std::ofstream(path_ / (name + ".json")) << text;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::shared_ptr<const rt::Sound> soundFrom(const std::string& recipe) {
    RecipeDir dir;
    dir.write("Test", recipe);
    rt::SoundLibrary lib(dir.path());
    auto sound = lib.create("Test");
    // Makes the samples now, while the library and its scratch folder still exist; callers read
    // them after both are gone.
    sound->pcm();
    return sound;
}

// ---------------------------------------------------------------- the sound bank's recipes

// Starts made at a raised level are heard at level squared (the sound bank applies the
// level twice), so those recordings are soft enough not to clip at that volume.
const std::map<std::string, double> kRaisedLevels = {
    {"SFXRoom4Clock", 3}, {"SFXRoom4Lockpick", 2}, {"SFXRoom10Runes", 2}, {"SFXRoom17Globe", 2.5}};
// Played with huge loop counts: must repeat without a seam.
const char* const kLoopingSounds[] = {"Melo", "SFXRoom4Clock", "SFXRoom20Heli"};

TEST(SoundBankRecipes, EverySoundIsAudibleUnclippedAndOfSaneLength) {
    rt::SoundLibrary lib(soundsDir());
    // Adding or removing a sound means changing this number too, so a name cannot drop out of the
    // list unnoticed.
    ASSERT_EQ(museum::FXSounds::names().size(), 116u);
    for (std::string_view n : museum::FXSounds::names()) {
        const std::string name(n);
        SCOPED_TRACE(name);
        ASSERT_TRUE(lib.has(name));
        auto sound = lib.create(name);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->name, name);
        // The length is taken before pcm() is called, so the check below compares the length the
        // recipe promises with the samples really made.
        const std::size_t frames = sound->frames();
        const std::vector<float>& pcm = sound->pcm();
        EXPECT_EQ(pcm.size(), frames);
        // The same pointer has to come back, so a second request does not lead to a second
        // rendering.
        EXPECT_EQ(lib.create(name), sound);  // cached

        const Stats st = statsOf(pcm);
        ASSERT_TRUE(st.finite);
        const double seconds = sound->durationMs() / 1000;
        if (name == "Melo") {
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 90.0);
        } else {
            EXPECT_GE(seconds, 0.015);
            EXPECT_LE(seconds, 3.0);
        }
        const auto raised = kRaisedLevels.find(name);
        if (raised == kRaisedLevels.end()) {
            EXPECT_GE(st.peak, 0.7f);
            EXPECT_LE(st.peak, 0.9f);
        } else {
            // With a raised level of 3 the sound is played 9 times as loud, so its recorded peak
            // must lie between about 0.067 (0.6 / 9) and 0.111 (1 / 9).
            const double loudest = st.peak * raised->second * raised->second;
            EXPECT_LE(loudest, 1.0);
            EXPECT_GE(loudest, 0.6);
        }
        EXPECT_GT(st.rms, st.peak * 0.02) << "barely more than a blip";
        // Effects that end do so quietly: no click at the cut.
        if (!sound->seamless) {
            EXPECT_LT(std::abs(pcm.back()), 0.01f);
        }
    }
}

TEST(SoundBankRecipes, LoopingSoundsJoinWithoutASeam) {
    rt::SoundLibrary lib(soundsDir());
    for (const char* name : kLoopingSounds) {
        SCOPED_TRACE(name);
        auto sound = lib.create(name);
        EXPECT_TRUE(sound->seamless);
        const std::vector<float>& s = sound->pcm();
        ASSERT_GT(s.size(), 1000u);
        float step = 0;  // the steepest step inside the sound
        for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
        // When the sound repeats, the last sample is followed by the first, so this is the step
        // heard at the join. It may be as large as a step the waveform makes anyway, which does
        // not stand out as a click.
        const float seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, step) << "the jump at the seam is larger than any inside";
        // No silent gap at the seam either: the music plays on over the join.
        if (std::string(name) == "Melo") {
            const std::size_t tenth = rt::Sound::kSampleRate / 10;
            EXPECT_GT(statsOf(s, s.size() - tenth).rms, 0.02);
            EXPECT_GT(statsOf(s, 0, tenth).rms, 0.02);
        }
    }
}

TEST(SoundBankRecipes, MelodyPuzzleNotesArePitchesAToG) {
    rt::SoundLibrary lib(soundsDir());
    const std::pair<const char*, double> notes[] = {{"SFXRoom17PA", 440.0},  {"SFXRoom17PB", 493.88},
                                                    {"SFXRoom17PC", 523.25}, {"SFXRoom17PD", 587.33},
                                                    {"SFXRoom17PE", 659.26}, {"SFXRoom17PF", 698.46},
                                                    {"SFXRoom17PG", 783.99}};
    for (const auto& [name, hz] : notes) {
        SCOPED_TRACE(name);
        // The pointer from create() is gone after this line, so the reference relies on the
        // library keeping the sound cached.
        const auto& s = lib.create(name)->pcm();
        // Skips the first 2000 samples, about 45 ms, to stay clear of the attack, then measures
        // half a second. The closest notes here are about 6% apart, so a tolerance of 2% cannot
        // take one for its neighbour.
        EXPECT_NEAR(pitchOf(s, 2000, 2000 + rt::Sound::kSampleRate / 2), hz, hz * 0.02);
    }
}

// Registering must stay cheap (start-up): nothing is synthesised before its first play.
// The time it takes is measured in bench/, not here.
TEST(SoundBankRecipes, RegisteringTheBankRendersNothing) {
    rt::SoundLibrary lib(soundsDir());
    for (std::string_view n : museum::FXSounds::names()) {
        auto sound = lib.create(std::string(n));
        EXPECT_FALSE(sound->rendered()) << n << ": rendered before it is first played";
    }
}

// ---------------------------------------------------------------- library errors

TEST(SoundLibrary, AMissingRecipeNamesTheSoundAndTheFile) {
    RecipeDir dir;
    rt::SoundLibrary lib(dir.path());
    EXPECT_FALSE(lib.has("SFXRoom21Nothing"));
    try {
        lib.create("SFXRoom21Nothing");
        FAIL() << "no error";
    } catch (const rt::AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("SFXRoom21Nothing"), std::string::npos) << what;
        EXPECT_NE(what.find((dir.path() / "SFXRoom21Nothing.json").string()), std::string::npos) << what;
        // The message must stay on one line.
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

TEST(SoundLibrary, ABrokenRecipeIsAnErrorNamingSoundFileAndFault) {
    struct Case {
        const char* recipe;
        const char* fault;
    };
    // The cases cover the stages of reading a recipe: JSON syntax, key names, value ranges, keys
    // that depend on each other, and notes. A misspelt key such as 'frq' has to be an error, not
    // be ignored. In the last case a voice of 3 beats does not fit a whole number of times into 4.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine", "dur": 0.1})", "JSON"},
        {R"({"layers": [{"wave": "sinus", "dur": 0.1}]})", "unknown wave 'sinus'"},
        {R"({"layers": [{"wave": "sine", "dur": 0.1, "frq": 3}]})", "unknown key 'frq'"},
        {R"({"layers": [{"wave": "sine"}]})", "missing 'dur'"},
        {R"({"layers": [{"wave": "sine", "dur": -1}]})", "'dur' out of range"},
        {R"({"layers": [{"wave": "noise", "dur": 0.1, "repeat": 3}]})", "'repeat' needs 'every'"},
        {R"({"layers": [{"wave": "crackle", "dur": 0.1}]})", "needs 'density'"},
        {R"({"layers": [{"wave": "sine", "dur": 0.1, "env": [0, 0, 2, 0]}]})", "sustain"},
        {R"({"layers": []})", "no layers"},
        {R"({"music": {"tempo": 120, "beats": 4, "voices": [{"notes": "A4/1 H4/1 C5/2"}]}})", "bad note 'H4'"},
        {R"({"music": {"tempo": 120, "beats": 4, "voices": [{"notes": "A4/1 C5"}]}})", "no '/length'"},
        {R"({"music": {"tempo": 120, "beats": 4, "voices": [{"notes": "A4/3"}]}})", "do not divide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        RecipeDir dir;
        dir.write("SFXRoom1Broken", c.recipe);
        rt::SoundLibrary lib(dir.path());
        try {
            lib.create("SFXRoom1Broken");
            // ADD_FAILURE lets the remaining cases run, where FAIL would return from the test.
            ADD_FAILURE() << "no error";
        } catch (const rt::AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("SFXRoom1Broken"), std::string::npos) << what;
            EXPECT_NE(what.find((dir.path() / "SFXRoom1Broken.json").string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// ---------------------------------------------------------------- the synthesiser

TEST(Synth, NoteNames) {
    EXPECT_DOUBLE_EQ(rt::synth::noteFrequency("A4"), 440.0);
    // C4 lies nine semitones below A4: 440 x 2^(-9/12) = 261.626.
    EXPECT_NEAR(rt::synth::noteFrequency("C4"), 261.626, 0.001);
    EXPECT_NEAR(rt::synth::noteFrequency("C#5"), 554.365, 0.001);
    EXPECT_NEAR(rt::synth::noteFrequency("Bb3"), 233.082, 0.001);
    EXPECT_NEAR(rt::synth::noteFrequency("G#4"), rt::synth::noteFrequency("Ab4"), 1e-9);
    // The bad names cover no text, a missing octave, an unknown letter, an octave out of range and
    // trailing characters.
    for (const char* bad : {"", "A", "H4", "A9", "A#", "A4x"}) EXPECT_THROW(rt::synth::noteFrequency(bad), rt::synth::RecipeError) << bad;
}

TEST(Synth, PitchSweepsAndPeakNormalising) {
    auto s = soundFrom(R"({"gain": 0.5, "layers": [{"wave": "sine", "freq": 1000, "to": 250, "dur": 1.0,
                           "env": [0, 0, 1, 0]}]})");
    const auto& pcm = s->pcm();
    ASSERT_EQ(pcm.size(), 44100u);
    EXPECT_NEAR(statsOf(pcm).peak, 0.5, 1e-4);
    // Exponential sweep: the pitch halves every half second.
    EXPECT_NEAR(pitchOf(pcm, 0, 2205), 1000 * std::pow(0.25, 0.025), 40);
    // The sweep follows 1000 x 0.25^t, which is 500 Hz at 0.5 s; the window is about 50 ms centred
    // there. The windows at the two ends are centred 0.025 s inside the sound, so they expect
    // about 966 and 259 Hz instead of 1000 and 250.
    EXPECT_NEAR(pitchOf(pcm, 22050 - 1102, 22050 + 1102), 500, 20);
    EXPECT_NEAR(pitchOf(pcm, 44100 - 2205, 44100), 250 * std::pow(4.0, 0.025), 15);
}

TEST(Synth, EnvelopeRepeatsAndFilters) {
    // Three 50 ms blips, 200 ms apart, each at 0.5 of the one before.
    auto s = soundFrom(R"({"layers": [{"wave": "square", "freq": 500, "dur": 0.05, "env": [0.001, 0, 1, 0.01],
                           "repeat": 3, "every": 0.2, "fade": 0.5}]})");
    const auto& pcm = s->pcm();
    // The last blip starts at 2 x 200 ms and lasts 50 ms, which makes 450 ms in all.
    EXPECT_NEAR(s->durationMs(), 450, 0.1);
    // Rounded down from 44.1 samples. At 400 ms the window starts 40 samples early, under 1 ms, so
    // it still takes in the blip.
    const std::size_t ms = 44;
    const float first = statsOf(pcm, 0, 50 * ms).peak, second = statsOf(pcm, 200 * ms, 250 * ms).peak,
                third = statsOf(pcm, 400 * ms, 450 * ms).peak;
    EXPECT_NEAR(second / first, 0.5, 0.05);
    EXPECT_NEAR(third / first, 0.25, 0.05);
    EXPECT_LT(statsOf(pcm, 70 * ms, 190 * ms).peak, 1e-6) << "silence between the repeats";

    // A low-pass at 200 Hz takes most of a 5 kHz tone away, a high-pass at 200 Hz keeps it.
    const char* tone = R"({"layers": [{"wave": "sine", "freq": 5000, "dur": 0.2, "env": [0, 0, 1, 0], "amp": 0.1},
                           {"wave": "sine", "freq": 50, "dur": 0.2, "env": [0, 0, 1, 0], "amp": 0.1, "%s": 200}]})";
    // The tone text is a printf format whose %s becomes the filter's key, so it can hold no other
    // percent sign. The filter sits on the 50 Hz layer alone: the low-pass leaves two tones of
    // like strength, the high-pass mainly the 5 kHz one. For a peak p, two equal sines have an RMS
    // near 0.5p and a single sine near 0.71p, and that gap is what the test looks for.
    char buf[512];
    std::snprintf(buf, sizeof buf, tone, "lowpass");
    // The measurement starts at sample 2000, about 45 ms in, to leave out the filter's settling.
    // The temporary sound lives until the end of the statement, so its samples may be read here.
    const double lowKept = statsOf(soundFrom(buf)->pcm(), 2000).rms;
    std::snprintf(buf, sizeof buf, tone, "highpass");
    const double highKept = statsOf(soundFrom(buf)->pcm(), 2000).rms;
    // Both are normalised; what differs is how much of the 50 Hz tone is left next to 5 kHz.
    EXPECT_GT(std::abs(lowKept - highKept), 0.05);
}

TEST(Synth, LoopsWrapTheirTailsAndOneShotsCutThem) {
    // The noise runs from 0.4 to 0.7 s in a sound of 0.5 s, so 0.2 s stick out past the end.
    // Looped, that tail is heard from 0 to 0.2 s; as a one-shot it is dropped and the start stays
    // exactly zero.
    const char* recipe = R"({"length": 0.5, "loop": %s,
        "layers": [{"wave": "noise", "start": 0.4, "dur": 0.3, "env": [0, 0, 1, 0]}]})";
    char buf[256];
    std::snprintf(buf, sizeof buf, recipe, "true");
    auto looped = soundFrom(buf);
    std::snprintf(buf, sizeof buf, recipe, "false");
    auto cut = soundFrom(buf);
    const std::size_t at = 44100 / 10;  // 0.1 s: only the wrapped tail sounds here
    EXPECT_GT(statsOf(looped->pcm(), 0, at).rms, 0.1);
    EXPECT_EQ(statsOf(cut->pcm(), 0, at).peak, 0.0f);
    EXPECT_TRUE(looped->seamless);
    EXPECT_FALSE(cut->seamless);
}

TEST(Synth, MusicLoopLengthAndDeterminism) {
    const char* recipe = R"({"music": {"tempo": 120, "beats": 8, "voices": [
        {"wave": "triangle", "notes": "A4/1 C5/1 E5/2"},
        {"wave": "sine", "notes": "A2+E3/2 -/2"}]},
        "layers": [{"wave": "noise", "dur": 0.1, "amp": 0.1}]})";
    auto a = soundFrom(recipe), b = soundFrom(recipe);
    EXPECT_NEAR(a->durationMs(), 4000, 0.1);  // 8 beats at 120 a minute
    // The recipe has no 'loop' key; music is seamless without it.
    EXPECT_TRUE(a->seamless);
    // The noise layer gives this comparison its point: noise too must come out the same in
    // separate renderings.
    EXPECT_EQ(a->pcm(), b->pcm());
    // The first voice repeats after its 4 beats: its E5 sounds at 1 s and again at 3 s,
    // while the second voice rests.
    for (double at : {1.15, 3.15}) {
        // E5 follows two one-beat notes, so it starts at 2 x 0.5 s = 1 s and lasts 1 s. The window
        // from 1.15 to 1.4 s lies inside it, clear of the attack; 3.15 does the same one repeat
        // later.
        const auto from = static_cast<std::size_t>(at * 44100);
        EXPECT_NEAR(pitchOf(a->pcm(), from, from + 11025), 659.26, 10) << at;
    }
}

// ---------------------------------------------------------------- the recording player

std::shared_ptr<rt::Sound> fixedSound(const std::string& name, double seconds) {
    auto s = std::make_shared<rt::Sound>();
    s->name = name;
    // Filling the samples directly avoids the synthesiser. With a constant 0.25 the output peak
    // should be 0.25 times the volume.
    s->samples.assign(static_cast<std::size_t>(seconds * rt::Sound::kSampleRate), 0.25f);
    return s;
}

TEST(RecordingSoundPlayer, RecordsEveryCallInOrder) {
    rt::RecordingSoundPlayer player;
    auto a = player.play(fixedSound("A", 1), 0, 0);
    auto b = player.play(fixedSound("B", 1), 1.7, 3);
    a->setVolume(0.25);
    b->stop();
    a->setVolume(9);
    using K = rt::SoundEvent::Kind;
    const auto& e = player.events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_TRUE(e[0].kind == K::Start && e[0].name == "A" && e[0].offsetMs == 0 && e[0].loops == 0);
    EXPECT_TRUE(e[1].kind == K::Start && e[1].name == "B" && e[1].offsetMs == 1.7 && e[1].loops == 3);
    EXPECT_TRUE(e[2].kind == K::Volume && e[2].name == "A" && e[2].value == 0.25);
    // The stop carries the same channel number as B's start, which ties the two events together.
    EXPECT_TRUE(e[3].kind == K::Stop && e[3].name == "B" && e[3].channel == e[1].channel);
    EXPECT_TRUE(e[4].kind == K::Volume && e[4].value == 9);
    EXPECT_TRUE(a->working());
    // The volume is recorded as given and not limited to 1.
    EXPECT_EQ(a->volume(), 9);
    EXPECT_EQ(player.playing(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(player.volumeOf("A"), 9);
    // -1 stands for a sound that is not playing, which keeps it apart from one playing at volume
    // 0.
    EXPECT_EQ(player.volumeOf("B"), -1);
    // The argument is an index into the events, so starting at 1 leaves out A's start at 0.
    EXPECT_EQ(player.startedSince(1), (std::vector<std::string>{"B"}));
}

TEST(RecordingSoundPlayer, ChannelLimitAndVirtualTime) {
    double now = 0;
    // The clock reads now by reference, so assigning to it moves the player's time without
    // sleeping; now is declared first so that it outlives the player.
    rt::RecordingSoundPlayer player([&] { return now; });
    EXPECT_EQ(player.maxChannels(), rt::RecordingSoundPlayer::kUnlimited);
    player.setMaxChannels(2);
    // The loop count gives extra repeats, so 3 means four rounds and an end at 2000 ms. The sound
    // below skips 100 of its 300 ms and ends at 200.
    auto loop = player.play(fixedSound("Loop", 0.5), 0, 3);   // 4 x 500 ms
    auto once = player.play(fixedSound("Once", 0.3), 100, 0);  // 200 ms
    EXPECT_EQ(player.play(fixedSound("Third", 1), 0, 0), nullptr);
    EXPECT_EQ(player.events().back().kind, rt::SoundEvent::Kind::Refused);

    now = 199;
    EXPECT_EQ(player.playing(), (std::vector<std::string>{"Loop", "Once"}));
    // The end is exclusive: at exactly 200 ms the sound is over, and its place is free for the
    // next play without a stop.
    now = 200;
    EXPECT_EQ(player.playing(), (std::vector<std::string>{"Loop"}));
    EXPECT_NE(player.play(fixedSound("Third", 1), 0, 0), nullptr);
    now = 1999;
    EXPECT_TRUE(player.isPlaying("Loop"));
    now = 2000;
    EXPECT_FALSE(player.isPlaying("Loop"));
    // Calls on ended channels are harmless and still recorded.
    loop->stop();
    once->setVolume(0);
    EXPECT_EQ(player.events().back().kind, rt::SoundEvent::Kind::Volume);
}

// ---------------------------------------------------------------- the desktop mixer

class ScopedEnv {
public:
    ScopedEnv(const char* key, const char* value) : key_(key) {
        // The old value is copied because setenv may invalidate the pointer from getenv. had_
        // tells a variable that was unset from one that was set to nothing, so the destructor can
        // restore either state. The tests declare this before the player, so the setting outlasts
        // it.
        if (const char* old = std::getenv(key)) old_ = old, had_ = true;
        setenv(key, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(key_.c_str(), old_.c_str(), 1);
        else unsetenv(key_.c_str());
    }

private:
    std::string key_, old_;
    bool had_ = false;
};

// Atomic because the mixer writes it on SDL's audio thread while the test resets and reads it.
std::atomic<int> gOutputPeak{0};
void capturePeak(void*, Uint8* stream, int len) {
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    int peak = gOutputPeak.load();
    // len counts bytes and the samples are 16 bits wide, hence the half. Widening to int first
    // lets -32768 become 32768, which does not fit in 16 bits.
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    gOutputPeak.store(peak);
}

// Peak of the mixer's output while the channel plays at this volume.
double heardPeak(rt::SdlSoundPlayer& player, const std::shared_ptr<const rt::Sound>& sound, double volume) {
    auto ch = player.play(sound, 0, -1);
    // No real peak is negative, so a refused play fails the caller's comparison.
    if (!ch) return -1;
    ch->setVolume(volume);
    // Gives output mixed before the volume change time to pass; the peak is reset after that, so
    // it covers just the next 150 ms at the wanted volume.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    gOutputPeak.store(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ch->stop();
    return gOutputPeak.load() / 32768.0;
}

TEST(SdlSoundPlayer, PlaysOnTheDummyDriverWithGainAndAChannelLimit) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    rt::SdlSoundPlayer player;
    ASSERT_TRUE(player.audioOpen()) << player.error();

    auto quiet = fixedSound("Quiet", 0.5);  // a constant 0.25
    Mix_SetPostMix(capturePeak, nullptr);
    EXPECT_NEAR(heardPeak(player, quiet, 1.0), 0.25, 0.02);
    EXPECT_NEAR(heardPeak(player, quiet, 0.5), 0.125, 0.02);
    EXPECT_NEAR(heardPeak(player, quiet, 3.0), 0.75, 0.03);  // amplified
    // 0.25 x 9 = 2.25 is beyond full scale, so the output has to stop at 1.0 and not wrap round.
    EXPECT_NEAR(heardPeak(player, quiet, 9.0), 1.0, 0.01);   // and clipped
    Mix_SetPostMix(nullptr, nullptr);

    std::vector<std::shared_ptr<rt::Channel>> held;
    for (int i = 0; i < rt::SdlSoundPlayer::kChannels; ++i) {
        // The high loop count keeps the channels busy, so the refusal below comes from the limit
        // and not from timing.
        held.push_back(player.play(quiet, 0, 10000));
        ASSERT_TRUE(held.back()) << i;
    }
    EXPECT_EQ(player.busyChannels(), rt::SdlSoundPlayer::kChannels);
    EXPECT_EQ(player.play(quiet, 0, 0), nullptr);
    held.front()->stop();
    held.front()->stop();  // twice is harmless
    auto again = player.play(quiet, 250, 0);
    ASSERT_TRUE(again);
    // The old channel object no longer reaches the mixer channel it used to hold.
    held.front()->setVolume(0);
    for (auto& ch : held) ch->stop();
    // One busy channel proves that stopping the old objects did not stop the new sound that took
    // over the first one's place. That sound starts 250 ms into a 500 ms sample, so the count has
    // to be read soon after it starts.
    EXPECT_EQ(player.busyChannels(), 1);
    again->stop();
}

TEST(SdlSoundPlayer, TheMusicRendersOffTheEventThread) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    rt::SoundLibrary lib(soundsDir());
    rt::SdlSoundPlayer player;
    ASSERT_TRUE(player.audioOpen()) << player.error();
    auto melo = lib.create("Melo");
    const auto start = std::chrono::steady_clock::now();
    // This sound has not been rendered yet, so a play that made the samples itself would show up
    // in the measured time.
    auto first = player.play(melo, 0, 10000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(first);
    EXPECT_LT(ms, 50.0);
    EXPECT_EQ(player.busyChannels(), 1);  // the channel is held while the samples are made
    first->setVolume(0.5);
    auto second = player.play(melo, 0, 0);
    ASSERT_TRUE(second);
    second->stop();  // stopped before its samples exist: never starts
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The first play still holds its channel here, whether or not its samples are ready, so
    // stopping the second must not have touched it.
    EXPECT_GE(player.busyChannels(), 1);
}

TEST(SdlSoundPlayer, WithoutAnAudioDeviceItGoesSilentButKeepsWorking) {
    // SDL knows no driver of this name, so opening the audio device fails.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    rt::SdlSoundPlayer player;
    EXPECT_FALSE(player.audioOpen());
    EXPECT_FALSE(player.error().empty());
    // Play still returns a channel that keeps its state, so code that plays sounds needs no
    // special path for a machine without audio.
    auto ch = player.play(fixedSound("A", 0.1), 0, 0);
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->working());
    ch->setVolume(2);
    EXPECT_EQ(ch->volume(), 2);
    ch->stop();
}

}  // namespace
