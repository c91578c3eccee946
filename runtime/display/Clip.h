#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace rt {

// A container with numbered frames (counted from 1). Each frame is an anonymous
// holder of that frame's drawing and objects; only the current one is a child.
// Children outside the frames are shown on every frame.
class Clip : public Container {
public:
    explicit Clip(Clock* clock = nullptr) : clock_(clock) {}
    ~Clip() override;

    void setClock(Clock* c) { clock_ = c; }
    // Adds a frame holder; the first frame added is shown at once at `slot`
    // (its index among the clip's children).
    void addFrame(std::shared_ptr<Container> holder);
    void setFrameSlot(int slot) { frameSlot_ = slot; }
    int totalFrames() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    Container* frameHolder(int n) const;

    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    double frameRate() const { return fps_; }
    void setFrameRate(double fps) { fps_ = fps > 0 ? fps : 24; }

    // Runs fn each time the playhead enters frame n. One script per frame.
    void addFrameScript(int frame, std::function<void()> fn);
    // Runs fn(frame) on entering any frame, before that frame's script.
    void setOnEnterFrame(std::function<void(int)> fn) { onEnter_ = std::move(fn); }

private:
    void show(int frame);
    void enter(int frame);  // shows the frame and runs its script if the frame changed
    void tick();

    Clock* clock_;
    std::vector<std::shared_ptr<Container>> frames_;
    int frameSlot_ = 0;
    int current_ = 0;
    bool playing_ = false;
    double fps_ = 24;
    Clock::Id timer_ = 0;
    std::map<int, std::function<void()>> scripts_;
    std::function<void(int)> onEnter_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// A clickable object: its children never take the pointer themselves.
class Button : public Container {
public:
    Button() { setMouseChildren(false); }
};

}  // namespace rt
