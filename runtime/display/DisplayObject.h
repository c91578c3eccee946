#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/events/Event.h"

typedef struct _cairo cairo_t;

namespace rt {

class Container;
class Stage;
class RenderContext;
class RasterSource;

// A node of the display tree. Every visual change bumps a global revision so
// the main loop can tell when nothing changed and skip the frame entirely, and
// marks the stage area the object covered before the change and covers after it
// as damaged, so that a frame composes only what changed.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The class this object was created as ("MainMenu", "ItemTorch"...), empty if none.
    const std::string& className() const { return className_; }
    void setClassName(std::string n) { className_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, clockwise
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v) { if (v != x_) { willChange(); x_ = v; changed(); } }
    void setY(double v) { if (v != y_) { willChange(); y_ = v; changed(); } }
    void setPosition(double px, double py) { setX(px); setY(py); }
    void setScaleX(double v) { if (v != scaleX_) { willChange(); scaleX_ = v; changed(); } }
    void setScaleY(double v) { if (v != scaleY_) { willChange(); scaleY_ = v; changed(); } }
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    void setRotation(double v) { if (v != rotation_) { willChange(); rotation_ = v; changed(); } }
    void setAlpha(double v) { if (v != alpha_) { willChange(); alpha_ = v; changed(); } }
    void setVisible(bool v) {
        if (v == visible_) return;
        willChange();
        visible_ = v;
        if (!parent_ || parentShown()) touch();
    }

    // Whether this object itself can be the target of a press.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether the children of this object can be targets (false: the object takes them).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Container* parent() const { return parent_; }
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    // True when this object and every ancestor up to the stage is visible.
    bool visibleOnStage() const;
    void removeFromParent();
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    virtual Container* asContainer() { return nullptr; }
    const Container* asContainer() const { return const_cast<DisplayObject*>(this)->asContainer(); }

    // Art content (anonymous graphics of a named object) hits on behalf of its parent.
    bool isContent() const { return isContent_; }
    void setIsContent(bool v) { isContent_ = v; }

    // Optional hit rectangle in local coordinates (from the art's data-hit).
    const std::optional<Rect>& hitArea() const { return hitArea_; }
    void setHitArea(std::optional<Rect> r) { hitArea_ = r; }

    // Geometry.
    Matrix localMatrix() const;   // this object's space -> parent's space
    Matrix stageMatrix() const;   // this object's space -> stage (canvas) space
    Point localToGlobal(Point p) const { return stageMatrix().apply(p); }
    Point globalToLocal(Point p) const { return stageMatrix().inverted().apply(p); }
    // Bounds of the object's drawing (children included) in the space of `space`
    // (nullptr: the stage). Hidden children are left out.
    Rect bounds(const DisplayObject* space = nullptr) const;
    // Width and height of the drawing as the parent sees it (scale included).
    double width() const;
    double height() const;
    // Bounds of this object's own drawing in local coordinates (children not included).
    virtual Rect ownBounds() const { return {}; }
    // Where the own drawing can put pixels, in local coordinates: ownBounds and
    // whatever smooth edges and filtering add around it.
    virtual Rect paintBounds() const { return ownBounds(); }
    // A local rectangle that the own drawing fills with opaque pixels, if any.
    virtual Rect opaqueBounds() const { return {}; }
    // The stage area this object and its children paint now: empty when it is
    // not on a stage, hidden, under a hidden parent or fully transparent. With
    // shownOnly, drawings never drawn yet count as nothing.
    Rect paintedStageBounds(bool shownOnly = false) const;
    // Whether the own drawing was ever drawn (false: it has put no pixels anywhere).
    virtual bool drawnYet() const { return true; }

    // Does the object's own drawing cover the local point? (alpha ignored)
    virtual bool coversOwn(Point local) const { return false; }

