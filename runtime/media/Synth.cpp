/*
 * Parses a JSON recipe into layers, music and echo, rejecting bad input with RecipeError, and
 * renders it to mono samples. Layers and music notes both become Tones, which renderTone() shapes
 * sample by sample and a Sink adds into one buffer. Echo, peak scaling and, for a sound that does
 * not loop, an end fade follow in that order. One Rng runs through the whole render, so the same
 * recipe and seed give the same samples, and a change to one layer's random draws shifts the noise
 * of what comes after it.
 */
#include "runtime/media/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "runtime/media/Sound.h"

namespace rt::synth {
namespace {

using json = nlohmann::json;
constexpr double kRate = Sound::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// ---------------------------------------------------------------- reading

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw RecipeError(where.empty() ? what : where + ": " + what);
}

// Unknown keys are errors, so a misspelt key is reported instead of silently leaving its default
// in force.
void checkKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) fail(where, "expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) fail(where, "unknown key '" + it.key() + "'");
    }
}

// A missing key returns def without the range check, so a default may lie outside the range to
// mean "absent": 'to' defaults to 0 although a given value must be at least 1, and 'tempo' works
// the same way.
double number(const json& obj, const char* key, double def, const std::string& where, double lo,
              double hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_number()) fail(where, std::string("'") + key + "' must be a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        fail(where, std::string("'") + key + "' out of range (" + std::to_string(v) + ")");
    return v;
}

std::vector<double> numbers(const json& obj, const char* key, std::size_t n, const std::string& where) {
    // at() throws when the key is missing, so callers test contains() first.
    const json& a = obj.at(key);
    if (!a.is_array() || a.size() != n)
        fail(where, std::string("'") + key + "' must be an array of " + std::to_string(n) + " numbers");
    std::vector<double> out;
    for (const json& v : a) {
        if (!v.is_number()) fail(where, std::string("'") + key + "' must hold numbers");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < 0) fail(where, std::string("'") + key + "' must not be negative");
        out.push_back(d);
    }
    return out;
}

Wave readWave(const json& obj, const std::string& where, Wave def, bool required) {
    auto it = obj.find("wave");
    if (it == obj.end()) {
        if (required) fail(where, "missing 'wave'");
        return def;
    }
    if (!it->is_string()) fail(where, "'wave' must be a text");
    const std::string w = it->get<std::string>();
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    if (w == "crackle") return Wave::Crackle;
    fail(where, "unknown wave '" + w + "'");
}

Envelope readEnvelope(const json& obj, const std::string& where, Envelope env) {
    if (!obj.contains("env")) return env;
    auto v = numbers(obj, "env", 4, where);
    // The order is attack, decay, sustain, release. The times are in seconds; sustain is a level
    // relative to the attack's peak of 1.
    if (v[2] > 1) fail(where, "envelope sustain above 1");
    return Envelope{v[0], v[1], v[2], v[3]};
}

Filters readFilters(const json& obj, const std::string& where) {
    Filters f;
    f.lowpass = number(obj, "lowpass", 0, where, 0, 20000);
    f.highpass = number(obj, "highpass", 0, where, 0, 20000);
    // The cast drops a fraction, so 2.7 gives 2 poles. The limit of 4 matches the state arrays in
    // FilterChain.
    f.poles = static_cast<int>(number(obj, "poles", 1, where, 1, 4));
    return f;
}

void readModulation(const json& obj, const std::string& where, const char* key, double& rate, double& depth) {
    if (!obj.contains(key)) return;
    auto v = numbers(obj, key, 2, where);
    rate = v[0];
    depth = v[1];
}

