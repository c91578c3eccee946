#include "runtime/display/Stage.h"

#include <cairo.h>

#include "runtime/display/RenderContext.h"

namespace rt {

namespace {

bool insideMask(const DisplayObject& o, Point p) {
    DisplayObject* m = o.mask();
    if (!m) return true;
    return m->bounds(nullptr).contains(p);
}

bool coversLocal(const DisplayObject& o, const Matrix& toLocal, Point stageP) {
    if (!o.visible() || o.isMask() || !insideMask(o, stageP)) return false;
    Point lp = toLocal.apply(stageP);
    if (o.hitArea()) return o.hitArea()->contains(lp);
    if (o.coversOwn(lp)) return true;
    if (auto* c = o.asContainer()) {
        for (int i = c->numChildren() - 1; i >= 0; --i) {
            auto* ch = c->childAt(i);
            if (coversLocal(*ch, ch->localMatrix().inverted() * toLocal, stageP)) return true;
        }
    }
    return false;
}

DisplayObject* pickIn(DisplayObject& o, const Matrix& toLocal, Point stageP) {
    if (!o.visible() || o.isMask() || !insideMask(o, stageP)) return nullptr;
    Point lp = toLocal.apply(stageP);
    Container* c = o.asContainer();
    if (!c) return (o.mouseEnabled() && coversLocal(o, toLocal, stageP)) ? &o : nullptr;
    if (!o.mouseChildren()) return (o.mouseEnabled() && coversLocal(o, toLocal, stageP)) ? &o : nullptr;
    for (int i = c->numChildren() - 1; i >= 0; --i) {
        auto* ch = c->childAt(i);
        Matrix chToLocal = ch->localMatrix().inverted() * toLocal;
        if (ch->isContent()) {
            if (o.mouseEnabled() && coversLocal(*ch, chToLocal, stageP)) return &o;
            continue;
        }
        if (auto* t = pickIn(*ch, chToLocal, stageP)) {
            // An anonymous holder (a clip's frame, an unnamed group) is never the
            // target itself: the press belongs to the object it is part of.
            if (t == ch && ch->asContainer() && ch->name().empty() && ch->className().empty()) {
                if (o.mouseEnabled()) return &o;
                continue;
            }
            return t;
        }
    }
    if (o.mouseEnabled() && (o.hitArea() ? o.hitArea()->contains(lp) : o.coversOwn(lp))) return &o;
    return nullptr;
}

}  // namespace

bool covers(const DisplayObject& obj, Point stagePoint) {
    return coversLocal(obj, obj.stageMatrix().inverted(), stagePoint);
}

Stage::Stage() { setName("stage"); }

void Stage::setOutputScale(double s) {
    if (s <= 0) s = 1;
    if (s != outputScale_) {
        outputScale_ = s;
        touch();
    }
}

DisplayObject* Stage::pick(Point p) const {
    auto* self = const_cast<Stage*>(this);
    DisplayObject* t = pickIn(*self, Matrix{}, p);
    return t;
}

bool Stage::reaches(const DisplayObject* obj, Point p) const {
    for (DisplayObject* t = pick(p); t; t = t->parent())
        if (t == obj) return true;
    return false;
}

void Stage::bubble(DisplayObject* target, EventType type, Point p) {
    // The chain is fixed before the first handler runs; nodes stay alive meanwhile.
    std::vector<DisplayPtr> chain;
    for (DisplayObject* o = target; o; o = o->parent()) chain.push_back(o->self());
    Event e{type, target, nullptr, p.x, p.y};
    for (auto& node : chain) {
        node->dispatchHere(e);
        if (e.stopped) break;
    }
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    down_ = true;
    DisplayObject* t = pick(pointer_);
    if (!t) t = this;
    pressed_ = t->self();
    bubble(t, EventType::Press, pointer_);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    Event e{EventType::Move, this, nullptr, x, y};
    dispatchHere(e);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    bool wasDown = down_;
    down_ = false;
    Event e{EventType::Release, this, nullptr, x, y};
    dispatchHere(e);
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (!wasDown || !pressed) return;
    DisplayObject* t = pick(pointer_);
    if (!t) t = this;
    if (t == pressed.get() && pressed->onStage()) bubble(t, EventType::Click, pointer_);
}

void Stage::pointerLeave() {
    Event e{EventType::Leave, this, nullptr, pointer_.x, pointer_.y};
    dispatchHere(e);
}

bool Stage::renderTo(cairo_surface_t* surface, bool force) {
    if (!force && surface == lastSurface_ && renderedRevision_ == DisplayObject::revision()) return false;
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((kClearColor >> 16) & 255) / 255.0, ((kClearColor >> 8) & 255) / 255.0,
                         (kClearColor & 255) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, outputScale_, outputScale_);
    RenderContext ctx(cr, outputScale_);
    // The stage itself is not transformed; draw its children.
    for (auto& ch : children()) ch->render(ctx);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    renderedRevision_ = DisplayObject::revision();
    lastSurface_ = surface;
    return true;
}

}  // namespace rt
