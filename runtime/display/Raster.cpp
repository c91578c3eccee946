/*
 * Runs a drawing's painter into a cairo image once, keeps the pixels, and uses them for both
 * painting and hit tests. These go through surfaceAt, which holds one surface for one scale and
 * redraws when another scale is asked for. The tree walks fill or free those pixels ahead of need,
 * looking into clip frames that are not attached as well as into children. heldBytes_ follows each
 * surface made and dropped.
 */
#include "runtime/display/Raster.h"

#include <cairo.h>
#include <cmath>
#include <unordered_set>

#include "runtime/display/Clip.h"
#include "runtime/display/RenderContext.h"
#include "runtime/display/Stage.h"

namespace rt {

RasterSource::~RasterSource() { drop(); }

void RasterSource::drop() {
    if (!surface_) return;
    heldBytes_ -= std::size_t(cairo_image_surface_get_stride(surface_)) * cairo_image_surface_get_height(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
}

cairo_surface_t* RasterSource::surfaceAt(double scale) {
    if (surface_ && scale_ == scale) return surface_;
    measured();
    drop();
    // Rounded up so a fractional edge keeps its pixels: 10.2 units at scale 1.5 is 15.3, so 16
    // pixels. The minimum of 1 keeps an empty box from asking for a zero-sized surface.
    int w = std::max(1, static_cast<int>(std::ceil(box_.w * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(box_.h * scale)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_set_device_scale(surface_, scale, scale);
    heldBytes_ += std::size_t(cairo_image_surface_get_stride(surface_)) * h;
    scale_ = scale;
    cairo_t* cr = cairo_create(surface_);
    cairo_translate(cr, -box_.x, -box_.y);
    if (painter_) painter_(cr, scale);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    ++rasterised_;
    return surface_;
}

void RasterSource::release() {
    drop();
    scale_ = 0;
}

bool RasterSource::covers(Point p, double scale) {
    if (!box().contains(p)) return false;
    cairo_surface_t* s = surfaceAt(scale);
    int px = static_cast<int>((p.x - box_.x) * scale), py = static_cast<int>((p.y - box_.y) * scale);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (px < 0 || py < 0 || px >= w || py >= h) return false;
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + py * stride + px * 4);
    // ARGB32 pixels are native-endian words with alpha in the top byte, so the shift works on
    // either byte order. Alpha 8 of 255 counts as unpainted, 9 as painted.
    return (argb >> 24) > 8;
}

namespace {
// A frame holder attached to its clip is among the clip's children, so the parent test leaves it
// to the child loop and it is not walked twice.
template <class Fn>
void forEachDrawing(DisplayObject& root, const Fn& fn) {
    if (RasterSource* r = root.raster()) fn(r);
    if (auto* clip = dynamic_cast<Clip*>(&root)) {
        for (int f = 1; f <= clip->totalFrames(); ++f)
            if (auto* holder = clip->frameHolder(f); holder && holder->parent() != clip) forEachDrawing(*holder, fn);
    }
    if (auto* c = root.asContainer())
        for (auto& k : c->children()) forEachDrawing(*k, fn);
}
}  // namespace

// Sources can be shared between objects, so the choice is made per source: those under shown are
// gathered first, and a source met twice counts once because its pixels are gone by then.
std::size_t releasePixels(const std::vector<DisplayObject*>& roots, DisplayObject& shown) {
    std::unordered_set<RasterSource*> used;
    forEachDrawing(shown, [&](RasterSource* r) { used.insert(r); });
    std::size_t released = 0;
    for (DisplayObject* root : roots) {
        if (!root) continue;
        forEachDrawing(*root, [&](RasterSource* r) {
            if (!r->hasPixels() || used.count(r)) return;
            r->release();
            ++released;
        });
    }
    return released;
}

void prepareTree(DisplayObject& root, double scale) {
    root.prepare(scale);
    if (auto* clip = dynamic_cast<Clip*>(&root)) {
        for (int f = 1; f <= clip->totalFrames(); ++f)
            if (auto* holder = clip->frameHolder(f); holder && holder->parent() != clip) prepareTree(*holder, scale);
    }
    if (auto* c = root.asContainer()) {
        auto kids = c->children();
        for (auto& k : kids) prepareTree(*k, scale);
    }
}

void paintSurface(cairo_t* cr, cairo_surface_t* s, const Rect& box, double alpha, bool smooth) {
    cairo_set_source_surface(cr, s, box.x, box.y);
    cairo_filter_t filter = CAIRO_FILTER_NEAREST;
    if (smooth) {
        // Enlarged or hardly shrunk, bilinear filtering is as good as averaging
        // boxes of pixels and much cheaper; well shrunk pictures still average.
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        double sx = 1, sy = 1;
        cairo_surface_get_device_scale(s, &sx, &sy);
        // Output pixels per surface pixel along each axis. Matrix scale 2 with a surface made at 2
        // gives 1, so bilinear; the same object shrunk to half gives 0.5 and takes the averaging
        // filter.
        double kx = std::hypot(m.xx, m.yx) / sx, ky = std::hypot(m.xy, m.yy) / sy;
        filter = (kx >= 0.75 && ky >= 0.75) ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
    }
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    if (alpha >= 1.0) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
}

bool ArtGraphic::coversOwn(Point local) const {
    Stage* st = stage();
    // Testing at the stage's scale reuses the pixels kept for drawing; off stage, scale 1 is used
    // and replaces pixels kept for another scale.
    return src_->covers(local, st ? st->outputScale() : 1.0);
}

void ArtGraphic::paintOwn(RenderContext& ctx) {
    cairo_surface_t* s = src_->surfaceAt(ctx.scale());
    paintSurface(ctx.cr(), s, src_->box(), ctx.alpha);
}

}  // namespace rt
