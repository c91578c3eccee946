#pragma once
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

struct FrameCounts {
    std::uint64_t full = 0, partial = 0, pixels = 0;
};

// The root of the display tree: a 960 x 540 canvas. It turns raw pointer input
// into press/click events on objects and stage-wide move/release/leave events.
class Stage : public Container {
public:
    static constexpr double kWidth = 960, kHeight = 540;

    Stage();
    ~Stage() override;

    // Output pixels per canvas unit; art is rasterised at this scale.
    double outputScale() const { return outputScale_; }
    void setOutputScale(double s);

    // The object a press at this canvas point goes to, or nullptr.
    DisplayObject* pick(Point p) const;
    // Whether obj (or one of its children) is what a press at p would reach.
    bool reaches(const DisplayObject* obj, Point p) const;

    // Pointer input in canvas coordinates.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void pointerLeave();
    Point pointer() const { return pointer_; }
    // A key went down: a Key event on the stage. The backends leave out key repeat.
    void keyDown(const char* key);
    // A press and a click on obj, as if it were tapped where nothing covers it: the
    // control's own handlers decide what happens (keys that stand for a button).
    void activate(DisplayObject& obj);
    bool pointerIsDown() const { return down_; }

    // Renders the tree into an ARGB32 image surface of (960 x 540) x outputScale
    // pixels. Only the damaged area is composed again, unless force is set, the
    // surface, its size or the output scale changed, or the damage covers most of
    // the canvas (then the whole frame is). Returns false if nothing changed since
    // the last render into the same surface (then no pixel was touched).
    bool renderTo(cairo_surface_t* surface, bool force = false);
    // The output pixels that the last render that returned true composed.
    const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
    bool lastWasFull() const { return lastFull_; }
    // Frames composed in this process, whole or in part, and the pixels composed.
    static const FrameCounts& frameCounts() { return counts_; }
    // A canvas area whose pixels must be composed again (canvas units).
    void addDamage(const Rect& r);
    // At most this many rectangles are composed in one frame; beyond this share of
    // the canvas a full frame is cheaper than the bookkeeping.
    static constexpr int kMaxDamageRects = 6;
    static constexpr double kFullFrameShare = 0.6;
    std::uint64_t renderedRevision() const { return renderedRevision_; }
    bool needsRender() const { return renderedRevision_ != DisplayObject::revision(); }

    // The background colour of the bars and the canvas underlay.
    static constexpr unsigned kClearColor = 0x000000;

private:
    void bubble(DisplayObject* target, EventType type, Point p);

    double outputScale_ = 1.0;
    Point pointer_;
    bool down_ = false;
    std::weak_ptr<DisplayObject> pressed_;
    std::vector<PixelRect> damageBoxes(int width, int height) const;
    // Draws the tree into target, all of it or only these areas.
    void compose(cairo_surface_t* target, const std::vector<PixelRect>* areas);

    std::uint64_t renderedRevision_ = 0;
    cairo_surface_t* lastSurface_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;
    double renderedScale_ = 0;
    std::vector<Rect> damage_;
    std::vector<PixelRect> lastDamage_;
    bool lastFull_ = true;
    static inline FrameCounts counts_;
};

// Does obj's drawing (or a child's) cover the canvas point, whatever the pointer flags?
bool covers(const DisplayObject& obj, Point stagePoint);

}  // namespace rt
