#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class Bitmap;

// A CPU pixel buffer. Its coordinates are canvas units; it stores
// pixelScale pixels per unit (1 unless made for crisp snapshots).
class BitmapData {
public:
    // fill is 0xAARRGGBB; an opaque bitmap ignores the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fill = 0x00000000,
               double pixelScale = 1.0);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    bool transparent() const { return transparent_; }
    double pixelScale() const { return scale_; }
    cairo_surface_t* surface() const { return surface_; }
    bool disposed() const { return surface_ == nullptr; }
    void dispose();

    // Draws source's content (its children and drawing, without its own position,
    // scale, rotation and alpha) mapped by m into this bitmap.
    void draw(DisplayObject& source, const Matrix& m = {});
    void fillRect(const Rect& r, std::uint32_t argb);
    // Copies a rectangle of src to dest (top-left) in this bitmap, replacing pixels.
    void copyPixels(const BitmapData& src, const Rect& srcRect, Point dest);
    // 0xAARRGGBB at a unit coordinate (unpremultiplied); 0 outside.
    std::uint32_t getPixel32(int x, int y) const;
    // Smallest rectangle holding every pixel whose (argb & mask) == colour
    // (findColor) or != colour (!findColor). In units; empty if none.
    Rect getColorBoundsRect(std::uint32_t mask, std::uint32_t color, bool findColor = true) const;

private:
    friend class Bitmap;
    // The bitmaps showing this buffer: their pixels change with it.
    void willChange();
    std::vector<Bitmap*> viewers_;
    int w_, h_;
    bool transparent_;
    double scale_;
    cairo_surface_t* surface_;
};

// Shows a BitmapData.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true);
    ~Bitmap() override;
    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { willChange(); smoothing_ = s; touch(); }
    // Scales the bitmap so it shows at this size (like setting width/height).
    void setSize(double w, double h);

    Rect ownBounds() const override;
    Rect opaqueBounds() const override;
    bool coversOwn(Point p) const override;
    void paintOwn(RenderContext& ctx) override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

// Renders the content of obj into a cairo context whose user space is obj's local space.
void renderContent(DisplayObject& obj, RenderContext& ctx);

}  // namespace rt
