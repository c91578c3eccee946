#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The sound synthesiser behind the sound assets. A recipe is a small JSON text:
//
//   {
//     "gain": 0.8,            peak of the finished sound (default 0.8)
//     "length": 0.5,          seconds; default: where the last layer (and its echo) ends
//     "loop": false,          true: tails wrap round to the start, so the sound repeats
//                             without a seam (then "length" is the loop's length)
//     "echo": {"time": 0.12, "feedback": 0.3, "mix": 0.4},
//     "layers": [ layer, ... ],
//     "music": { ... }        a note loop instead of (or as well as) layers
//   }
//
// A layer is one oscillator with its own envelope and filters:
//   "wave": "sine" | "square" | "saw" | "triangle" | "noise" | "crackle"
//   "freq": 440, "to": 220     pitch in Hz, and the pitch it sweeps to over the layer
//   "sweep": "exp" | "lin"     shape of the sweep (default exp)
//   "start": 0, "dur": 0.2     seconds; dur includes the release
//   "amp": 1
//   "env": [attack, decay, sustain, release]   seconds, seconds, level, seconds
//   "lowpass": 2000, "highpass": 100, "poles": 1   one-pole filters (poles: 1..4 in a row)
//   "repeat": 3, "every": 0.05  copies of the layer, that many seconds apart
//   "fade": 0.7, "pitchStep": 1.05, "jitter": 0.2   per-copy level and pitch factors,
//                               random timing spread as a fraction of "every"
//   "trem": [rate Hz, depth 0..1], "vib": [rate Hz, depth as a fraction of the pitch]
//   "duty": 0.5                 pulse width of "square"
//   "density": 40               "crackle": random snaps per second
//
// Music: {"tempo": 96, "beats": 64, "voices": [voice, ...]}. A voice has "wave", "amp",
// "env", "lowpass", "highpass", "poles", "vib", "detune" (cents, a second detuned
// oscillator), "legato" (fraction of each note's length that it is held, default 0.9)
// and "notes": "A4/1 C5/0.5 -/1 A3+C4+E4/4": pitch (or chord, or "-" for a rest) and
// length in beats. A voice's notes repeat until they fill "beats". The music always
// loops seamlessly.
namespace rt::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Crackle };

struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

struct Filters {
    double lowpass = 0.0;   // Hz, 0 = off
    double highpass = 0.0;  // Hz, 0 = off
    int poles = 1;
};

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 440.0;
    double freqTo = 0.0;  // 0 = no sweep
    bool expSweep = true;
    double start = 0.0;
    double dur = 0.1;
    double amp = 1.0;
    Envelope env;
    Filters filters;
    int repeat = 1;
    double every = 0.0;
    double fade = 1.0;
    double pitchStep = 1.0;
    double jitter = 0.0;
    double tremRate = 0.0, tremDepth = 0.0;
    double vibRate = 0.0, vibDepth = 0.0;
    double duty = 0.5;
    double density = 0.0;

    double end() const { return start + (repeat - 1) * every + dur; }
};

struct Note {
    std::vector<double> freqs;  // empty for a rest
    double beats = 1.0;
};

struct Voice {
    Wave wave = Wave::Triangle;
    double amp = 1.0;
    Envelope env;
    Filters filters;
    double vibRate = 0.0, vibDepth = 0.0;
    double detuneCents = 0.0;
    double legato = 0.9;
    std::vector<Note> notes;
};

struct Music {
    double tempo = 0.0;  // beats a minute; 0 = no music
    double beats = 0.0;
    std::vector<Voice> voices;
};

struct Echo {
    double time = 0.0;
    double feedback = 0.0;
    double mix = 0.0;
};

struct Recipe {
    double gain = 0.8;
    double length = 0.0;
    bool loop = false;
    Echo echo;
    std::vector<Layer> layers;
    Music music;
};

// A recipe that cannot be understood; the message says what and where, on one line.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a recipe (unknown keys and impossible values are errors).
Recipe parseRecipe(std::string_view json);

// Frequency of a note name such as "A4", "C#5" or "Bb3"; throws RecipeError.
double noteFrequency(std::string_view note);

// Length of the rendered sound in frames at rt::Sound::kSampleRate.
std::size_t frameCount(const Recipe& recipe);

// Renders the recipe: mono samples, peak-normalised to recipe.gain. The seed makes
// the noise of a sound the same on every run.
std::vector<float> render(const Recipe& recipe, std::uint32_t seed);

}  // namespace rt::synth