Layer readLayer(const json& obj, const std::string& where) {
    checkKeys(obj, where,
              {"wave", "freq", "to", "sweep", "start", "dur", "amp", "env", "lowpass", "highpass", "poles",
               "repeat", "every", "fade", "pitchStep", "jitter", "trem", "vib", "duty", "density"});
    Layer l;
    l.wave = readWave(obj, where, Wave::Sine, true);
    l.freq = number(obj, "freq", 440, where, 1, 20000);
    l.freqTo = number(obj, "to", 0, where, 1, 20000);
    if (auto it = obj.find("sweep"); it != obj.end()) {
        if (*it == "lin") l.expSweep = false;
        else if (*it != "exp") fail(where, "'sweep' must be \"exp\" or \"lin\"");
    }
    l.start = number(obj, "start", 0, where, 0, 600);
    if (!obj.contains("dur")) fail(where, "missing 'dur'");
    l.dur = number(obj, "dur", 0, where, 0.0005, 600);
    l.amp = number(obj, "amp", 1, where, 0, 100);
    l.env = readEnvelope(obj, where, l.env);
    l.filters = readFilters(obj, where);
    l.repeat = static_cast<int>(number(obj, "repeat", 1, where, 1, 10000));
    l.every = number(obj, "every", 0, where, 0, 600);
    // Without a spacing the repeats would pile up on the same start.
    if (l.repeat > 1 && l.every <= 0) fail(where, "'repeat' needs 'every'");
    l.fade = number(obj, "fade", 1, where, 0, 4);
    l.pitchStep = number(obj, "pitchStep", 1, where, 0.01, 100);
    l.jitter = number(obj, "jitter", 0, where, 0, 2);
    readModulation(obj, where, "trem", l.tremRate, l.tremDepth);
    readModulation(obj, where, "vib", l.vibRate, l.vibDepth);
    if (l.tremDepth > 1) fail(where, "'trem' depth above 1");
    l.duty = number(obj, "duty", 0.5, where, 0.01, 0.99);
    l.density = number(obj, "density", 0, where, 0, 20000);
    // With no density the snap chance is 0 and the layer would be silent.
    if (l.wave == Wave::Crackle && l.density <= 0) fail(where, "a crackle needs 'density'");
    return l;
}

// Splits the text at white space into pitch/length tokens, where '+' joins the pitches of a chord
// and '-' is a rest. "C4+E4/2 -/1" gives a two-pitch chord of 2 beats, then a Note of 1 beat with
// no frequencies.
std::vector<Note> readNotes(const json& obj, const std::string& where) {
    auto it = obj.find("notes");
    if (it == obj.end() || !it->is_string()) fail(where, "missing 'notes' text");
    const std::string text = it->get<std::string>();
    std::vector<Note> notes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        const std::string token = text.substr(i, j - i);
        i = j;
        const auto slash = token.find('/');
        if (slash == std::string::npos) fail(where, "note '" + token + "' has no '/length'");
        Note n;
        const std::string pitch = token.substr(0, slash);
        const std::string len = token.substr(slash + 1);
        char* endp = nullptr;
        n.beats = std::strtod(len.c_str(), &endp);
        // strtod must use up the whole text, so "1x" is refused. The negated comparison refuses
        // NaN as well.
        if (len.empty() || *endp != '\0' || !(n.beats > 0))
            fail(where, "note '" + token + "' has a bad length");
        if (pitch != "-") {
            std::size_t p = 0;
            // The <= lets a trailing '+' or an empty pitch yield an empty name, which
            // noteFrequency() rejects; with < it would pass unnoticed.
            while (p <= pitch.size()) {
                std::size_t q = pitch.find('+', p);
                if (q == std::string::npos) q = pitch.size();
                try {
                    n.freqs.push_back(noteFrequency(pitch.substr(p, q - p)));
                } catch (const RecipeError& e) {
                    fail(where, e.what());
                }
                p = q + 1;
            }
        }
        notes.push_back(std::move(n));
    }
    if (notes.empty()) fail(where, "no notes");
    return notes;
}