    // Masking: the mask object's stage bounds clip this object's drawing and presses.
    // An object serving as a mask is neither drawn nor pressed itself.
    void setMask(std::shared_ptr<DisplayObject> mask) {
        willChange();
        if (auto old = mask_.lock()) { old->willChange(); old->isMask_ = false; }
        if (mask) { mask->willChange(); mask->isMask_ = true; }
        mask_ = mask;
        touch();
    }
    DisplayObject* mask() const { return mask_.lock().get(); }
    bool isMask() const { return isMask_; }

    // Events.
    [[nodiscard]] Subscription on(EventType type, Handler fn);
    bool hasHandler(EventType type) const { return handlers_->has(type); }
    // Runs this object's own handlers of the event's type (sets currentTarget).
    void dispatchHere(Event& e);

    // Drawing: the object's own content; children are drawn by Container.
    virtual void paintOwn(RenderContext& ctx) {}
    // Makes the pixels of the object's own drawing at this scale now, so that
    // the first frame that shows it has nothing left to rasterise.
    virtual void prepare(double scale) {}
    // The pixels of the own drawing, when they are kept.
    virtual RasterSource* raster() const { return nullptr; }
    void render(RenderContext& ctx);

    // Damage: called before anything that can alter the object's pixels changes.
    // The first call since the last frame records the area the object covered on
    // its stage; the area it covers at the next frame is added when that frame
    // is composed.
    void willChange();
    // For objects just placed on a stage: only their new area is damaged.
    void willAppear();
    // Objects whose area is to be added when their stage composes its next frame.
    static const std::vector<DisplayObject*>& pendingDamage() { return pending_; }
    // Takes the objects of this stage (and those on no stage) off the pending list,
    // adding the areas that the stage's objects cover now.
    static void collectDamage(Stage& stage);

    static std::uint64_t revision() { return revision_; }
    static void touch() { ++revision_; }
    // Marks the frame as changed, unless this object cannot be seen anyway
    // (hidden, or under a hidden parent): hidden animation costs no frames.
    void changed() const { if (visible_ && (!parent_ || parentShown())) touch(); }
    // True when every ancestor is visible (the object itself may not be).
    bool parentShown() const;

protected:
    friend class Container;
    Container* parent_ = nullptr;

private:
    std::string name_, className_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, mouseEnabled_ = true, mouseChildren_ = true, isContent_ = false, isMask_ = false;
    std::optional<Rect> hitArea_;
    std::weak_ptr<DisplayObject> mask_;
    std::shared_ptr<HandlerList> handlers_;
    bool pendingDamage_ = false;  // on pending_, its old area already damaged
    static inline std::vector<DisplayObject*> pending_;
    static inline std::uint64_t revision_ = 1;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

class Container : public DisplayObject {
public:
    ~Container() override;
    Container* asContainer() override { return this; }

    // Adds (or moves) the child to the top. Returns the child.
    DisplayObject* addChild(DisplayPtr child);
    DisplayObject* addChildAt(DisplayPtr child, int index);
    void removeChild(DisplayObject* child);
    void removeChildAt(int index);
    void removeAllChildren();
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* childAt(int i) const { return children_.at(i).get(); }
    DisplayPtr childPtrAt(int i) const { return children_.at(i); }
    int childIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    bool contains(const DisplayObject* o) const;  // o is this or a descendant
    const std::vector<DisplayPtr>& children() const { return children_; }

    // A child of this name. Anonymous children (frames of a clip, art groups)
    // are looked through, so names in the current frame are found too.
    DisplayObject* getChildByName(const std::string& name) const;
    // Any descendant of this name, depth first in child order.
    DisplayObject* find(const std::string& name) const;
    template <class T> T* childAs(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    // Called after this container is placed on the stage for the first time.
    virtual void onAddedToStage() {}

protected:
    std::vector<DisplayPtr> children_;

private:
    friend class DisplayObject;
    friend class Stage;
    void notifyAdded();
    bool addedOnce_ = false;
};

}  // namespace rt
