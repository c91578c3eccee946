/*
 * Lays out text with Pango and paints it through a cached raster. The setters store their values
 * and call relayout(), which measures the text at scale 1 in canvas units and drops the raster.
 * prepare() builds a new raster on demand, with paintText() as its drawing routine, and paintOwn()
 * puts it on the target with the context's alpha. Measuring and painting share makeLayout(), so
 * both follow the same style rules.
 */
#include "runtime/display/TextField.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include "runtime/display/Raster.h"
#include "runtime/display/RenderContext.h"

namespace rt {

namespace {

// The caller owns the returned layout and must release it with g_object_unref(). A wrapWidth of 0
// sets no width, so lines break only where the text itself breaks them.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& st, double scale,
                        double wrapWidth) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, st.family.c_str());
    // An absolute size is in device units, not points: size 20 at scale 1.5 gives 30 pixels.
    pango_font_description_set_absolute_size(fd, st.size * scale * PANGO_SCALE);
    pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(fd, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    if (st.lineSpacing != 0) pango_layout_set_spacing(layout, static_cast<int>(st.lineSpacing * scale * PANGO_SCALE));
    PangoAlignment al = st.align == TextStyle::Align::Center ? PANGO_ALIGN_CENTER
                        : st.align == TextStyle::Align::Right ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, al);
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth * scale * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

// A scratch context for measuring text at scale 1.
cairo_t* measureContext() {
    // One context serves every field for the life of the process. A single pixel is enough, since
    // nothing is drawn on it.
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    static cairo_t* cr = cairo_create(s);
    return cr;
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

// Text can be taller than a fixed box: a 100 x 20 box with 90 x 48 text gives 100 x 48.
// ownBounds() stays at the box.
Rect TextField::paintBounds() const {
    if (text_.empty()) return {};
    return {0, 0, std::max(boxWidth(), textW_), std::max(boxHeight(), textH_)};
}

void TextField::setText(const std::string& t) {
    if (t == text_) return;
    willChange();
    text_ = t;
    relayout();
}

// Even a change of colour alone must go through relayout(), because that is where the old raster
// is dropped.
void TextField::setStyle(const TextStyle& s) {
    willChange();
    style_ = s;
    relayout();
}

void TextField::setBox(double w, double h, bool wordWrap) {
    willChange();
    autoSize_ = false;
    boxW_ = w;
    boxH_ = h;
    wordWrap_ = wordWrap;
    relayout();
}

void TextField::setAutoSize(bool on) {
    willChange();
    autoSize_ = on;
    relayout();
}

double TextField::boxWidth() const { return autoSize_ ? textW_ : boxW_; }
double TextField::boxHeight() const { return autoSize_ ? textH_ : boxH_; }
double TextField::textWidth() const { return textW_; }
double TextField::textHeight() const { return textH_; }
double TextField::baseline() const { return baseline_; }

void TextField::relayout() {
    // Read before textW_ is overwritten, since boxWidth() returns textW_ while autoSize_ is on.
    double oldW = boxWidth();
    // Empty text is measured as a space, so height and baseline stay those of one line; the width
    // is then set to 0.
    PangoLayout* layout = makeLayout(measureContext(), text_.empty() ? " " : text_, style_, 1.0,
                                     (!autoSize_ && wordWrap_) ? boxW_ : 0);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    textW_ = text_.empty() ? 0 : logical.width;
    textH_ = logical.height;
    baseline_ = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    g_object_unref(layout);
    // Growing from 80 to 100 moves x by -10 when centred and by -20 when right-aligned. An old
    // width of 0 has no edge to keep, so x stays.
    if (autoSize_ && oldW != textW_ && oldW > 0) {
        // Keep the anchored edge where it was.
        if (style_.align == TextStyle::Align::Center) setX(x() + (oldW - textW_) / 2);
        else if (style_.align == TextStyle::Align::Right) setX(x() + (oldW - textW_));
    }
    raster_.reset();
    touch();
}

void TextField::paintText(cairo_t* cr, double scale) const {
    // Drawn in device pixels for crisp glyphs.
    cairo_save(cr);
    // Undoes the caller's scale, because makeLayout() has already multiplied the font size by it.
    cairo_scale(cr, 1.0 / scale, 1.0 / scale);
    double wrap = (!autoSize_ && wordWrap_) ? boxW_ : 0;
    PangoLayout* layout = makeLayout(cr, text_, style_, scale, wrap);
    // Without a width, Pango aligns lines only to each other, so the block is moved here. A 200
    // unit box at scale 2 with 300 pixel text leaves 100: centre moves it 50, right 100.
    if (!wrap && (style_.align != TextStyle::Align::Left)) {
        // Align a single block inside the box.
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        double free = boxWidth() * scale - logical.width;
        double dx = style_.align == TextStyle::Align::Center ? free / 2 : free;
        cairo_translate(cr, dx, 0);
    } else if (wrap) {
        pango_layout_set_width(layout, static_cast<int>(wrap * scale * PANGO_SCALE));
    }
    std::uint32_t c = style_.color;
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                          style_.opacity);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

// The raster keeps the box it was made with, so each relayout() has to discard it.
void TextField::prepare(double scale) {
    if (text_.empty()) return;
    if (!raster_) {
        Rect box{0, 0, std::max(boxWidth(), textW_), std::max(boxHeight(), textH_)};
        raster_ = std::make_unique<RasterSource>(box, [this](cairo_t* cr, double s) { paintText(cr, s); });
    }
    raster_->surfaceAt(scale);
}

void TextField::paintOwn(RenderContext& ctx) {
    if (text_.empty()) return;
    // Ensures raster_ exists before it is used below.
    prepare(ctx.scale());
    if (raster_->box().w > 0) paintSurface(ctx.cr(), raster_->surfaceAt(ctx.scale()), raster_->box(), ctx.alpha);
}

}  // namespace rt
