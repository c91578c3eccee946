#include "museum/rooms/room12/CloseupRoom12_4.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "museum/rooms/Room12.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room12::CloseupRoom12_4", CloseupRoom12_4)

namespace {
// 2, the middle digit, 7, the middle digit: a 2 always starts the code afresh.
std::string codeWith(char middle) { return std::string{'2', middle, '7', middle}; }
}  // namespace

CloseupRoom12_4::CloseupRoom12_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom12_4") {
    painting_ = picture("painting");
    circle_ = picture("circle");
    circleBig_ = picture("circleBig");
    safeClosed_ = picture("safe_closed");
    safeOpen_ = picture("safe_open");
    diamond_ = object("diamond");
    for (auto* o : {circle_, circleBig_, safeOpen_, safeClosed_, diamond_}) o->setVisible(false);

    for (int k = 0; k < kParts; ++k) {
        rt::DisplayObject* p = object("p" + std::to_string(k));
        p->setAlpha(0);
        parts_[k] = p;
        onClick(*p, [this, k](rt::Event&) { clickPart(k); });
    }
    // The digit buttons are bound once, here; they only show (and so only take
    // clicks) once the painting is down.
    for (int d = 0; d < 10; ++d) {
        rt::DisplayObject* b = object("b" + std::to_string(d));
        b->setVisible(false);
        buttons_[d] = b;
        onClick(*b, [this, d](rt::Event&) { pressDigit(d); });
    }
    code_ = CodeEntry(codeWith(middle_), 4, {'2'});
    onClick(*diamond_, [this](rt::Event&) {
        if (pickUp(*diamond_, "ItemDiamond")) room<Room12>().diamondTaken();
    });
}

void CloseupRoom12_4::clickPart(int k) {
    if (fallen_ || !selected("ItemMarker")) return;
    parts_[k]->setAlpha(1);
    room<Room12>().strokeTraced(k);
    // The marker stays in hand but has to be picked up again for each stroke.
    if (auto* inv = Inventory::_instance) inv->clearBGs();
    Inventory::currentItem = nullptr;
    play("SFXRoom12Marker");
    if (fallPending_) return;
    for (int n = 1; n < kParts; ++n)
        if (parts_[n]->alpha() != 1) return;
    fallPending_ = true;
    after(kFallDelay, [this] { fall(); });
    drawKeypadAhead();
}

void CloseupRoom12_4::drawKeypadAhead() {
    // The safe's drawings are made in the second before the painting comes away,
    // one a step, so that the frame it comes away in only has to show them.
    std::vector<rt::DisplayObject*> ahead{safeClosed_, circleBig_, circle_};
    ahead.insert(ahead.end(), buttons_.begin(), buttons_.end());
    ahead.push_back(safeOpen_);
    ahead.push_back(diamond_);
    const double step = kFallDelay * 0.8 / static_cast<double>(ahead.size());
    for (std::size_t i = 0; i < ahead.size(); ++i)
        after(step * static_cast<double>(i + 1), [this, o = ahead[i]] {
            if (rt_.stage) rt::prepareTree(*o, rt_.stage->outputScale());
        });
}

void CloseupRoom12_4::fall() {
    fallen_ = true;
    removeItem("ItemMarker");
    for (auto* p : parts_) takeAway(*p);
    play("SFXRoom6Open");
    middle_ = '5';
    code_ = CodeEntry(codeWith(middle_), 4, {'2'});
    circle_->setRotation(0);
    for (auto* o : {circleBig_, circle_, safeClosed_}) o->setVisible(true);
    for (auto* b : buttons_) {
        b->setVisible(true);
        b->setMouseEnabled(true);
    }
    // The painting drops away from the wall and is gone.
    rt::TweenOptions o;
    o.ease = rt::Ease::QuadIn;
    o.guard = baseRoom().guard();
    o.onComplete = [this] { painting_->setVisible(false); };
    rt_.clock->tween(painting_->self(), kFallSeconds,
                     {{rt::Prop::Y, painting_->y() + kFallDrop}, {rt::Prop::Alpha, 0}}, o);
    room<Room12>().paintingFell();
}

double CloseupRoom12_4::angleTo(const rt::DisplayObject& button) const {
    rt::Rect own = button.bounds(&button);
    double cx = button.x() + own.w / 2, cy = button.y() + own.h / 2;
    return std::atan2(cy - circle_->y(), cx - circle_->x()) * 180 / std::numbers::pi + 90;
}

void CloseupRoom12_4::pressDigit(int digit) {
    if (!fallen_ || unlocked_) return;
    play("SFXRoom3BoxClick");
    circle_->setRotation(angleTo(*buttons_[digit]));
    if (!code_.add(static_cast<char>('0' + digit))) return;
    unlocked_ = true;
    for (auto* b : buttons_) takeAway(*b);
    after(kOpenDelay, [this] { open(); });
}

void CloseupRoom12_4::open() {
    opened_ = true;
    circle_->setVisible(false);
    circleBig_->setVisible(false);
    safeOpen_->setVisible(true);
    diamond_->setVisible(true);
    play("SFXRoom3Safe");
    room<Room12>().safeOpened();
}

}  // namespace museum
