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

namespace {
constexpr double kScaleCheckMs = 100;
}  // namespace

ExamineView::ExamineView(rt::Runtime& rt, std::string type, std::function<void()> onTap)
    : rt_(rt), type_(std::move(type)) {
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

    drawPicture();
    if (rt_.clock) rt_.clock->setInterval(kScaleCheckMs, [this] { followScale(); }, scope_.guard());
}

void ExamineView::drawPicture() {
    // The picture is rasterised from the item's art at the large size: a bitmap
    // of the art's size in canvas units holding zoom times the output's pixels,
    // shown at zoom times its size, so each of its pixels is one output pixel.
    auto asset = rt_.classes->create(type_);
    rt::Rect b = asset->bounds(asset.get());
    const double side = std::max({b.w, b.h, 1.0});
    zoom_ = std::clamp(kPictureSize / side, kMinZoom, kMaxZoom);
    drawnScale_ = rt_.stage ? rt_.stage->outputScale() : 1.0;
    const int w = std::max(1, static_cast<int>(std::ceil(b.w))), h = std::max(1, static_cast<int>(std::ceil(b.h)));
    auto data = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000, drawnScale_ * zoom_);
    data->draw(*asset, rt::Matrix::translate(-b.x, -b.y));
    // The art's own pixels at that size are not kept: the bitmap holds the picture.
    if (rt_.stage) rt::releasePixels({asset.get()}, *rt_.stage);
    dropPicture();
    picture_ = std::make_shared<rt::Bitmap>(data, true);
    picture_->setName("examinePicture");
    picture_->setScale(zoom_);
    picture_->setPosition(std::round(kCentreX - w * zoom_ / 2), std::round(kCentreY - 10 - h * zoom_ / 2));
    picture_->setMouseEnabled(false);
    addChild(picture_);
}

void ExamineView::followScale() {
    if (!picture_ || !rt_.stage || rt_.stage->outputScale() == drawnScale_) return;
    drawPicture();
}

ExamineView::~ExamineView() { release(); }

void ExamineView::release() {
    scope_.cancelAll();
    dropPicture();
}

void ExamineView::dropPicture() {
    if (!picture_) return;
    if (auto& d = picture_->bitmapData()) d->dispose();
    picture_->removeFromParent();
    picture_.reset();
}

}  // namespace museum
