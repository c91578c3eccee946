/*
 * Root of the display tree: it finds the object under a point, sends events up from it, and
 * composes frames. A press or click is bubbled from the picked target through its parents, while
 * moves, releases, keys and leaving go to the stage's own handlers. For drawing, renderTo compares
 * the global revision with the one last shown, gathers damaged areas in canvas units, turns them
 * into pixel boxes and lets compose redraw those or the whole surface. A partial frame relies on
 * the surface still holding the previous one.
 */
#include "runtime/display/Stage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/RenderContext.h"

namespace rt {

namespace {

// A mask clips by its bounding box on the stage, not by its shape. An object whose mask has been
// destroyed is not clipped.
bool insideMask(const DisplayObject& o, Point p) {
    DisplayObject* m = o.mask();
    if (!m) return true;
    return m->bounds(nullptr).contains(p);
}

bool coversLocal(const DisplayObject& o, const Matrix& toLocal, Point stageP) {
    if (!o.visible() || o.isMask() || !insideMask(o, stageP)) return false;
    Point lp = toLocal.apply(stageP);
    // A hit area replaces both the own drawing and the children, whether it is larger or smaller
    // than they are.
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

// Children are tried from the last, which is on top, to the first. toLocal is extended by each
// child's inverse on the way down, so the point is mapped without climbing back to the stage at
// each level.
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
            // Content passes its hit to o. When o takes no presses the search goes on, so siblings
            // below can still be hit.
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
    // Reached when no child took the point. The hit area is tested only now, so children outside
    // it can still be targets.
    if (o.mouseEnabled() && (o.hitArea() ? o.hitArea()->contains(lp) : o.coversOwn(lp))) return &o;
    return nullptr;
}

}  // namespace

bool covers(const DisplayObject& obj, Point stagePoint) {
    return coversLocal(obj, obj.stageMatrix().inverted(), stagePoint);
}

Stage::Stage() { setName("stage"); }

Stage::~Stage() = default;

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
    // Held weakly: an object destroyed between press and release gives no click.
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
    // Picked after the Release handlers ran, since they may have moved or removed objects. A click
    // needs the same target as the press, still on a stage.
    DisplayObject* t = pick(pointer_);
    if (!t) t = this;
    if (t == pressed.get() && pressed->onStage()) bubble(t, EventType::Click, pointer_);
}

void Stage::keyDown(const char* key) {
    Event e{EventType::Key, this, nullptr, pointer_.x, pointer_.y};
    e.key = key;
    dispatchHere(e);
}

void Stage::activate(DisplayObject& obj) {
    // Press handlers may remove obj from the tree; this reference keeps it alive for the onStage
    // check and the click below.
    auto keep = obj.self();
    rt::Rect b = obj.bounds(nullptr);
    Point at{b.x + b.w / 2, b.y + b.h / 2};
    bubble(&obj, EventType::Press, at);
    if (obj.onStage()) bubble(&obj, EventType::Click, at);
}

void Stage::pointerLeave() {
    Event e{EventType::Leave, this, nullptr, pointer_.x, pointer_.y};
    dispatchHere(e);
}

void Stage::addDamage(const Rect& r) {
    Rect c = r.intersected({0, 0, kWidth, kHeight});
    if (c.empty()) return;
    if (damage_.size() >= 64) {
        // Many small changes: keep their extent rather than a long list.
        Rect all = c;
        for (auto& d : damage_) all = all.united(d);
        damage_.assign(1, all);
        return;
    }
    damage_.push_back(c);
}

