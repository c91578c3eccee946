#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A synthesised sound asset: mono float samples in [-1, 1] at kSampleRate.
struct Sound {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<float> samples;
    double durationMs() const { return samples.size() * 1000.0 / kSampleRate; }
};

// One playing start of a sound. Stopping or re-levelling a finished channel is harmless.
class Channel {
public:
    virtual ~Channel() = default;
    // Volume 1 is the recording's own loudness; above 1 is amplified with clipping.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    virtual void stop() = 0;
    // False for a channel that never started (no free channel in the player).
    virtual bool working() const = 0;
};

// Plays sounds. loops = how many extra times the sound repeats after the first play
// (0 plays it once). offsetMs skips that much of the start of the first play.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Returns nullptr when there is no free channel.
    virtual std::shared_ptr<Channel> play(const std::shared_ptr<const Sound>& sound, double offsetMs,
                                          int loops) = 0;
};

}  // namespace rt
