/*
 * Works out which of a room's bound objects a press can reach at this moment and marks them with
 * rings for a short time. reachedArea() probes an object point by point, reactingObjects() uses it
 * to filter the room's pressables, and SpotRings::show() uses it again to size and centre a ring.
 * Everything show() starts is undone by clear(), which runs on a timer, on a press, before a new
 * show and on destruction.
 */
#include "museum/Spots.h"

#include <algorithm>

#include "museum/Room.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"

namespace museum {

namespace {

constexpr double kRingRadius = 50;  // the ring's radius in its art

// The part of obj that a press at some point would reach, or an empty rectangle.
rt::Rect reachedArea(rt::Stage& stage, rt::DisplayObject& obj) {
    // An explicit hit area replaces the drawn bounds, since it can be larger or smaller than the
    // picture.
    rt::Rect b = obj.bounds(nullptr);
    if (obj.hitArea()) b = obj.stageMatrix().apply(*obj.hitArea());
    rt::Rect area = b.intersected({0, 0, rt::Stage::kWidth, rt::Stage::kHeight});
    if (area.empty()) return {};
    // Probes 13 by 13 points from 2% to 98% of each side, keeping off the very edges: across a
    // width of 100 they lie at 2, 10, 18 and so on to 98. The result is the box around the points
    // that were hit, so two separate uncovered patches yield one box spanning both.
    const int n = 12;
    double l = 1e9, t = 1e9, r = -1e9, bt = -1e9;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            rt::Point p{area.x + area.w * (0.02 + 0.96 * i / n), area.y + area.h * (0.02 + 0.96 * j / n)};
            if (!rt::covers(obj, p) || !stage.reaches(&obj, p)) continue;
            l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), bt = std::max(bt, p.y);
        }
    // The starting values are crossed over, so r stays below l when no point was reached.
    if (r < l) return {};
    return {l, t, r - l, bt - t};
}

}  // namespace

std::vector<rt::DisplayObject*> reactingObjects(Room& room) {
    std::vector<rt::DisplayObject*> out;
    rt::Stage* stage = room.runtime().stage;
    if (!stage || !room.playing() || !room.onStage()) return out;
    for (rt::DisplayObject* o : room.pressables()) {
        // An object bound more than once appears once in the list.
        if (std::find(out.begin(), out.end(), o) != out.end() || !o->visibleOnStage()) continue;
        if (!reachedArea(*stage, *o).empty()) out.push_back(o);
    }
    return out;
}

int SpotRings::show(Room& room, rt::Container& host) {
    clear();
    rt::Stage* stage = rt_.stage;
    if (!stage) return 0;
    rings_ = std::make_shared<rt::Container>();
    rings_->setName("spotRings");
    rings_->setMouseEnabled(false);
    rings_->setMouseChildren(false);
    for (rt::DisplayObject* o : reactingObjects(room)) {
        rt::Rect a = reachedArea(*stage, *o);
        auto ring = rt_.classes->create("SpotRing");
        // Half the longer side plus a margin of 10, kept within 18 to 110: an area of 60 by 40
        // gives 40, hence scale 0.8, and one 300 wide is held to 110.
        double radius = std::clamp(std::max(a.w, a.h) / 2 + 10, 18.0, 110.0);
        ring->setScale(radius / kRingRadius);
        ring->setPosition(a.x + a.w / 2, a.y + a.h / 2);
        rings_->addChild(ring);
    }
    host.addChild(rings_);
    // A gentle pulse while shown, then gone.
    rings_->setAlpha(0);
    rt::TweenOptions in;
    in.guard = scope_.guard();
    rt_.clock->tween(rings_, 0.25, {{rt::Prop::Alpha, 1}}, in);
    // clear() cancels this timer, so one left from an earlier show can't cut the new rings short.
    rt_.clock->delayedCall(kSeconds, [this] { clear(); }, scope_.guard());
    // Shown on a click, after its press has gone by: the next press clears them.
    pressSub_ = stage->on(rt::EventType::Press, [this](rt::Event&) { clear(); });
    return rings_->numChildren();
}

// May be called with nothing shown. The tween is ended before the container is let go.
void SpotRings::clear() {
    scope_.cancelAll();
    if (rings_) rt_.clock->killTweensOf(rings_.get());
    pressSub_.reset();
    if (rings_) rings_->removeFromParent();
    rings_.reset();
}

int SpotRings::shown() const { return rings_ && rings_->onStage() ? rings_->numChildren() : 0; }

}  // namespace museum
