#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A synthesised sound asset: mono float samples in [-1, 1] at kSampleRate.
//
// A sound made from a recipe knows its length at once but renders its samples only
// when they are first needed (pcm()), so registering a whole sound bank stays cheap.
// Sounds are used from the event thread only.
struct Sound {
    static constexpr int kSampleRate = 44100;
    std::string name;
    // The PCM. For a deferred sound it is empty until pcm() has run.
    mutable std::vector<float> samples;
    // Deferred rendering: when set, pcm() calls it once and keeps the result in samples.
    mutable std::function<std::vector<float>()> render;
    // Length in frames of a deferred sound (samples.size() once rendered).
    std::size_t renderFrames = 0;
    // The sound's end joins its start without a seam, so repeats of it loop cleanly.
    bool seamless = false;

    std::size_t frames() const { return render ? renderFrames : samples.size(); }
    double durationMs() const { return frames() * 1000.0 / kSampleRate; }
    bool rendered() const { return !render; }
    const std::vector<float>& pcm() const {
        if (render) {
            auto fn = std::move(render);
            render = nullptr;
            samples = fn();
            samples.resize(renderFrames);
        }
        return samples;
    }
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

// A channel that plays nothing: what a sound has before its first start.
// It takes volume changes and stops without complaint.
class IdleChannel final : public Channel {
public:
    void setVolume(double volume) override { volume_ = volume; }
    double volume() const override { return volume_; }
    void stop() override {}
    bool working() const override { return true; }

private:
    double volume_ = 1.0;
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
