#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Event.h"

namespace museum {

class Room;

// Targets that lie invisible (alpha 0) over something drawn - a carving, a
// socket, an unlit wick - and glow when lit: an alpha tween up to 1, a hold,
// and a tween back to 0. A target takes a click only while it is fully dark,
// so pressing one that still glows never counts. The tweens and the click
// handlers belong to the room: when the room is left they end, and a glow in
// progress stays where it was.
class GlowTargets {
public:
    struct Timing {
        double rise = 0.5;  // seconds from the present alpha up to 1
        double hold = 0.5;  // seconds at full glow
        double fall = 0.5;  // seconds back down to 0
        double total() const { return rise + hold + fall; }
    };

    GlowTargets(Room& room, Timing timing);
    GlowTargets(const GlowTargets&) = delete;
    GlowTargets& operator=(const GlowTargets&) = delete;

    // Adds a target (numbered from 1 in the order added) and makes it dark.
    // onClick(n) runs for a click on it while it is dark, the room plays and
    // the targets are enabled.
    int add(rt::DisplayObject& target, std::function<void(int n)> onClick);

    // Lights target n: from its present alpha up, hold, and down to 0. A glow
    // still running on it starts over from where it is.
    void glow(int n);
    // Fully dark (alpha 0): the only state in which it takes a click.
    bool dark(int n) const;
    // Whether any target is lit or on its way up or down.
    bool anyLit() const;

    // Disabled targets take no pointer at all (a solved wall of runes).
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    rt::DisplayObject& target(int n) const { return *targets_.at(static_cast<std::size_t>(n - 1)); }
    int count() const { return static_cast<int>(targets_.size()); }
    const Timing& timing() const { return timing_; }

private:
    Room& room_;
    Timing timing_;
    bool enabled_ = true;
    std::vector<rt::DisplayObject*> targets_;
    rt::Subscriptions subs_;
};

}  // namespace museum
