/*
 * Moves a simulated time forward from one due moment to the next. Timers and tweens take ids from
 * one counter and sit in maps ordered by id, so walking a map gives scheduling order. advanceTo
 * picks the earliest timer or tween end, sets now_ to it, brings the tweens to that moment and
 * then runs the timer. Callbacks may change both maps, so entries are looked up again by id and
 * callbacks are copied or moved out before they run.
 */
#include "runtime/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/display/DisplayObject.h"

namespace rt {

namespace {

// Maps the elapsed fraction k to the fraction of the change made so far. At k = 0.5 QuadIn gives
// 0.25 and QuadOut gives -0.5 * (0.5 - 2) = 0.75.
double eased(Ease e, double k) {
    switch (e) {
        case Ease::Linear: return k;
        case Ease::QuadIn: return k * k;
        case Ease::QuadOut: return -k * (k - 2.0);
    }
    return k;
}

double getProp(const DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X: return o.x();
        case Prop::Y: return o.y();
        case Prop::ScaleX: return o.scaleX();
        case Prop::ScaleY: return o.scaleY();
        case Prop::Alpha: return o.alpha();
        case Prop::Rotation: return o.rotation();
    }
    return 0;
}

void setProp(DisplayObject& o, Prop p, double v) {
    switch (p) {
        case Prop::X: o.setX(v); break;
        case Prop::Y: o.setY(v); break;
        case Prop::ScaleX: o.setScaleX(v); break;
        case Prop::ScaleY: o.setScaleY(v); break;
        case Prop::Alpha: o.setAlpha(v); break;
        case Prop::Rotation: o.setRotation(v); break;
    }
}

}  // namespace

Clock::Id Clock::delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> guard) {
    // An empty guard reads as expired too, so this flag lets alive() tell a call without an owner
    // from one whose owner has gone. It must be read before guard is moved from.
    bool guarded = !guard.expired();
    Id id = ++next_;
    timers_[id] = Timer{now_ + std::max(0.0, seconds), 0.0, std::move(fn), std::move(guard), guarded};
    return id;
}

Clock::Id Clock::setInterval(double ms, std::function<void()> fn, std::weak_ptr<void> guard) {
    bool guarded = !guard.expired();
    // An interval of 0 marks a one-shot timer, so the period is kept at 1 ms or more.
    ms = std::max(ms, 1.0);
    Id id = ++next_;
    timers_[id] = Timer{now_ + ms / 1000.0, ms, std::move(fn), std::move(guard), guarded};
    return id;
}

void Clock::clear(Id id) {
    timers_.erase(id);
    tweens_.erase(id);
}

bool Clock::active(Id id) const { return timers_.count(id) || tweens_.count(id); }

Clock::Id Clock::tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                       std::vector<TweenTo> to, TweenOptions options) {
    Tween tw;
    tw.target = target;
    tw.raw = target.get();
    tw.to = std::move(to);
    tw.start = now_ + std::max(0.0, options.delay);
    tw.duration = std::max(0.0, seconds);
    tw.guarded = !options.guard.expired();
    tw.opts = std::move(options);
    Id id = ++next_;
    auto& stored = tweens_[id] = std::move(tw);
    // options has been moved from, so the delay is read from the stored copy. A tween of zero
    // length takes its end value here, but it stays in the map and completes at the next update.
    if (stored.opts.delay <= 0) {
        // Start values are read now, as the tween begins.
        apply(stored, now_);
    }
    return id;
}

Clock::Id Clock::tweenValue(double from, double to, double seconds, std::function<void(double)> set,
                            TweenOptions options) {
    Tween tw;
    tw.setValue = std::move(set);
    tw.valueFrom = from;
    tw.valueTo = to;
    tw.start = now_ + std::max(0.0, options.delay);
    tw.duration = std::max(0.0, seconds);
    tw.guarded = !options.guard.expired();
    tw.opts = std::move(options);
    Id id = ++next_;
    tweens_[id] = std::move(tw);
    return id;
}

bool Clock::apply(Tween& tw, double t) {
    if (t < tw.start) return false;
    // A zero duration counts as finished, which also avoids dividing by it. For 10 to 20 over 2 s
    // from time 1, t = 2 gives k = 0.5, QuadOut makes that 0.75, and the value is 17.5.
    double k = (tw.duration <= 0 || t >= tw.start + tw.duration)
                   ? 1.0
                   : std::clamp((t - tw.start) / tw.duration, 0.0, 1.0);
    double e = k >= 1.0 ? 1.0 : eased(tw.opts.ease, k);
    if (tw.setValue) {
        tw.setValue(tw.valueFrom + (tw.valueTo - tw.valueFrom) * e);
    } else {
        auto target = tw.target.lock();
        if (!target) return true;
        // Start values are read once, at the first application, so a delayed tween sets out from
        // where the object is when the delay ends.
        if (!tw.begun) {
            tw.begun = true;
            for (auto& to : tw.to) tw.channels.push_back({getProp(*target, to.prop), to.value, to.prop, true});
        }
        for (auto& ch : tw.channels) setProp(*target, ch.prop, ch.from + (ch.to - ch.from) * e);
    }
    return k >= 1.0;
}

