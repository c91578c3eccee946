/*
 * Builds a row of numbered buttons and moves the whole row so that the focused one stands at a
 * fixed place. The buttons are made when the carousel reaches the stage, not in the constructor,
 * and derived classes decide how they look and what a click does. The arrows finish any running
 * slide, then start the next one, and cull runs on every step of it to hide what has left the
 * canvas.
 */
#include "museum/ui/Carousel.h"

#include <algorithm>
#include <cstdlib>

#include "museum/FXSounds.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Clock.h"

namespace museum {

Carousel::Carousel(rt::Runtime& runtime, std::string artClass, std::string buttonClass)
    : rt_(runtime), buttonClass_(std::move(buttonClass)) {
    rt_.art->populate(*this, artClass);
}

// Gives 0 for a button without a num field or with text that is not a number.
int Carousel::numberOf(rt::Clip& button) {
    auto* num = dynamic_cast<rt::TextField*>(button.getChildByName("num"));
    return num ? std::atoi(num->text().c_str()) : 0;
}

void Carousel::onAddedToStage() {
    subs_ += part(*this, "backBtn")->on(rt::EventType::Click, [this](rt::Event&) {
        setVisible(false);
        if (Main::_instance) Main::_instance->menu->setVisible(true);
        FXSounds::doPlay("Click");
    });
    subs_ += part(*this, "moreBtn")->on(rt::EventType::Click, [this](rt::Event&) {
        if (auto* host = Main::_instance) {
            host->addChild(host->more);
            host->more->setVisible(true);
        }
        FXSounds::doPlay("Click");
    });
    subs_ += part(*this, "next")->on(rt::EventType::Click, [this](rt::Event&) { stepOn(); });
    subs_ += part(*this, "prev")->on(rt::EventType::Click, [this](rt::Event&) { stepBack(); });

    row_ = std::make_shared<rt::Container>();
    row_->setName("row");
    row_->setPosition(0, kRowY);
    addChild(row_);
    for (int i = 0; i < kCount; ++i) {
        auto b = rt_.classes->createAs<rt::Clip>(buttonClass_);
        b->gotoAndStop(1);
        part<rt::TextField>(*b, "num")->setText(std::to_string(i + 1));
        // The width is measured once, from the first button before any scaling; cull multiplies
        // the scale back in.
        if (i == 0) w_ = b->width();
        // With a width of 100 the buttons stand at 302, 432, 562 and so on, 130 apart.
        b->setPosition(w_ + 202 + i * (w_ + 30), 0);
        rt::Clip* raw = b.get();
        subs_ += b->on(rt::EventType::Click, [this, raw](rt::Event&) { onButton(*raw); });
        row_->addChild(b);
        buttons_.push_back(b);
    }
    // The arrows stay above the row: a button sliding past them must not take
    // a quick second click.
    addChild(part(*this, "prev")->self());
    addChild(part(*this, "next")->self());
    resetChapters();
}

// Also works before the row exists: it then just records the index and refreshes.
void Carousel::initChapter(int c) {
    // A slide still running ends first: it would otherwise carry the row off the
    // centre, and the focus index away from the button shown there.
    if (row_) rt_.clock->finishTweensOf(row_.get());
    for (auto& b : buttons_) rt_.clock->finishTweensOf(b.get());
    curChapter = c;
    int pos = std::min(c, kCount - 1);
    // The row moves left by one spacing per index. At 130 apart, index 3 puts it at -390, and the
    // fourth button lands where the first stands when the row is at 0.
    if (buttons_.size() >= 2) row_->setX((buttons_[0]->x() - buttons_[1]->x()) * pos);
    resetChapters();
}

void Carousel::cull() {
    for (auto& b : buttons_) {
        double gx = b->localToGlobal({0, 0}).x;
        // Positions are taken as button centres, so half the scaled width counts on either side; a
        // button that only touches the edge stays visible.
        double wd = w_ * b->scaleX() * (row_ ? row_->scaleX() : 1);
        b->setVisible(!(gx + wd / 2 < 0 || gx - wd / 2 > rt::Stage::kWidth));
    }
}

void Carousel::slide(int dir) {
    // dir -1 steps back (row moves right), +1 steps on.
    rt::TweenOptions rowOpt;
    rowOpt.onUpdate = [this] { cull(); };
    rowOpt.guard = scope_.guard();
    double step = buttons_[1]->x() - buttons_[0]->x();
    // Stepping on moves the row left by one spacing, stepping back moves it right.
    rt_.clock->tween(row_, kSlide, {{rt::Prop::X, row_->x() - dir * step}}, rowOpt);
    rt::TweenOptions scaleOpt;
    scaleOpt.guard = scope_.guard();
    rt_.clock->tween(buttons_[curChapter], kSlide, {{rt::Prop::ScaleX, kSmall}, {rt::Prop::ScaleY, kSmall}}, scaleOpt);
    // The index changes at once, not when the slide ends, so the first scale tween shrinks the old
    // button and the next grows the new one.
    curChapter += dir;
    rt_.clock->tween(buttons_[curChapter], kSlide, {{rt::Prop::ScaleX, 1}, {rt::Prop::ScaleY, 1}}, scaleOpt);
}

void Carousel::stepBack() {
    // initChapter can leave the index at 20 or more, past the last button, and slide uses it as a
    // subscript.
    if (curChapter >= kCount) curChapter = kCount - 1;
    // A quick second click first brings the row to its target; otherwise the new target would be
    // reckoned from a position between two buttons.
    rt_.clock->finishTweensOf(row_.get());
    if (curChapter > 0) slide(-1);
    FXSounds::doPlay("Click");
}

void Carousel::stepOn() {
    if (curChapter >= kCount) curChapter = kCount - 1;
    rt_.clock->finishTweensOf(row_.get());
    if (curChapter < kCount - 1) slide(+1);
    FXSounds::doPlay("Click");
}

}  // namespace museum
