/*
 * Makes targets glow by tweening their alpha and reads their state back from that alpha, so no
 * separate flag can disagree with the picture. add() hands out the number that the other calls
 * take. Clicks are checked against the room, the enabled flag and the alpha at the moment they
 * arrive.
 */
#include "museum/GlowTargets.h"

#include "museum/Room.h"
#include "runtime/time/Clock.h"

namespace museum {

GlowTargets::GlowTargets(Room& room, Timing timing) : room_(room), timing_(timing) {}

int GlowTargets::add(rt::DisplayObject& target, std::function<void(int n)> onClick) {
    targets_.push_back(&target);
    room_.notePressable(target);
    const int n = count();
    target.setAlpha(0);
    target.setMouseEnabled(enabled_);
    subs_ += target.on(rt::EventType::Click, [this, n, fn = std::move(onClick)](rt::Event&) {
        if (!room_.playing() || !enabled_ || !dark(n)) return;
        fn(n);
    });
    return n;
}

void GlowTargets::glow(int n) {
    if (!room_.live()) return;
    rt::DisplayObject& t = target(n);
    rt::Clock& clock = *room_.runtime().clock;
    clock.killTweensOf(&t);
    auto self = t.self();
    rt::TweenOptions up;  // the clock's default ease-out
    up.guard = room_.guard();
    // The fall is queued once the rise ends. With the default timing a dark target is full at 0.5
    // s, starts falling at 1.0 s and is dark at 1.5 s.
    up.onComplete = [this, &clock, self] {
        if (!room_.live()) return;
        rt::TweenOptions down;
        down.delay = timing_.hold;
        down.guard = room_.guard();
        clock.tween(self, timing_.fall, {{rt::Prop::Alpha, 0}}, down);
    };
    clock.tween(self, timing_.rise, {{rt::Prop::Alpha, 1}}, up);
}

// An exact comparison: an alpha of 0.01 still counts as lit.
bool GlowTargets::dark(int n) const { return target(n).alpha() == 0; }

bool GlowTargets::anyLit() const {
    for (int n = 1; n <= count(); ++n)
        if (!dark(n)) return true;
    return false;
}

void GlowTargets::setEnabled(bool on) {
    enabled_ = on;
    for (auto* t : targets_) t->setMouseEnabled(on);
}

}  // namespace museum
