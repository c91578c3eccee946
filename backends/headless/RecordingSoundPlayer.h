#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/media/Sound.h"

namespace rt {

// One call that reached the player or one of its channels.
struct SoundEvent {
    enum class Kind {
        Start,    // a channel started: offsetMs, loops
        Refused,  // a start found no free channel
        Stop,     // stop() on a channel (also on one that had already ended)
        Volume,   // setVolume() on a channel: value
    };
    Kind kind = Kind::Start;
    std::string name;
    double offsetMs = 0;
    int loops = 0;
    double value = 0;
    int channel = 0;  // id of the channel, counted from 1 in start order; 0 for Refused
};

// The headless sound player: plays nothing, records everything, in call order.
//
// Which channels are still playing: a channel ends when stopped, or, when the player was
// given a clock, once (duration x (loops + 1) - offset) of that clock's time has passed
// since its start. Without a clock a channel plays until it is stopped.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    static constexpr int kUnlimited = -1;
    // Virtual time in milliseconds.
    using Now = std::function<double()>;

    explicit RecordingSoundPlayer(Now now = {});

    std::shared_ptr<Channel> play(const std::shared_ptr<const Sound>& sound, double offsetMs, int loops) override;

    // With n channels playing, a further start is refused (play() returns nullptr).
    void setMaxChannels(int n);
    int maxChannels() const;

    // Everything recorded so far, in order.
    const std::vector<SoundEvent>& events() const;
    void clear();

    // Names started since the event with this index (0 = since the beginning), in order.
    std::vector<std::string> startedSince(std::size_t eventIndex = 0) const;
    // Names of the channels still playing, in start order (a name repeats for overlapping copies).
    std::vector<std::string> playing() const;
    bool isPlaying(const std::string& name) const;
    // Volume of the latest still-playing channel of that name; -1 when none is playing.
    double volumeOf(const std::string& name) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace rt
