/*
 * Plays numbered frames by keeping just the current frame's holder among the children. Each move
 * of the playhead goes through enter(), which swaps holders in show() and then runs the callbacks,
 * but only if the frame really changed. While playing, a clock timer drives tick().
 */
#include "runtime/display/Clip.h"

#include <algorithm>

namespace rt {

Clip::~Clip() {
    if (clock_ && timer_) clock_->clear(timer_);
}

void Clip::addFrame(std::shared_ptr<Container> holder) {
    frames_.push_back(std::move(holder));
    if (frames_.size() == 1) show(1);
}

Container* Clip::frameHolder(int n) const {
    if (n < 1 || n > totalFrames()) return nullptr;
    return frames_[n - 1].get();
}

void Clip::show(int frame) {
    if (frames_.empty()) return;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == current_) return;
    int slot = frameSlot_;
    if (current_ >= 1) {
        Container* old = frames_[current_ - 1].get();
        int idx = childIndex(old);
        // The new holder takes the old one's place, so siblings above and below keep their order;
        // frameSlot_ serves when there is no old place.
        if (idx >= 0) slot = idx;
        removeChild(old);
    }
    current_ = frame;
    addChildAt(frames_[frame - 1], std::min(slot, numChildren()));
}

void Clip::enter(int frame) {
    int before = current_;
    show(frame);
    if (current_ == before) return;
    if (onEnter_) {
        // Called through a copy, since the callback may replace onEnter_ while it runs.
        auto fn = onEnter_;
        fn(current_);
    }
    auto it = scripts_.find(current_);
    if (it != scripts_.end()) {
        auto fn = it->second;  // the script may replace itself
        fn();
    }
}

void Clip::gotoAndStop(int frame) {
    stop();
    enter(frame);
}

void Clip::gotoAndPlay(int frame) {
    // Started before entering, so that a stop() in the frame's script has the last word.
    play();
    enter(frame);
}

void Clip::play() {
    if (playing_ || !clock_ || totalFrames() < 2) {
        playing_ = playing_ || (clock_ && totalFrames() >= 2);
        return;
    }
    playing_ = true;
    timer_ = clock_->setInterval(1000.0 / fps_, [this] { tick(); }, alive_);
}

void Clip::stop() {
    playing_ = false;
    if (clock_ && timer_) clock_->clear(timer_);
    timer_ = 0;
}

void Clip::tick() {
    if (!playing_) return;
    // Wraps round: after frame 3 of 3 comes frame 1.
    enter(current_ >= totalFrames() ? 1 : current_ + 1);
}

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn) scripts_[frame] = std::move(fn);
    else scripts_.erase(frame);
}

}  // namespace rt