std::vector<PixelRect> Stage::damageBoxes(int width, int height) const {
    std::vector<PixelRect> boxes;
    const double s = outputScale_;
    for (const Rect& d : damage_) {
        // Whole pixels, one more on each side for smooth edges.
        int l = std::max(0, int(std::floor(d.x * s)) - 1), t = std::max(0, int(std::floor(d.y * s)) - 1);
        // At scale 2 a damaged span from 10.2 to 15.2 gives pixels 19 to 32, from floor(20.4) - 1
        // and ceil(30.4) + 1. Spans are cut at the surface edges, and those left empty are
        // dropped.
        int r = std::min(width, int(std::ceil(d.right() * s)) + 1), b = std::min(height, int(std::ceil(d.bottom() * s)) + 1);
        if (r <= l || b <= t) continue;
        PixelRect box{l, t, r - l, b - t};
        // Merge with every box it touches, or that it nearly fills when joined.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                PixelRect u = box.united(boxes[i]);
                // Nearly filled means a union at most a quarter over the summed areas. Two 10 by
                // 10 boxes with a gap of 2 join (220 against 250); with a gap of 6 they stay apart
                // (260). After a join the scan restarts, since the larger box may now touch ones
                // already passed.
                if (box.intersects(boxes[i]) || u.area() <= (box.area() + boxes[i].area()) * 5 / 4) {
                    box = u;
                    boxes.erase(boxes.begin() + long(i));
                    merged = true;
                    break;
                }
            }
        }
        boxes.push_back(box);
    }
    while (static_cast<int>(boxes.size()) > kMaxDamageRects) {
        // Join the two whose union wastes the least.
        std::size_t bi = 0, bj = 1;
        long best = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                long waste = boxes[i].united(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        // bj is greater than bi, so erasing it leaves the joined box at its index.
        boxes[bi] = boxes[bi].united(boxes[bj]);
        boxes.erase(boxes.begin() + long(bj));
    }
    return boxes;
}

void Stage::compose(cairo_surface_t* target, const std::vector<PixelRect>* areas) {
    cairo_t* cr = cairo_create(target);
    if (areas) {
        for (auto& a : *areas) cairo_rectangle(cr, a.x, a.y, a.w, a.h);
        cairo_clip(cr);
    }
    // SOURCE overwrites the old pixels instead of blending, so each area starts from the clear
    // colour before objects are drawn over it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((kClearColor >> 16) & 255) / 255.0, ((kClearColor >> 8) & 255) / 255.0,
                         (kClearColor & 255) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, outputScale_, outputScale_);
    RenderContext ctx(cr, outputScale_);
    ctx.toOutput = Matrix::scale(outputScale_, outputScale_);
    // Below scale 1 the padding grows to stay 1.5 output pixels wide: at scale 0.5 it is 3 units.
    ctx.pad = 1.5 / std::min(1.0, outputScale_);
    ctx.only = areas;
    // The stage itself is not transformed; draw its children.
    for (auto& ch : children()) ch->render(ctx);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

bool Stage::renderTo(cairo_surface_t* surface, bool force) {
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    // With another surface, size or scale, the last frame's pixels cannot be built on, so the
    // whole surface is composed.
    bool full = force || surface != lastSurface_ || width != lastWidth_ || height != lastHeight_ ||
                outputScale_ != renderedScale_;
    if (!full && renderedRevision_ == DisplayObject::revision()) return false;
    // Comes before damageBoxes because it adds the areas that objects cover now. It runs for full
    // frames too, so that this stage's objects leave the pending list then as well.
    DisplayObject::collectDamage(*this);
    std::vector<PixelRect> boxes;
    if (!full) {
        boxes = damageBoxes(width, height);
        long area = 0;
        for (auto& b : boxes) area += b.area();
        if (boxes.empty()) {
            // Changes that show nowhere (under a hidden parent, off the canvas).
            damage_.clear();
            renderedRevision_ = DisplayObject::revision();
            return false;
        }
        if (area > kFullFrameShare * width * height) full = true;
    }
    damage_.clear();
    if (full) {
        compose(surface, nullptr);
    } else {
        compose(surface, &boxes);
    }
    renderedRevision_ = DisplayObject::revision();
    lastSurface_ = surface;
    lastWidth_ = width;
    lastHeight_ = height;
    renderedScale_ = outputScale_;
    lastFull_ = full;
    ++(full ? counts_.full : counts_.partial);
    if (full) counts_.pixels += std::uint64_t(width) * height;
    else for (auto& b : boxes) counts_.pixels += b.area();
    // boxes is moved from here, so the pixel count above has to come first.
    lastDamage_ = full ? std::vector<PixelRect>{{0, 0, width, height}} : std::move(boxes);
    return true;
}

}  // namespace rt
