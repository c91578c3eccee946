#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace rt {

class DisplayObject;

// An owner of scheduled work. Everything scheduled with a scope's guard is
// dropped when the scope is destroyed or cancelled, so no callback outlives
// the room or screen that scheduled it.
class Scope {
public:
    Scope() : token_(std::make_shared<char>(0)) {}
    std::weak_ptr<void> guard() const { return token_; }
    void cancelAll() { token_ = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> token_;
};

enum class Ease { Linear, QuadOut, QuadIn };

// The properties a tween can animate on a display object.
enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation };

struct TweenTo {
    Prop prop;
    double value;
};

struct TweenOptions {
    Ease ease = Ease::QuadOut;
    double delay = 0;                       // seconds before it starts
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::weak_ptr<void> guard;              // optional owner scope
};

// The single clock of the event thread: delayed calls (seconds), interval
// timers (milliseconds) and tweens. advanceTo() runs everything that falls due,
// strictly in due-time order (ties in the order they were scheduled), so a run
// is deterministic for given inputs. Callbacks may schedule or cancel anything,
// themselves included.
class Clock {
public:
    using Id = std::uint64_t;

    double now() const { return now_; }

    Id delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> guard = {});
    Id setInterval(double ms, std::function<void()> fn, std::weak_ptr<void> guard = {});
    // Cancels a delayed call, interval or tween. Unknown ids are ignored.
    void clear(Id id);
    bool active(Id id) const;

    // Animates properties of target from their present values (read when the tween
    // starts) to the given values over `seconds`.
    Id tween(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<TweenTo> to,
             TweenOptions options = {});
    // Animates any number from `from` to `to`, handing each value to `set`.
    Id tweenValue(double from, double to, double seconds, std::function<void(double)> set,
                  TweenOptions options = {});
    // Jumps every running tween of target to its end (update and completion run).
    void finishTweensOf(const DisplayObject* target);
    // Stops every tween of target where it is (no completion).
    void killTweensOf(const DisplayObject* target);
    bool hasTweens(const DisplayObject* target) const;

    // Runs everything due up to time t (seconds) and leaves tweens at t.
    void advanceTo(double t);
    void advanceBy(double dt) { advanceTo(now_ + dt); }
    // Time of the next due timer or tween end, or a negative number if none.
    double nextDue() const;
    bool idle() const { return timers_.empty() && tweens_.empty(); }
    std::size_t timerCount() const { return timers_.size(); }
    std::size_t tweenCount() const { return tweens_.size(); }

private:
    struct Timer {
        double due;
        double intervalMs;  // 0 for a delayed call
        std::function<void()> fn;
        std::weak_ptr<void> guard;
        bool guarded;
    };
    struct Channel {
        double from = 0, to = 0;
        Prop prop = Prop::X;
        bool started = false;
    };
    struct Tween {
        std::weak_ptr<DisplayObject> target;  // empty for value tweens
        const DisplayObject* raw = nullptr;
        std::vector<TweenTo> to;
        std::vector<Channel> channels;
        std::function<void(double)> setValue;
        double valueFrom = 0, valueTo = 0;
        double start = 0, duration = 0;
        TweenOptions opts;
        bool guarded = false;
        bool begun = false;
    };
    bool alive(const std::weak_ptr<void>& g, bool guarded) const { return !guarded || !g.expired(); }
    void updateTweens(double t);
    // Applies tween at time t; true when it has reached its end.
    bool apply(Tween& tw, double t);

    double now_ = 0;
    Id next_ = 0;
    std::map<Id, Timer> timers_;
    std::map<Id, Tween> tweens_;
};

}  // namespace rt