Music readMusic(const json& obj) {
    const std::string where = "music";
    checkKeys(obj, where, {"tempo", "beats", "voices"});
    Music m;
    m.tempo = number(obj, "tempo", 0, where, 20, 400);
    m.beats = number(obj, "beats", 0, where, 1, 10000);
    if (m.tempo <= 0 || m.beats <= 0) fail(where, "needs 'tempo' and 'beats'");
    auto it = obj.find("voices");
    if (it == obj.end() || !it->is_array() || it->empty()) fail(where, "needs 'voices'");
    for (std::size_t k = 0; k < it->size(); ++k) {
        const json& v = (*it)[k];
        const std::string vw = "voice " + std::to_string(k + 1);
        checkKeys(v, vw,
                  {"wave", "amp", "env", "lowpass", "highpass", "poles", "vib", "detune", "legato", "notes"});
        Voice voice;
        voice.wave = readWave(v, vw, Wave::Triangle, false);
        voice.amp = number(v, "amp", 1, vw, 0, 100);
        voice.env = readEnvelope(v, vw, Envelope{0.01, 0.1, 0.7, 0.1});
        voice.filters = readFilters(v, vw);
        readModulation(v, vw, "vib", voice.vibRate, voice.vibDepth);
        voice.detuneCents = number(v, "detune", 0, vw, 0, 100);
        voice.legato = number(v, "legato", 0.9, vw, 0.05, 4);
        voice.notes = readNotes(v, vw);
        double total = 0;
        for (const Note& n : voice.notes) total += n.beats;
        // The notes must fill the loop a whole number of times, because renderMusic() repeats
        // them: 4 beats fit a loop of 16 four times, while 3 beats give 5.33 and are refused. The
        // tolerance absorbs rounding in sums of fractional lengths.
        const double reps = m.beats / total;
        if (std::abs(reps - std::round(reps)) > 1e-6)
            fail(vw, "notes last " + std::to_string(total) + " beats, which do not divide the loop of " +
                         std::to_string(m.beats));
        m.voices.push_back(std::move(voice));
    }
    return m;
}

// ---------------------------------------------------------------- making sound

struct SineTable {
    static constexpr int kSize = 4096;
    // The extra last entry closes the cycle, so at() can read v[i + 1] when i is 4095.
    std::array<float, kSize + 1> v{};
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // phase in [0, 1)
    float at(double phase) const {
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return v[i] + (v[i + 1] - v[i]) * f;
    }
};
const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

struct Rng {
    std::uint32_t s;
    // Xorshift would stay at 0 for ever from a state of 0, so a zero seed is replaced.
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double unit() { return next() * (1.0 / 4294967296.0); }        // [0, 1)
    float bipolar() { return static_cast<float>(unit() * 2.0 - 1.0); }  // [-1, 1)
};

// Rounds off a waveform's jump within one sample on either side, which reduces aliasing. t is the
// phase measured from the jump and dt the phase step per sample. At t = 0 it returns -1, which
// lifts a saw from -1 to 0, midway through its jump; just before the wrap it nears +1 and pulls
// the saw down towards 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One-pole filters in series; a high-pass is the input less its one-pole low-pass.
class FilterChain {
public:
    explicit FilterChain(const Filters& f) : poles_(f.poles) {
        // Turns a cutoff in Hz into the share of the remaining gap closed per sample: 1000 Hz
        // gives about 0.133. A cutoff of 0 leaves the coefficient at 0, which skips that filter.
        if (f.lowpass > 0) lpA_ = 1.0 - std::exp(-kTwoPi * f.lowpass / kRate);
        if (f.highpass > 0) hpA_ = 1.0 - std::exp(-kTwoPi * f.highpass / kRate);
    }
    double operator()(double x) {
        for (int p = 0; p < poles_; ++p) {
            if (lpA_ > 0) {
                lp_[p] += lpA_ * (x - lp_[p]);
                x = lp_[p];
            }
            if (hpA_ > 0) {
                hp_[p] += hpA_ * (x - hp_[p]);
                x -= hp_[p];
            }
        }
        return x;
    }

private:
    int poles_;
    double lpA_ = 0, hpA_ = 0;
    std::array<double, 4> lp_{}, hp_{};
};

