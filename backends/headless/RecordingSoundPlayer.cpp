/*
 * Stands in for a sound device by writing down what is asked of it and working out from a clock
 * which sounds would still be heard. play() adds a channel record and an event, and returns a
 * handle whose volume changes and stops go into the same event list. Player and handles share the
 * state, so a handle stays usable after the player is gone. Nothing fires when a sound ends; each
 * query compares the time with the channel's start and length.
 */
#include "backends/headless/RecordingSoundPlayer.h"

#include <algorithm>
#include <limits>

namespace rt {

namespace {
struct ChannelState {
    int id = 0;
    std::string name;
    double startMs = 0;
    // Stays infinite for a player without a time source, whose sounds then play until they are
    // stopped.
    double lengthMs = std::numeric_limits<double>::infinity();
    double volume = 1;
    bool stopped = false;
};
}  // namespace

struct RecordingSoundPlayer::State {
    Now now;
    int maxChannels = kUnlimited;
    // Channel ids start at 1, so the 0 in a Refused event matches no channel.
    int nextId = 1;
    std::vector<SoundEvent> events;
    std::vector<std::shared_ptr<ChannelState>> channels;  // started, and perhaps still playing

    bool playing(const ChannelState& c) const {
        if (c.stopped) return false;
        if (!now) return true;
        // The end itself is excluded, so a channel of length 0 is over as soon as it starts.
        return now() < c.startMs + c.lengthMs;
    }
    int playingCount() const {
        return static_cast<int>(
            std::count_if(channels.begin(), channels.end(), [&](const auto& c) { return playing(*c); }));
    }
};

namespace {

class RecordingChannel final : public Channel {
public:
    RecordingChannel(std::shared_ptr<RecordingSoundPlayer::State> player, std::shared_ptr<ChannelState> state)
        : player_(std::move(player)), state_(std::move(state)) {}

    void setVolume(double volume) override {
        state_->volume = volume;
        player_->events.push_back({SoundEvent::Kind::Volume, state_->name, 0, 0, volume, state_->id});
    }
    double volume() const override { return state_->volume; }
    void stop() override {
        // The record stays in the player's list, where playing() now skips it, until the next
        // play() drops it.
        state_->stopped = true;
        player_->events.push_back({SoundEvent::Kind::Stop, state_->name, 0, 0, 0, state_->id});
    }
    bool working() const override { return true; }

private:
    std::shared_ptr<RecordingSoundPlayer::State> player_;
    std::shared_ptr<ChannelState> state_;
};

}  // namespace

RecordingSoundPlayer::RecordingSoundPlayer(Now now) : state_(std::make_shared<State>()) {
    state_->now = std::move(now);
}

std::shared_ptr<Channel> RecordingSoundPlayer::play(const std::shared_ptr<const Sound>& sound, double offsetMs,
                                                    int loops) {
    const std::string name = sound ? sound->name : std::string();
    // Ended channels never play again; forget them so long runs stay cheap.
    std::erase_if(state_->channels, [&](const auto& c) { return !state_->playing(*c); });
    // At the limit the request is logged and the caller gets a null channel. The ended channels
    // have just been dropped, so they take up no place.
    if (state_->maxChannels != kUnlimited && state_->playingCount() >= state_->maxChannels) {
        state_->events.push_back({SoundEvent::Kind::Refused, name, offsetMs, loops, 0, 0});
        return nullptr;
    }
    auto ch = std::make_shared<ChannelState>();
    ch->id = state_->nextId++;
    ch->name = name;
    if (state_->now) {
        ch->startMs = state_->now();
        const double duration = sound ? sound->durationMs() : 0.0;
        // loops counts the repeats after the first pass, and a negative count is taken as 0. A
        // 2000 ms sound with 2 loops and an offset of 500 lasts 2000 * 3 - 500 = 5500 ms. An
        // offset beyond the end gives 0 instead of a negative length.
        ch->lengthMs = std::max(0.0, duration * (static_cast<double>(std::max(loops, 0)) + 1.0) - offsetMs);
    }
    state_->channels.push_back(ch);
    state_->events.push_back({SoundEvent::Kind::Start, name, offsetMs, loops, 0, ch->id});
    return std::make_shared<RecordingChannel>(state_, std::move(ch));
}

void RecordingSoundPlayer::setMaxChannels(int n) { state_->maxChannels = n; }
int RecordingSoundPlayer::maxChannels() const { return state_->maxChannels; }

const std::vector<SoundEvent>& RecordingSoundPlayer::events() const { return state_->events; }

void RecordingSoundPlayer::clear() { state_->events.clear(); }

// A caller notes events().size() before an action and passes it here afterwards to get what the
// action started. An index at or past the end gives an empty list, and clear() makes earlier
// indexes meaningless.
std::vector<std::string> RecordingSoundPlayer::startedSince(std::size_t eventIndex) const {
    std::vector<std::string> names;
    for (std::size_t i = eventIndex; i < state_->events.size(); ++i)
        if (state_->events[i].kind == SoundEvent::Kind::Start) names.push_back(state_->events[i].name);
    return names;
}

std::vector<std::string> RecordingSoundPlayer::playing() const {
    std::vector<std::string> names;
    for (const auto& c : state_->channels)
        if (state_->playing(*c)) names.push_back(c->name);
    return names;
}

bool RecordingSoundPlayer::isPlaying(const std::string& name) const {
    return std::any_of(state_->channels.begin(), state_->channels.end(),
                       [&](const auto& c) { return c->name == name && state_->playing(*c); });
}

double RecordingSoundPlayer::volumeOf(const std::string& name) const {
    // Searched from the newest channel back, so when a sound plays more than once the latest start
    // decides. -1 means that no channel of that name is playing.
    for (auto it = state_->channels.rbegin(); it != state_->channels.rend(); ++it)
        if ((*it)->name == name && state_->playing(**it)) return (*it)->volume;
    return -1;
}

}  // namespace rt
