#include "museum/rooms/room4/CloseupRoom4_4.h"

#include <cmath>
#include <numbers>

#include "museum/FXSounds.h"
#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_4", CloseupRoom4_4)

namespace {
constexpr const char* kTick = "SFXRoom4Clock";
constexpr int kTickLoops = 9999;
constexpr double kTickLevel = 3;
}  // namespace

CloseupRoom4_4::CloseupRoom4_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_4") {
    hours_ = object("hours");
    mins_ = object("mins");
    compartment_ = object("clock");
    note_ = object("note");
    compartment_->setVisible(false);
    note_->setVisible(false);
    for (auto* hand : {hours_, mins_})
        subs_ += hand->on(rt::EventType::Press, [this, hand](rt::Event& e) { startDrag(hand, e.stageX, e.stageY); });
    onClick("note", [this](rt::Event&) {
        Room4::_instance->pickUp(*note_, "ItemNotePart2", static_cast<int>(note_->x() + 10),
                                 static_cast<int>(note_->y() + 20), {Room4::_instance->clockNote});
    });
}

CloseupRoom4_4::~CloseupRoom4_4() {
    if (dragged_) FXSounds::doStop(kTick);
}

void CloseupRoom4_4::pointAt(rt::DisplayObject& hand, double stageX, double stageY) const {
    rt::Point o = hand.localToGlobal({0, 0});
    hand.setRotation(std::atan2(stageY - o.y, stageX - o.x) * 180 / std::numbers::pi);
}

void CloseupRoom4_4::startDrag(rt::DisplayObject* hand, double stageX, double stageY) {
    if (done || !rt_.stage) return;
    if (dragged_) endDrag();
    dragged_ = hand;
    pointAt(*hand, stageX, stageY);
    FXSounds::doPlay(kTick, 0, kTickLoops, kTickLevel);
    moveSub_ = rt_.stage->on(rt::EventType::Move, [this](rt::Event& e) {
        if (dragged_) pointAt(*dragged_, e.stageX, e.stageY);
    });
    releaseSub_ = rt_.stage->on(rt::EventType::Release, [this](rt::Event&) { endDrag(); });
    // A pointer that leaves the canvas is let go as well.
    leaveSub_ = rt_.stage->on(rt::EventType::Leave, [this](rt::Event&) { endDrag(); });
}

void CloseupRoom4_4::endDrag() {
    if (!dragged_) return;
    FXSounds::doStop(kTick);
    dragged_ = nullptr;
    moveSub_.reset();
    releaseSub_.reset();
    leaveSub_.reset();
    double h = hours_->rotation(), m = mins_->rotation();
    if (h > kHoursMin && h < kHoursMax && m > kMinsMin && m < kMinsMax) opened();
}

void CloseupRoom4_4::opened() {
    done = true;
    note_->setVisible(true);
    compartment_->setVisible(true);
    Room4::_instance->clock->setVisible(true);
    Room4::_instance->clockNote->setVisible(true);
    for (auto* hand : {hours_, mins_}) {
        hand->setMouseEnabled(false);
        hand->setMouseChildren(false);
    }
    FXSounds::doPlay("SFXRoom5LockerOpen");
}

}  // namespace museum
