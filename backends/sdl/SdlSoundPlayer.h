#pragma once
#include <memory>
#include <string>

#include "runtime/media/Sound.h"

namespace rt {

// Plays sounds through the desktop mixer (one per process).
//
// Opens the audio device at 44100 Hz with a fixed set of mixing channels. Each start
// takes a free channel; when all are busy play() returns nullptr. Volumes up to 1 use the
// mixer's channel volume; above 1 a per-channel gain stage amplifies and clips.
// The loop count goes to the mixer unchanged. A start offset makes the channel play the
// sound from that point; its repeats (if any) start from the same point.
//
// Without a usable audio device the player goes silent: audioOpen() is false, error()
// says why, and play() still hands out working channels that simply make no sound.
class SdlSoundPlayer final : public SoundPlayer {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 32;

    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    std::shared_ptr<Channel> play(const std::shared_ptr<const Sound>& sound, double offsetMs, int loops) override;

    bool audioOpen() const;
    const std::string& error() const;
    // Mixing channels sounding right now.
    int busyChannels() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace rt