// Writes one tone into the output buffer from a start frame on, wrapping round for
// loops and dropping what runs past the end otherwise.
class Sink {
public:
    Sink(std::vector<float>& out, bool wrap) : out_(out), wrap_(wrap) {}
    // With wrap the frame is folded into the buffer: for 100 frames, 250 becomes 50 and -10
    // becomes 90, where % alone would keep the minus sign. The modulo needs a buffer that is not
    // empty, which render() ensures by returning early.
    void seek(long frame) {
        const long n = static_cast<long>(out_.size());
        if (wrap_) {
            frame %= n;
            if (frame < 0) frame += n;
        }
        pos_ = frame;
    }
    // Adds to what is already there, so overlapping tones mix. Without wrap the position keeps
    // counting past the end and the values are dropped.
    void put(double v) {
        const long n = static_cast<long>(out_.size());
        if (pos_ >= 0 && pos_ < n) out_[pos_] += static_cast<float>(v);
        if (++pos_ == n && wrap_) pos_ = 0;
    }

private:
    std::vector<float>& out_;
    bool wrap_;
    long pos_ = 0;
};

// The settings for one sounding, filled in by renderLayer() and renderMusic(). A freqTo of 0 means
// no sweep, and dur includes the release.
struct Tone {
    Wave wave;
    double freq, freqTo;
    bool expSweep;
    double dur;
    double amp;
    Envelope env;
    Filters filters;
    double tremRate = 0, tremDepth = 0, vibRate = 0, vibDepth = 0;
    double duty = 0.5;
    double density = 0;
};

