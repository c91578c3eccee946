#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "runtime/display/RenderContext.h"
#include "runtime/display/Stage.h"

namespace rt {

DisplayObject::DisplayObject() : handlers_(std::make_shared<HandlerList>()) {}

DisplayObject::~DisplayObject() {
    if (pendingDamage_) pending_.erase(std::find(pending_.begin(), pending_.end(), this));
}

bool RenderContext::reaches(const Rect& local) const {
    if (!only) return true;
    Rect r = toOutput.apply(Rect{local.x - pad, local.y - pad, local.w + 2 * pad, local.h + 2 * pad});
    if (r.empty()) return false;
    PixelRect p{int(std::floor(r.x)) - 1, int(std::floor(r.y)) - 1, 0, 0};
    p.w = int(std::ceil(r.right())) + 1 - p.x;
    p.h = int(std::ceil(r.bottom())) + 1 - p.y;
    for (auto& o : *only)
        if (p.intersects(o)) return true;
    return false;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

bool DisplayObject::visibleOnStage() const {
    const DisplayObject* o = this;
    while (o) {
        if (!o->visible_) return false;
        if (!o->parent_) return dynamic_cast<const Stage*>(o) != nullptr;
        o = o->parent_;
    }
    return false;
}

bool DisplayObject::parentShown() const {
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        if (!p->visible_) return false;
    return true;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::localMatrix() const {
    Matrix m = Matrix::translate(x_, y_);
    if (rotation_ != 0) m = m * Matrix::rotateDegrees(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) m = m * Matrix::scale(scaleX_, scaleY_);
    return m;
}

Matrix DisplayObject::stageMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

static Rect boundsIn(const DisplayObject& o, const Matrix& toSpace) {
    Rect r = toSpace.apply(o.ownBounds());
    if (auto* c = o.asContainer()) {
        for (auto& ch : c->children()) {
            if (!ch->visible()) continue;
            r = r.united(boundsIn(*ch, toSpace * ch->localMatrix()));
        }
    }
    return r;
}

// What o and its children can paint, mapped by toSpace, with pad local units
// around each drawing. Masks count wherever they are: they decide what others show.
static Rect paintedIn(const DisplayObject& o, const Matrix& toSpace, double pad, bool shownOnly = false) {
    // A drawing never drawn yet has put no pixels anywhere (and may be slow to measure).
    Rect own = (shownOnly && !o.drawnYet()) ? Rect{} : o.paintBounds();
    Rect r = own.empty() ? Rect{} : toSpace.apply(Rect{own.x - pad, own.y - pad, own.w + 2 * pad, own.h + 2 * pad});
    if (auto* c = o.asContainer()) {
        for (auto& ch : c->children()) {
            if (!ch->isMask() && (!ch->visible() || ch->alpha() <= 0)) continue;
            r = r.united(paintedIn(*ch, toSpace * ch->localMatrix(), pad, shownOnly));
        }
    }
    return r;
}

Rect DisplayObject::paintedStageBounds(bool shownOnly) const {
    Stage* st = stage();
    if (!st) return {};
    if (!isMask_) {
        if (!visible_ || alpha_ <= 0) return {};
        for (const DisplayObject* p = parent_; p; p = p->parent_)
            if (!p->visible_ || p->alpha_ <= 0) return {};
    }
    return paintedIn(*this, stageMatrix(), 1.5 / std::min(1.0, st->outputScale()), shownOnly);
}

void DisplayObject::willChange() {
    if (pendingDamage_) return;
    Stage* st = stage();
    if (!st) return;
    st->addDamage(paintedStageBounds(true));
    pendingDamage_ = true;
    pending_.push_back(this);
}

void DisplayObject::willAppear() {
    if (pendingDamage_ || !stage()) return;
    pendingDamage_ = true;
    pending_.push_back(this);
}

void DisplayObject::collectDamage(Stage& stage) {
    auto list = std::move(pending_);
    pending_.clear();
    for (DisplayObject* o : list) {
        Stage* st = o->stage();
        if (st && st != &stage) {
            pending_.push_back(o);  // another stage's frame
            continue;
        }
        o->pendingDamage_ = false;
        if (st) stage.addDamage(o->paintedStageBounds());
    }
}

Rect DisplayObject::bounds(const DisplayObject* space) const {
    Matrix toStage = stageMatrix();
    Matrix m = space ? space->stageMatrix().inverted() * toStage : toStage;
    return boundsIn(*this, m);
}

double DisplayObject::width() const {
    return boundsIn(*this, localMatrix()).w;
}

double DisplayObject::height() const {
    return boundsIn(*this, localMatrix()).h;
}

Subscription DisplayObject::on(EventType type, Handler fn) {
    auto id = handlers_->add(type, std::move(fn));
    return Subscription(handlers_, id);
}

void DisplayObject::dispatchHere(Event& e) {
    auto keep = handlers_;  // a handler may destroy this object
    auto list = keep->snapshot(e.type);
    for (auto& entry : list) {
        if (!keep->contains(entry.id)) continue;  // removed by an earlier handler
        e.currentTarget = this;
        (*entry.fn)(e);
    }
}

// Does child ch hide everything drawn before it where the context clips to?
// (An opaque picture over the whole area, as a snapshot over the scene it shows.)
static bool hidesClip(const DisplayObject& ch, cairo_t* cr) {
    if (!ch.visible() || ch.alpha() < 1 || ch.isMask() || ch.mask()) return false;
    Rect own = ch.opaqueBounds();
    if (own.empty()) return false;
    Matrix m = ch.localMatrix();
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
    Rect r = m.apply(own);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return r.x <= x1 && r.y <= y1 && r.right() >= x2 && r.bottom() >= y2;
}

void DisplayObject::render(RenderContext& ctx) {
    if (!visible_ || alpha_ <= 0.0 || isMask_) return;
    Container* c = asContainer();
    Matrix lm = localMatrix();
    bool group = alpha_ < 1.0 && c && !c->children().empty();
    const Matrix outerToOutput = ctx.toOutput;
    ctx.toOutput = outerToOutput * lm;
    if (ctx.only) {
        // A group costs a layer the size of the composed area: only where it shows.
        Rect here = group ? paintedIn(*this, Matrix{}, 0) : paintBounds();
        if (!ctx.reaches(here) && (group || !c)) {
            ctx.toOutput = outerToOutput;
            return;
        }
    }
    cairo_t* cr = ctx.cr();
    cairo_save(cr);
    if (auto m = mask_.lock()) {
        // Rectangular masking by the mask's stage bounds, drawn in the parent's space
        // so that it also holds when a subtree is drawn into a bitmap.
        Rect r = m->bounds(nullptr);
        Matrix toParent = parent_ ? parent_->stageMatrix().inverted() : Matrix{};
        Point p0 = toParent.apply(Point{r.x, r.y}), p1 = toParent.apply(Point{r.right(), r.y});
        Point p2 = toParent.apply(Point{r.right(), r.bottom()}), p3 = toParent.apply(Point{r.x, r.bottom()});
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
        cairo_line_to(cr, p2.x, p2.y);
        cairo_line_to(cr, p3.x, p3.y);
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    cairo_matrix_t cm{lm.a, lm.b, lm.c, lm.d, lm.tx, lm.ty};
    cairo_transform(cr, &cm);

    // Children under an opaque child that fills the area are not drawn (a group
    // still takes the opacity: one plain blend of it is cheaper than blending the
    // enlarged picture with the opacity on the way).
    std::size_t from = 0;
    bool own = true;
    if (c) {
        const auto& kids = c->children();
        for (std::size_t i = kids.size(); i-- > 0;)
            if (!kids[i]->opaqueBounds().empty() && hidesClip(*kids[i], cr)) {
                from = i;
                own = false;

                break;
            }
    }
    double savedAlpha = ctx.alpha;
    if (group) {
        cairo_push_group(cr);
        ctx.alpha = 1.0;
    } else {
        ctx.alpha *= alpha_;
    }
    if (own && (!ctx.only || ctx.reaches(paintBounds()))) paintOwn(ctx);
    if (c) {
        const auto& kids = c->children();
        for (std::size_t i = from; i < kids.size(); ++i) kids[i]->render(ctx);
    }
    ctx.alpha = savedAlpha;
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha_ * ctx.alpha);
    }
    cairo_restore(cr);
    ctx.toOutput = outerToOutput;
}

// ---- Container ----

Container::~Container() {
    // Children are told first that they have no parent, so that anything they do
    // while they go (taking themselves off a parent) never touches this list.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& k : kids) k->parent_ = nullptr;
}

DisplayObject* Container::addChild(DisplayPtr child) {
    return addChildAt(std::move(child), -1);
}

DisplayObject* Container::addChildAt(DisplayPtr child, int index) {
    if (!child || child.get() == this) return child.get();
    DisplayObject* raw = child.get();
    if (raw->parent_) {
        // Moving within or between parents: keep the object alive while detached.
        auto keep = child;
        raw->parent_->removeChild(raw);
        child = keep;
    }
    int n = numChildren();
    if (index < 0 || index > n) index = n;
    children_.insert(children_.begin() + index, child);
    raw->parent_ = this;
    raw->willAppear();
    changed();
    if (onStage()) {
        if (auto* c = raw->asContainer()) c->notifyAdded();
    }
    return raw;
}

void Container::notifyAdded() {
    if (!addedOnce_) {
        addedOnce_ = true;
        onAddedToStage();
    }
    // Children added before this container reached the stage.
    auto kids = children_;
    for (auto& ch : kids)
        if (auto* c = ch->asContainer()) c->notifyAdded();
}

void Container::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const DisplayPtr& p) { return p.get() == child; });
    if (it == children_.end()) return;
    DisplayPtr keep = *it;  // released when this function returns
    keep->willChange();
    children_.erase(it);
    keep->parent_ = nullptr;
    changed();
}

void Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return;
    removeChild(children_[index].get());
}

void Container::removeAllChildren() {
    for (auto& k : children_) k->willChange();
    auto kids = std::move(children_);
    children_.clear();
    for (auto& k : kids) k->parent_ = nullptr;
    changed();
}

int Container::childIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int cur = childIndex(child);
    if (cur < 0) return;
    DisplayPtr keep = children_[cur];
    keep->willChange();
    children_.erase(children_.begin() + cur);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    changed();
}

bool Container::contains(const DisplayObject* o) const {
    for (; o; o = o->parent()) if (o == this) return true;
    return false;
}

DisplayObject* Container::getChildByName(const std::string& name) const {
    for (auto& ch : children_) {
        if (ch->name() == name) return ch.get();
    }
    // Look through anonymous holders (clip frames, flattened art groups).
    for (auto& ch : children_) {
        if (!ch->name().empty()) continue;
        if (auto* c = ch->asContainer())
            if (auto* found = c->getChildByName(name)) return found;
    }
    return nullptr;
}

DisplayObject* Container::find(const std::string& name) const {
    for (auto& ch : children_) {
        if (ch->name() == name) return ch.get();
        if (auto* c = ch->asContainer())
            if (auto* found = c->find(name)) return found;
    }
    return nullptr;
}

}  // namespace rt
