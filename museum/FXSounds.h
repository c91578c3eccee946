#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/media/Sound.h"

namespace rt {
struct Runtime;
}

namespace museum {

// The one place through which every sound of the game plays: the music and all effects.
// A static class: init() registers the whole bank by name and starts the music; from then
// on anyone plays, stops or re-levels a sound by its name. Failures never reach the
// player; they go to the debug log.
class FXSounds {
public:
    struct Entry {
        std::shared_ptr<const rt::Sound> sound;
        // The channel of the latest start (an idle one before the first start);
        // null when the latest start found no free channel.
        std::shared_ptr<rt::Channel> channel;
        double v = 1.0;  // the sound's level: its base level, then that of its latest start
    };

    static constexpr const char* kMusic = "Melo";

    static std::map<std::string, Entry> sounds_;
    static double effectsLevel;
    static double musicLevel;
    static bool inited;

    // Every sound of the game, in the order init() registers them.
    static std::span<const std::string_view> names();

    // Registers every sound and starts the music loop. Keeps the runtime for later calls.
    static void init(rt::Runtime& runtime);
    // Registers one sound; the level is a whole number (a fraction is cut).
    static void addSound(const std::string& name, double level = 1);
    static void doPlay(const std::string& name, double offsetMs = 0, int loops = 0, double level = 1,
                       bool music = false);
    static void doStop(const std::string& name);
    static void setVol(const std::string& name, double x);
    static void setMasterVolume(double p = 1);
    static void stopAll();

    // Back to the state before init() (for tests): forgets the runtime and every sound.
    static void reset();

private:
    static rt::Runtime* runtime_;
};

}  // namespace museum