// Renders one sounding of a tone starting at a frame.
void renderTone(const Tone& t, long startFrame, Sink& sink, Rng& rng) {
    const SineTable& sine = sineTable();
    const long n = std::max<long>(1, std::lround(t.dur * kRate));
    FilterChain filter(t.filters);
    double f = t.freq;
    double fStep = 0, fMul = 1;
    const bool sweep = t.freqTo > 0 && t.freqTo != t.freq;
    if (sweep) {
        // Applied n times, the factor or the step leads from freq to freqTo. Halfway from 440 to
        // 880 Hz the pitch is about 622 Hz with the factor and 660 Hz with the step.
        if (t.expSweep) fMul = std::pow(t.freqTo / t.freq, 1.0 / n);
        else fStep = (t.freqTo - t.freq) / n;
    }
    double phase = 0, vibPhase = 0, tremPhase = 0;
    const double vibInc = t.vibRate / kRate, tremInc = t.tremRate / kRate;
    sink.seek(startFrame);
    const Envelope& e = t.env;
    const double invAttack = e.attack > 0 ? 1.0 / e.attack : 0.0;
    const double invDecay = e.decay > 0 ? 1.0 / e.decay : 0.0;
    const double invRelease = e.release > 0 ? 1.0 / e.release : 0.0;
    const double releaseAt = t.dur - e.release;
    double burst = 0;
    // A burst falls to about 37% of its level in 1.5 ms, or 66 samples.
    const double burstDecay = std::exp(-1.0 / (0.0015 * kRate));
    // density is the average number of snaps a second: 441 gives a chance of 0.01 per sample.
    const double snapChance = t.density / kRate;
    for (long i = 0; i < n; ++i) {
        const double time = i * (1.0 / kRate);
        double fi = f;
        if (t.vibDepth > 0) {
            // Vibrato bends a copy of the frequency, so its swing does not build up in the sweep
            // held in f.
            fi *= 1.0 + t.vibDepth * sine.at(vibPhase);
            vibPhase += vibInc;
            if (vibPhase >= 1.0) vibPhase -= 1.0;
        }
        // The cap of half a cycle per sample keeps polyBlep()'s two zones from overlapping, and
        // makes one subtraction enough to bring the phase back below 1.
        const double dt = std::min(fi * (1.0 / kRate), 0.5);
        double v = 0.0;
        switch (t.wave) {
            case Wave::Sine:
                v = sine.at(phase);
                break;
            case Wave::Square: {
                v = phase < t.duty ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                // The square has a second jump, down at duty. p2 is the phase measured from there,
                // wrapped into the cycle, so the same correction serves with its sign reversed.
                double p2 = phase - t.duty;
                if (p2 < 0) p2 += 1.0;
                v -= polyBlep(p2, dt);
                break;
            }
            case Wave::Saw:
                v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Wave::Triangle:
                v = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            case Wave::Noise:
                v = rng.bipolar();
                break;
            case Wave::Crackle:
                if (rng.unit() < snapChance) burst = 0.3 + 0.7 * rng.unit();
                v = rng.bipolar() * burst;
                burst *= burstDecay;
                break;
        }
        // The phase is summed step by step instead of being worked out from the time, so a
        // changing frequency causes no jump in the wave.
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        if (sweep) {
            if (t.expSweep) f *= fMul;
            else f += fStep;
        }
        double level;
        if (time < e.attack) {
            level = time * invAttack;
        } else if (time < e.attack + e.decay) {
            // The decay is a squared curve, steep at first: with a sustain of 0.5, halfway through
            // u is 0.5 and the level is 0.5 + 0.5 * 0.25 = 0.625.
            const double u = 1.0 - (time - e.attack) * invDecay;
            level = e.sustain + (1.0 - e.sustain) * u * u;
        } else {
            level = e.sustain;
        }
        // Scales whatever level the earlier stages gave, so in a short tone the release can
        // overlap the attack or decay and still bring the end down close to zero.
        if (time > releaseAt && e.release > 0) {
            const double r = std::max(0.0, (t.dur - time) * invRelease);
            level *= r * r;
        }
        level *= t.amp;
        if (t.tremDepth > 0) {
            // The added quarter cycle turns the sine into a cosine, so the tremolo starts at full
            // level and dips to 1 - tremDepth half a cycle later: a depth of 0.4 moves the gain
            // between 1 and 0.6. The branch keeps the table phase below 1.
            level *= 1.0 - t.tremDepth * (0.5 - 0.5 * sine.at(tremPhase < 0.75 ? tremPhase + 0.25 : tremPhase - 0.75));
            tremPhase += tremInc;
            if (tremPhase >= 1.0) tremPhase -= 1.0;
        }
        // The level is applied after the filter, so the filter's memory cannot blur the attack or
        // release.
        sink.put(filter(v) * level);
    }
}

void renderLayer(const Layer& l, Sink& sink, Rng& rng) {
    for (int r = 0; r < l.repeat; ++r) {
        double start = l.start + r * l.every;
        // The first sounding stays exactly on start. Later ones move by up to half of jitter *
        // every either way: a jitter of 0.5 with a spacing of 0.2 s gives at most 0.05 s.
        if (l.jitter > 0 && r > 0) start += l.jitter * l.every * (rng.unit() - 0.5);
        // Pitch and loudness change by powers of r, so the first sounding is unaltered, even with
        // a fade of 0, since pow(0, 0) is 1. Both ends of a sweep get the same factor, which keeps
        // its interval.
        const double mul = std::pow(l.pitchStep, r);
        Tone t{l.wave, l.freq * mul, l.freqTo > 0 ? l.freqTo * mul : 0.0, l.expSweep, l.dur,
               l.amp * std::pow(l.fade, r), l.env, l.filters};
        t.tremRate = l.tremRate;
        t.tremDepth = l.tremDepth;
        t.vibRate = l.vibRate;
        t.vibDepth = l.vibDepth;
        t.duty = l.duty;
        t.density = l.density;
        renderTone(t, std::lround(std::max(0.0, start) * kRate), sink, rng);
    }
}

