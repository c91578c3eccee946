#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

class RasterSource;

struct TextStyle {
    enum class Align { Left, Center, Right };
    std::string family = "DejaVu Sans";
    double size = 20;          // canvas units (pixels at scale 1)
    bool bold = false;
    bool italic = false;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    double opacity = 1.0;
    Align align = Align::Left;
    double lineSpacing = 0;    // extra units between lines
};

// A text field drawn with pango. Its origin is the top-left of its box.
// With autoSize on, the box fits the text, keeping its left edge, centre or
// right edge in place (by alignment) when the text changes.
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& s);

    // A fixed box: text wraps at boxWidth when wordWrap is on.
    void setBox(double w, double h, bool wordWrap);
    void setAutoSize(bool on);
    double boxWidth() const;
    double boxHeight() const;
    // Size of the laid-out text, in canvas units.
    double textWidth() const;
    double textHeight() const;
    // Distance from the box top to the first baseline.
    double baseline() const;

    Rect ownBounds() const override { return {0, 0, boxWidth(), boxHeight()}; }
    Rect paintBounds() const override;
    bool coversOwn(Point p) const override { return ownBounds().contains(p); }
    void paintOwn(RenderContext& ctx) override;
    void prepare(double scale) override;
    RasterSource* raster() const override { return raster_.get(); }

private:
    void relayout();
    void paintText(cairo_t* cr, double scale) const;

    std::string text_;
    TextStyle style_;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    double boxW_ = 0, boxH_ = 0;
    double textW_ = 0, textH_ = 0, baseline_ = 0;
    std::unique_ptr<RasterSource> raster_;
};

}  // namespace rt
