#include "museum/ui/ExamineView.h"

#include <algorithm>
#include <cmath>

#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"

namespace museum {

namespace {
constexpr double kDimAlpha = 0.6;
constexpr double kRoomW = 850, kRoomH = 540;
}  // namespace

ExamineView::ExamineView(rt::Runtime& rt, std::string type, std::function<void()> onTap) : type_(std::move(type)) {
    setName("examineView");

    // Takes every press on the canvas, the inventory panel's included.
    catcher_ = std::make_shared<rt::Shape>();
    catcher_->setName("examineCatcher");
    catcher_->graphics().fillRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight, 0x000000, 0);
    addChild(catcher_);
    tapSub_ = catcher_->on(rt::EventType::Press, [onTap = std::move(onTap)](rt::Event& e) {
        e.stopPropagation();
        onTap();
    });

    dim_ = std::make_shared<rt::Shape>();
    dim_->setName("examineDim");
    dim_->graphics().fillRect(0, 0, kRoomW, kRoomH, 0x000000, kDimAlpha);
    dim_->setMouseEnabled(false);
    addChild(dim_);

    card_ = rt.classes->create("ExamineCard");
    card_->setName("examineCard");
    card_->setPosition(kCentreX, kCentreY);
    card_->setMouseEnabled(false);
    if (auto* c = card_->asContainer()) c->setMouseChildren(false);
    addChild(card_);

    // The picture is rasterised from the item's art at the large size: a bitmap
    // of the art's size in canvas units holding zoom times the output's pixels,
    // shown at zoom times its size, so each of its pixels is one output pixel.
    auto asset = rt.classes->create(type_);
    rt::Rect b = asset->bounds(asset.get());
    const double side = std::max({b.w, b.h, 1.0});
    zoom_ = std::clamp(kPictureSize / side, kMinZoom, kMaxZoom);
    const double scale = rt.stage ? rt.stage->outputScale() : 1.0;
    const int w = std::max(1, static_cast<int>(std::ceil(b.w))), h = std::max(1, static_cast<int>(std::ceil(b.h)));
    auto data = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000, scale * zoom_);
    data->draw(*asset, rt::Matrix::translate(-b.x, -b.y));
    // The art's own pixels at that size are not kept: the bitmap holds the picture.
    if (rt.stage) rt::releasePixels({asset.get()}, *rt.stage);
    picture_ = std::make_shared<rt::Bitmap>(data, true);
    picture_->setName("examinePicture");
    picture_->setScale(zoom_);
    picture_->setPosition(std::round(kCentreX - w * zoom_ / 2), std::round(kCentreY - 10 - h * zoom_ / 2));
    picture_->setMouseEnabled(false);
    addChild(picture_);
}

ExamineView::~ExamineView() { release(); }

void ExamineView::release() {
    if (!picture_) return;
    if (auto& d = picture_->bitmapData()) d->dispose();
    picture_->removeFromParent();
    picture_.reset();
}

}  // namespace museum