void renderMusic(const Music& m, Sink& sink, Rng& rng) {
    const double beatSec = 60.0 / m.tempo;
    for (const Voice& v : m.voices) {
        double pattern = 0;
        for (const Note& n : v.notes) pattern += n.beats;
        const int reps = static_cast<int>(std::lround(m.beats / pattern));
        double beat = 0;
        for (int r = 0; r < reps; ++r) {
            for (const Note& n : v.notes) {
                // The release is added on top of the held time. At tempo 120 with legato 0.9, a
                // one-beat note is held for 0.45 s; a release of 0.1 s makes it 0.55 s, which
                // overlaps the next beat by 0.05 s.
                const double gate = n.beats * beatSec * v.legato;
                for (double f : n.freqs) {
                    // Detune sounds the note twice at half the amplitude, once at pitch and once
                    // sharper: 10 cents above 440 Hz is about 442.5 Hz.
                    for (int osc = 0; osc < (v.detuneCents > 0 ? 2 : 1); ++osc) {
                        const double cents = osc == 0 ? 0.0 : v.detuneCents;
                        Tone t{v.wave, f * std::pow(2.0, cents / 1200.0), 0.0, true, gate + v.env.release,
                               v.amp / (v.detuneCents > 0 ? 2.0 : 1.0), v.env, v.filters};
                        t.vibRate = v.vibRate;
                        t.vibDepth = v.vibDepth;
                        // The start is rounded from the running beat count, not summed from
                        // rounded frame lengths, so voices do not drift apart.
                        renderTone(t, std::lround(beat * beatSec * kRate), sink, rng);
                    }
                }
                // Stands outside the frequency loop, so a chord advances the time once and a rest
                // still advances it.
                beat += n.beats;
            }
        }
    }
}

void applyEcho(std::vector<float>& out, const Echo& e, bool wrap) {
    const long n = static_cast<long>(out.size());
    const long d = std::lround(e.time * kRate);
    // Beyond skipping echoes that have no effect, d < n keeps the wrapped index j + n inside the
    // buffer.
    if (d <= 0 || d >= n || e.mix <= 0) return;
    // The echo gathers in its own buffer because the passes read the dry samples from out; mixing
    // in place would feed the result back in.
    std::vector<float> wet(out.size(), 0.0f);
    // wet[i] = dry[i - d] + feedback * wet[i - d]; a loop runs round a few times to settle.
    const int passes = wrap ? 4 : 1;
    for (int p = 0; p < passes; ++p) {
        for (long i = 0; i < n; ++i) {
            long j = i - d;
            if (j < 0) {
                if (!wrap) continue;
                j += n;
            }
            wet[i] = static_cast<float>(out[j] + e.feedback * wet[j]);
        }
    }
    for (long i = 0; i < n; ++i) out[i] += static_cast<float>(e.mix * wet[i]);
}

double echoTail(const Echo& e) {
    if (e.time <= 0 || e.mix <= 0) return 0.0;
    int taps = 1;
    double level = 1.0;
    while (level * e.feedback > 0.05 && taps < 12) {
        level *= e.feedback;
        ++taps;
    }
    return taps * e.time;
}

}  // namespace

