/*
 * Keeps pixel buffers that can be filled, drawn into, copied and read, and the display objects
 * that show them. A buffer holds a plain pointer to each object showing it, while those objects
 * share ownership of the buffer. Before its pixels change, a buffer warns its viewers so that the
 * stage areas they cover are redrawn; after drawing it calls touch(). Once disposed, a buffer
 * ignores drawing and reads as 0.
 */
#include "runtime/display/Bitmap.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "runtime/display/Raster.h"
#include "runtime/display/RenderContext.h"

namespace rt {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fill, double pixelScale)
    : w_(std::max(1, width)), h_(std::max(1, height)), transparent_(transparent),
      scale_(pixelScale > 0 ? pixelScale : 1.0) {
    // Rounded up so that the last unit is stored in full: 101 units at scale 1.5 need 151.5 pixels
    // and get 152.
    int pw = std::max(1, static_cast<int>(std::ceil(w_ * scale_)));
    int ph = std::max(1, static_cast<int>(std::ceil(h_ * scale_)));
    // Opaque buffers are kept with an alpha channel too (always full): scaled drawing
    // of such pixels has fast paths that pixels without one lack.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    // With the device scale set, the drawing code below works in units and needs no scaling of its
    // own.
    cairo_surface_set_device_scale(surface_, scale_, scale_);
    fillRect({0, 0, double(w_), double(h_)}, transparent ? fill : (fill | 0xff000000u));
}

BitmapData::~BitmapData() { dispose(); }

void BitmapData::willChange() {
    for (Bitmap* b : viewers_) b->willChange();
}

void BitmapData::dispose() {
    // Viewers are told while the surface still exists. A second call finds it null and does
    // nothing.
    if (surface_) willChange();
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (!surface_) return;
    willChange();
    cairo_t* cr = cairo_create(surface_);
    // SOURCE replaces pixels instead of blending, so filling with a transparent colour clears the
    // area.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    double a = transparent_ ? ((argb >> 24) & 255) / 255.0 : 1.0;
    cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0, a);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
    cairo_destroy(cr);
    DisplayObject::touch();
}

void BitmapData::draw(DisplayObject& source, const Matrix& m) {
    if (!surface_) return;
    willChange();
    cairo_t* cr = cairo_create(surface_);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    RenderContext ctx(cr, scale_);
    renderContent(source, ctx);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    DisplayObject::touch();
}

void BitmapData::copyPixels(const BitmapData& src, const Rect& srcRect, Point dest) {
    if (!surface_ || !src.surface_) return;
    willChange();
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, dest.x, dest.y, srcRect.w, srcRect.h);
    cairo_clip(cr);
    // The offset puts the corner of srcRect on dest: with srcRect.x 30 and dest.x 10 the source
    // shifts by -20, and its column 30 lands on column 10.
    cairo_set_source_surface(cr, src.surface_, dest.x - srcRect.x, dest.y - srcRect.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    DisplayObject::touch();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    cairo_surface_flush(surface_);
    // Reads one stored pixel per unit, the top left one: at scale 2, unit 3 reads pixel 6.
    int px = static_cast<int>(x * scale_), py = static_cast<int>(y * scale_);
    const unsigned char* d = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t v = *reinterpret_cast<const std::uint32_t*>(d + py * stride + px * 4);
    if (!transparent_) return v | 0xff000000u;
    std::uint32_t a = v >> 24;
    if (a == 0) return 0;
    // Cairo stores colours multiplied by alpha, and this divides it out again with rounding. A
    // stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    auto un = [&](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((v >> 16) & 255) << 16) | (un((v >> 8) & 255) << 8) | un(v & 255);
}

Rect BitmapData::getColorBoundsRect(std::uint32_t mask, std::uint32_t color, bool findColor) const {
    if (!surface_) return {};
    // Starts as an inverted box, so maxX stays -1 when no pixel qualifies.
    int minX = w_, minY = h_, maxX = -1, maxY = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            bool match = ((getPixel32(x, y) & mask) == (color & mask));
            if (match == findColor) {
                minX = std::min(minX, x); maxX = std::max(maxX, x);
                minY = std::min(minY, y); maxY = std::max(maxY, y);
            }
        }
    if (maxX < 0) return {};
    // Both edges are inclusive, hence the + 1: columns 3 to 7 give x 3 and width 5.
    return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : smoothing_(smoothing) {
    setBitmapData(std::move(data));
}

Bitmap::~Bitmap() {
    // Must happen before data_ is released: if this was the last owner, the buffer's dispose()
    // calls every viewer still listed, and this object is already going.
    if (data_) std::erase(data_->viewers_, this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> d) {
    willChange();
    // Leaving the old list first keeps one entry per bitmap, even when the same buffer is set
    // again.
    if (data_) std::erase(data_->viewers_, this);
    data_ = std::move(d);
    if (data_) data_->viewers_.push_back(this);
    touch();
}

void Bitmap::setSize(double w, double h) {
    if (!data_) return;
    // Measured against the buffer's width, not the current scale, so repeated calls do not add up:
    // 100 on a 200 unit buffer is always 0.5.
    setScaleX(w / data_->width());
    setScaleY(h / data_->height());
}

Rect Bitmap::ownBounds() const {
    if (!data_) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

Rect Bitmap::opaqueBounds() const {
    if (!data_ || data_->disposed() || data_->transparent()) return {};
    // Smooth scaling blends the outermost pixels with what lies around them.
    return {1, 1, double(data_->width()) - 2, double(data_->height()) - 2};
}

bool Bitmap::coversOwn(Point p) const {
    if (!data_ || !ownBounds().contains(p)) return false;
    if (!data_->transparent()) return true;
    // Nearly clear pixels, with alpha 8 or less out of 255, do not count as covered. A disposed
    // transparent buffer reads 0 and covers nothing.
    return (data_->getPixel32(int(p.x), int(p.y)) >> 24) > 8;
}

void Bitmap::paintOwn(RenderContext& ctx) {
    if (!data_ || data_->disposed()) return;
    paintSurface(ctx.cr(), data_->surface(), ownBounds(), ctx.alpha, smoothing_);
}

void renderContent(DisplayObject& obj, RenderContext& ctx) {
    // Calls paintOwn() directly, since render() would apply obj's own matrix and alpha; the
    // children do go through render().
    obj.paintOwn(ctx);
    if (auto* c = obj.asContainer())
        for (auto& ch : c->children()) ch->render(ctx);
}

}  // namespace rt