void Clock::updateTweens(double t) {
    // Ids in creation order; a tween created during an update waits for the next one.
    std::vector<Id> ids;
    ids.reserve(tweens_.size());
    for (auto& [id, tw] : tweens_) ids.push_back(id);
    for (Id id : ids) {
        auto it = tweens_.find(id);
        if (it == tweens_.end()) continue;
        Tween& tw = it->second;
        // A value tween has an empty target, which also reads as expired, so it is told apart by
        // its setter.
        bool gone = !tw.setValue && tw.target.expired();
        if (gone || !alive(tw.opts.guard, tw.guarded)) { tweens_.erase(it); continue; }
        if (t < tw.start) continue;
        bool done = apply(tw, t);
        // Copied because the tween is erased before they run. A completion callback thus finds its
        // own tween inactive.
        auto update = tw.opts.onUpdate;
        auto complete = tw.opts.onComplete;
        if (done) tweens_.erase(id);
        if (update) update();
        if (done && complete) complete();
    }
}

double Clock::nextDue() const {
    double best = -1;
    for (auto& [id, tm] : timers_)
        if (best < 0 || tm.due < best) best = tm.due;
    for (auto& [id, tw] : tweens_) {
        // A tween still in its delay is reported by its end; its start is not a due moment.
        double end = tw.start + tw.duration;
        if (best < 0 || end < best) best = end;
    }
    return best;
}

void Clock::advanceTo(double t) {
    if (t < now_) t = now_;
    // Bounds one call: a callback that keeps scheduling a delayed call of 0 seconds would stay due
    // at the same moment and hold the loop here.
    for (int guardLoops = 0; guardLoops < 1000000; ++guardLoops) {
        // Earliest timer, ties by id (scheduling order).
        Id tid = 0;
        double tdue = std::numeric_limits<double>::infinity();
        for (auto& [id, tm] : timers_) {
            // The strict comparison keeps the lowest id when due times are equal.
            if (tm.due < tdue) { tdue = tm.due; tid = id; }
        }
        double wend = std::numeric_limits<double>::infinity();
        for (auto& [id, tw] : tweens_) wend = std::min(wend, tw.start + tw.duration);
        double next = std::min(tdue, wend);
        if (next > t) break;
        now_ = std::max(now_, next);
        // A tween ending at the same moment as a timer completes first. The search then starts
        // over, since its callbacks may have added or removed work.
        if (wend <= tdue) {
            updateTweens(now_);
            continue;
        }
        // Tweens show their state at this moment before the timer runs.
        if (!tweens_.empty()) updateTweens(now_);
        auto it = timers_.find(tid);
        if (it == timers_.end()) continue;
        Timer& tm = it->second;
        if (!alive(tm.guard, tm.guarded)) { timers_.erase(it); continue; }
        auto fn = tm.fn;  // the callback may clear its own timer
        if (tm.intervalMs > 0) {
            // Counted from the due time, not from now_, so large steps cause no drift: a 100 ms
            // interval set at 0 runs at 0.1, 0.2 and 0.3 in advanceTo(0.35). This is done before
            // the callback, which can then clear the timer.
            tm.due += tm.intervalMs / 1000.0;
        } else {
            timers_.erase(it);
        }
        if (fn) fn();
    }
    now_ = t;
    if (!tweens_.empty()) updateTweens(now_);
}

void Clock::finishTweensOf(const DisplayObject* target) {
    // Collecting the ids first leaves out tweens that the callbacks below start on the same
    // target.
    std::vector<Id> ids;
    for (auto& [id, tw] : tweens_) if (tw.raw == target) ids.push_back(id);
    for (Id id : ids) {
        auto it = tweens_.find(id);
        if (it == tweens_.end()) continue;
        Tween tw = std::move(it->second);
        tweens_.erase(it);
        if (!alive(tw.opts.guard, tw.guarded)) continue;
        tw.start = std::min(tw.start, now_);
        // A tween still in its delay is finished too: apply reads its start values and goes
        // straight to the end.
        apply(tw, tw.start + tw.duration);
        if (tw.opts.onUpdate) tw.opts.onUpdate();
        if (tw.opts.onComplete) tw.opts.onComplete();
    }
}

void Clock::killTweensOf(const DisplayObject* target) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->second.raw == target) it = tweens_.erase(it);
        else ++it;
    }
}

bool Clock::hasTweens(const DisplayObject* target) const {
    for (auto& [id, tw] : tweens_) if (tw.raw == target) return true;
    return false;
}

}  // namespace rt