// Takes a letter, an optional '#' or 'b' and one octave digit, and goes through the MIDI number:
// A4 is 12 * 5 + 9 = 69, hence 440 Hz. An accidental may cross the octave, so "Cb4" is 59, the
// same as "B3".
double noteFrequency(std::string_view note) {
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const std::string text(note);
    if (note.size() < 2) throw RecipeError("bad note '" + text + "'");
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') throw RecipeError("bad note '" + text + "'");
    int semitone = kOffsets[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length test comes first so that "C#", with no digit, is refused before note[i] is read
    // past the end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') throw RecipeError("bad note '" + text + "'");
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe parseRecipe(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Keeps the error message on one line.
        std::replace(what.begin(), what.end(), '\n', ' ');
        throw RecipeError("not valid JSON (" + what + ")");
    }
    try {
        checkKeys(doc, "", {"gain", "length", "loop", "echo", "layers", "music", "about"});
        Recipe r;
        r.gain = number(doc, "gain", 0.8, "", 0.01, 1.0);
        r.length = number(doc, "length", 0, "", 0, 600);
        if (auto it = doc.find("loop"); it != doc.end()) {
            if (!it->is_boolean()) fail("", "'loop' must be true or false");
            r.loop = it->get<bool>();
        }
        if (auto it = doc.find("echo"); it != doc.end()) {
            checkKeys(*it, "echo", {"time", "feedback", "mix"});
            r.echo.time = number(*it, "time", 0, "echo", 0.001, 10);
            r.echo.feedback = number(*it, "feedback", 0, "echo", 0, 0.95);
            r.echo.mix = number(*it, "mix", 0.5, "echo", 0, 2);
        }
        if (auto it = doc.find("layers"); it != doc.end()) {
            if (!it->is_array()) fail("", "'layers' must be an array");
            for (std::size_t k = 0; k < it->size(); ++k)
                r.layers.push_back(readLayer((*it)[k], "layer " + std::to_string(k + 1)));
        }
        if (auto it = doc.find("music"); it != doc.end()) {
            r.music = readMusic(*it);
            // Music loops even if the recipe says 'loop' is false.
            r.loop = true;
        }
        if (r.layers.empty() && r.music.voices.empty()) fail("", "no layers and no music");
        if (frameCount(r) < 16) fail("", "too short");
        return r;
    } catch (const json::exception& e) {
        // Turns the JSON library's own errors into RecipeError, the type SoundLibrary::create()
        // catches.
        throw RecipeError(e.what());
    }
}

// SoundLibrary announces this length before rendering and render() sizes its buffer with it, so
// both must come from here. A given length wins; otherwise music lasts its beats, 16 at tempo 120
// being 8 s or 352800 frames, and layers last until the latest end. A loop gets no echo tail, as
// applyEcho() folds it into the start.
std::size_t frameCount(const Recipe& r) {
    double seconds = r.length;
    if (seconds <= 0) {
        if (r.music.tempo > 0) {
            seconds = r.music.beats * 60.0 / r.music.tempo;
        } else {
            for (const Layer& l : r.layers) seconds = std::max(seconds, l.end());
            if (!r.loop) seconds += echoTail(r.echo);
        }
    }
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

std::vector<float> render(const Recipe& r, std::uint32_t seed) {
    std::vector<float> out(frameCount(r), 0.0f);
    if (out.empty()) return out;
    Rng rng(seed);
    Sink sink(out, r.loop);
    for (const Layer& l : r.layers) renderLayer(l, sink, rng);
    if (r.music.tempo > 0) renderMusic(r.music, sink, rng);
    applyEcho(out, r.echo, r.loop);

    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // Amplitudes matter only relative to each other, since the peak is scaled to gain: a peak of
    // 2.5 with gain 0.8 gives a factor of 0.32. Silence is left alone to avoid dividing by zero.
    if (peak > 0.0f) {
        const float scale = static_cast<float>(r.gain) / peak;
        for (float& v : out) v *= scale;
    }
    // A loop is not faded, as that would leave a dip at its seam.
    if (!r.loop) {
        // A short fade at the very end, so a cut-off tail never clicks.
        const std::size_t fade = std::min<std::size_t>(out.size() / 4, 96);
        // Counts back from the last sample, which becomes 0; with 96 frames the earliest faded
        // sample keeps 95/96.
        for (std::size_t i = 0; i < fade; ++i)
            out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

}  // namespace rt::synth
