/*
 * Compares dial clips with their target frames, and runs one pointer drag at a time. Release and
 * leave both lead to end(), which drops the listeners through stop() before reporting.
 */
#include "museum/Puzzles.h"

#include "runtime/display/Clip.h"

namespace museum {

void FrameDials::add(rt::Clip& clip, int start, int target) {
    clip.gotoAndStop(start);
    clips_.push_back(&clip);
    targets_.push_back(target);
}

bool FrameDials::step(rt::Clip& clip) {
    Room::stepFrame(clip, frames_);
    return solved();
}

bool FrameDials::solved() const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i]->currentFrame() != targets_[i]) return false;
    // A set without dials is never solved.
    return !clips_.empty();
}

void PointerDrag::start(std::function<void(double, double)> onMove, std::function<void()> onEnd) {
    // Must come before the new callbacks are stored, so that the old drag's onEnd runs and not the
    // new one.
    end();
    active_ = true;
    roomAlive_ = room_.guard();
    onEnd_ = std::move(onEnd);
    move_ = room_.listenStage(rt::EventType::Move, [fn = std::move(onMove)](rt::Event& e) { fn(e.stageX, e.stageY); });
    release_ = room_.listenStage(rt::EventType::Release, [this](rt::Event&) { end(); });
    leave_ = room_.listenStage(rt::EventType::Leave, [this](rt::Event&) { end(); });
}

void PointerDrag::stop() {
    if (!active_) return;
    active_ = false;
    // A room that was left has dropped these listeners itself (and may be gone).
    if (roomAlive_.expired()) return;
    room_.unlisten(move_);
    room_.unlisten(release_);
    room_.unlisten(leave_);
    move_ = release_ = leave_ = 0;
}

void PointerDrag::end() {
    if (!active_) return;
    stop();
    // Taken out of the member before the call, so a callback that starts another drag doesn't have
    // its new onEnd_ cleared.
    auto fn = std::move(onEnd_);
    onEnd_ = nullptr;
    if (fn) fn();
}

}  // namespace museum
