#pragma once
#include <vector>

#include "runtime/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace rt {

// What an object needs to draw itself: the cairo context (whose matrix maps the
// object's local units to output pixels) and the output scale (pixels per canvas unit).
class RenderContext {
public:
    RenderContext(cairo_t* cr, double scale) : cr_(cr), scale_(scale) {}
    cairo_t* cr() const { return cr_; }
    double scale() const { return scale_; }
    // Cumulative opacity applied by ancestors when drawn without a group.
    double alpha = 1.0;
    // When composing only part of a frame: the output pixels being composed, and
    // the current local space -> output pixels. Drawing that lands outside every
    // one of those rectangles is skipped.
    const std::vector<PixelRect>* only = nullptr;
    Matrix toOutput;
    // Local units of padding around a drawing for smooth edges and filtering.
    double pad = 1.5;
    bool reaches(const Rect& local) const;

private:
    cairo_t* cr_;
    double scale_;
};

}  // namespace rt
