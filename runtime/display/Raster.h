#pragma once
#include <functional>
#include <tuple>
#include <utility>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Pixels of a drawing, made once per output scale and kept.
// The surface has its device scale set, so it draws in local units.
class RasterSource {
public:
    using Painter = std::function<void(cairo_t* cr, double scale)>;  // draws in local units
    // box: the drawing's extent in local units; painter draws it.
    RasterSource(Rect box, Painter painter) : box_(box), ink_(box), painter_(std::move(painter)) {}
    // ink: the drawing's exact extent, when box has room around it for smooth edges.
    RasterSource(Rect box, Rect ink, Painter painter) : box_(box), ink_(ink), painter_(std::move(painter)) {}
    // Box and ink worked out by `measure` when first asked for (measuring can be slow).
    using Measure = std::function<std::pair<Rect, Rect>()>;
    RasterSource(Measure measure, Painter painter) : measure_(std::move(measure)), painter_(std::move(painter)) {}
    ~RasterSource();
    RasterSource(const RasterSource&) = delete;
    RasterSource& operator=(const RasterSource&) = delete;

    const Rect& box() const { measured(); return box_; }
    const Rect& ink() const { measured(); return ink_; }
    cairo_surface_t* surfaceAt(double scale);
    // Lets the pixels go; they are drawn again when next asked for.
    void release();
    bool hasPixels() const { return surface_ != nullptr; }
    // Whether box and ink are known yet (they are before anything is drawn).
    bool measuredYet() const { return !measure_; }
    // Is the pixel under the local point painted (alpha above a small threshold)?
    bool covers(Point local, double scale);
    static std::size_t rasterisedCount() { return rasterised_; }
    // Bytes of pixels that drawings hold now.
    static std::size_t heldBytes() { return heldBytes_; }

private:
    void measured() const {
        if (!measure_) return;
        auto m = std::move(measure_);
        measure_ = nullptr;
        std::tie(box_, ink_) = m();
    }
    mutable Measure measure_;
    mutable Rect box_, ink_;
    Painter painter_;
    cairo_surface_t* surface_ = nullptr;
    double scale_ = 0;
    static inline std::size_t rasterised_ = 0;
    static inline std::size_t heldBytes_ = 0;
    void drop();
};

// Anonymous art content of a named object; presses on it go to the parent.
class ArtGraphic : public DisplayObject {
public:
    explicit ArtGraphic(std::shared_ptr<RasterSource> src) : src_(std::move(src)) { setIsContent(true); }
    Rect ownBounds() const override { return src_->ink(); }
    Rect paintBounds() const override { return src_->box(); }
    bool coversOwn(Point local) const override;
    void paintOwn(RenderContext& ctx) override;
    void prepare(double scale) override { src_->surfaceAt(scale); }
    RasterSource* raster() const override { return src_.get(); }
    bool drawnYet() const override { return src_->measuredYet(); }
    const std::shared_ptr<RasterSource>& source() const { return src_; }

private:
    std::shared_ptr<RasterSource> src_;
};

// Lets go of the pixels of every drawing under the roots (hidden objects and
// every frame of clips included) that nothing under `shown` uses, typically a
// room that was left and the stage. Returns how many drawings let their pixels go.
std::size_t releasePixels(const std::vector<DisplayObject*>& roots, DisplayObject& shown);

// Prepares the drawing of root and of everything below it, hidden objects and
// every frame of clips included, at this scale.
void prepareTree(DisplayObject& root, double scale);

// Draws a raster source's surface at its box in the current user space.
void paintSurface(cairo_t* cr, cairo_surface_t* s, const Rect& box, double alpha, bool smooth = true);

}  // namespace rt
