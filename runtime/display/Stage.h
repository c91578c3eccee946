#pragma once
#include <memory>

#include "runtime/display/DisplayObject.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// The root of the display tree: a 960 x 540 canvas. It turns raw pointer input
// into press/click events on objects and stage-wide move/release/leave events.
class Stage : public Container {
public:
    static constexpr double kWidth = 960, kHeight = 540;

    Stage();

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
    bool pointerIsDown() const { return down_; }

    // Renders the whole tree into an ARGB32 image surface of
    // (960 x 540) x outputScale pixels. Returns false if nothing changed since
    // the last render into the same surface (then no pixel was touched).
    bool renderTo(cairo_surface_t* surface, bool force = false);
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
    std::uint64_t renderedRevision_ = 0;
    cairo_surface_t* lastSurface_ = nullptr;
};

// Does obj's drawing (or a child's) cover the canvas point, whatever the pointer flags?
bool covers(const DisplayObject& obj, Point stagePoint);

}  // namespace rt
