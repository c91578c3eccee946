/*
 * Replays a shape's recorded commands in three ways: for bounds, for hit tests and for painting.
 * Each treats a line as a stroke with round ends reaching half its width past the end points, so
 * the three must change together. Alpha plays no part in bounds or hits.
 */
#include "runtime/display/Shape.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>

#include "runtime/display/RenderContext.h"

namespace rt {

namespace {
void setColor(cairo_t* cr, std::uint32_t c, double a) {
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
}
}  // namespace

Rect Shape::ownBounds() const {
    Rect r;
    for (auto& c : g_.commands()) {
        if (c.kind == Graphics::Cmd::FillRect) r = r.united(c.rect);
        else {
            double hw = c.width / 2;
            // Half the width on each side takes in the round caps: (0, 0) to (10, 0) at width 4
            // gives {-2, -2, 14, 4}.
            Rect l{std::min(c.a.x, c.b.x) - hw, std::min(c.a.y, c.b.y) - hw,
                   std::fabs(c.a.x - c.b.x) + c.width, std::fabs(c.a.y - c.b.y) + c.width};
            r = r.united(l);
        }
    }
    return r;
}

bool Shape::coversOwn(Point p) const {
    for (auto& c : g_.commands()) {
        if (c.kind == Graphics::Cmd::FillRect && c.rect.contains(p)) return true;
        if (c.kind == Graphics::Cmd::Line) {
            double dx = c.b.x - c.a.x, dy = c.b.y - c.a.y, len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((p.x - c.a.x) * dx + (p.y - c.a.y) * dy) / len2 : 0;
            // Keeping t on the segment makes the ends round like the painted caps: for (0, 0) to
            // (10, 0) at width 4, point (11, 1) has t 1.1, cut to 1, and squared distance 2,
            // within 4.
            t = std::clamp(t, 0.0, 1.0);
            double qx = c.a.x + t * dx - p.x, qy = c.a.y + t * dy - p.y;
            if (qx * qx + qy * qy <= (c.width / 2) * (c.width / 2)) return true;
        }
    }
    return false;
}

void Shape::paintOwn(RenderContext& ctx) {
    cairo_t* cr = ctx.cr();
    for (auto& c : g_.commands()) {
        setColor(cr, c.color, c.alpha * ctx.alpha);
        if (c.kind == Graphics::Cmd::FillRect) {
            cairo_rectangle(cr, c.rect.x, c.rect.y, c.rect.w, c.rect.h);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, c.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, c.a.x, c.a.y);
            cairo_line_to(cr, c.b.x, c.b.y);
            cairo_stroke(cr);
        }
    }
}

}  // namespace rt
