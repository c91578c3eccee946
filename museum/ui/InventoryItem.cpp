#include "museum/ui/InventoryItem.h"

#include <cmath>

#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"

namespace museum {

InventoryItem::InventoryItem(rt::Runtime& runtime, std::string t, int s)
    : type(std::move(t)), slot(s), clock_(runtime.clock) {
    setName(type);
    setClassName(type);
    clickArea = runtime.classes->create("ClickArea");
    addChild(clickArea);

    // The picture asset drawn onto a transparent canvas of its own size, its
    // empty margins trimmed (so what is drawn sits in the slot's centre), then
    // cut to the rectangle of pixels whose alpha is not 0x11 and centred.
    auto asset = runtime.classes->create(type);
    rt::Rect b = asset->bounds(asset.get());
    int w = std::max(1, static_cast<int>(std::ceil(b.w))), h = std::max(1, static_cast<int>(std::ceil(b.h)));
    double scale = runtime.stage ? runtime.stage->outputScale() : 1.0;
    auto canvas = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000, scale);
    canvas->draw(*asset, rt::Matrix::translate(-b.x, -b.y));
    rt::Rect drawn = canvas->getColorBoundsRect(0xff000000, 0x00000000, false);
    if (!drawn.empty() && (drawn.w < w || drawn.h < h)) {
        auto trimmed = std::make_shared<rt::BitmapData>(static_cast<int>(drawn.w), static_cast<int>(drawn.h), true, 0, scale);
        trimmed->copyPixels(*canvas, drawn, {0, 0});
        canvas = trimmed;
        w = static_cast<int>(drawn.w);
        h = static_cast<int>(drawn.h);
    }
    rt::Rect keep = canvas->getColorBoundsRect(0xff000000, 0x11000000, false);
    std::shared_ptr<rt::BitmapData> pic = canvas;
    if (!keep.empty() && (keep.w < w || keep.h < h)) {
        pic = std::make_shared<rt::BitmapData>(static_cast<int>(keep.w), static_cast<int>(keep.h), true, 0, scale);
        pic->copyPixels(*canvas, keep, {0, 0});
    }
    picture = std::make_shared<rt::Bitmap>(pic, true);
    picture->setPosition(-std::floor(pic->width() / 2.0), -std::floor(pic->height() / 2.0));
    addChild(picture);
    setMouseChildren(false);
}

InventoryItem::~InventoryItem() { cancelPress(); }

void InventoryItem::beginPress(std::weak_ptr<void> guard, std::function<void()> onHold) {
    cancelPress();
    if (!clock_) return;
    // A hair early, so that a hold of exactly kHoldSeconds counts whatever the
    // rounding of the frame steps that added up to it.
    holdCall_ = clock_->delayedCall(
        kHoldSeconds - 1e-6,
        [this, onHold = std::move(onHold)] {
            holdCall_ = 0;
            onHold();
        },
        std::move(guard));
}

bool InventoryItem::endPress() {
    if (!holdCall_) return false;
    cancelPress();
    return true;
}

void InventoryItem::cancelPress() {
    if (!holdCall_) return;
    if (clock_) clock_->clear(holdCall_);
    holdCall_ = 0;
}

}  // namespace museum
