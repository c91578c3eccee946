#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "museum/Room.h"

namespace rt {
class Clip;
}

namespace museum {

// A typed code: digits are added one at a time to an entry that holds at most
// maxDigits. A digit past the longest entry starts a new entry holding only
// that digit, as do the "restart" digits some locks have, so the code works
// however many digits were pressed before it.
class CodeEntry {
public:
    CodeEntry(std::string code, std::size_t maxDigits, std::set<char> restartDigits = {})
        : code_(std::move(code)), max_(maxDigits), restart_(std::move(restartDigits)) {}

    // Adds a digit; true when the entry now reads the code.
    bool add(char digit) {
        if (entry_.size() >= max_ || restart_.count(digit)) entry_.clear();
        entry_ += digit;
        return matches();
    }
    void removeLast() {
        if (!entry_.empty()) entry_.pop_back();
    }
    void clear() { entry_.clear(); }
    void set(std::string entry) { entry_ = std::move(entry); }
    bool matches() const { return entry_ == code_; }
    const std::string& text() const { return entry_; }
    const std::string& code() const { return code_; }

private:
    std::string code_;
    std::size_t max_;
    std::set<char> restart_;
    std::string entry_;
};

// An order to be followed step by step (candles, relics, notes, knocks). A wrong
// step drops the progress; when that step is itself the first of the order it
// begins a new try at once.
template <class T = int>
class Sequence {
public:
    enum class Step { Right, Wrong, Done };

    explicit Sequence(std::vector<T> order) : order_(std::move(order)) {}

    Step push(const T& v) {
        if (done()) return Step::Done;
        if (order_[got_] == v) {
            ++got_;
            return done() ? Step::Done : Step::Right;
        }
        got_ = (!order_.empty() && order_[0] == v) ? 1 : 0;
        return Step::Wrong;
    }
    void reset() { got_ = 0; }
    std::size_t progress() const { return got_; }
    bool done() const { return got_ == order_.size(); }
    const std::vector<T>& order() const { return order_; }

private:
    std::vector<T> order_;
    std::size_t got_ = 0;
};

// Clips that each step to their next frame on a press (the last wrapping to the
// first), with the setting that solves them.
class FrameDials {
public:
    explicit FrameDials(int frames) : frames_(frames) {}
    // Adds a dial shown at its start frame; it solves when it shows `target`.
    void add(rt::Clip& clip, int start, int target);
    // Steps the dial; true when every dial then shows its target.
    bool step(rt::Clip& clip);
    bool solved() const;
    const std::vector<rt::Clip*>& clips() const { return clips_; }

private:
    int frames_;
    std::vector<rt::Clip*> clips_;
    std::vector<int> targets_;
};

// A drag that follows the pointer from a press until it is let go: released
// anywhere, or the pointer leaving the stage. Its stage listeners belong to the
// room, so a room that is left mid-drag listens no more.
class PointerDrag {
public:
    explicit PointerDrag(Room& room) : room_(room) {}
    ~PointerDrag() { stop(); }

    // Starts following; a drag already running ends first (its onEnd runs).
    void start(std::function<void(double stageX, double stageY)> onMove, std::function<void()> onEnd);
    // Ends the drag (onEnd runs) if one is running.
    void end();
    bool active() const { return active_; }

private:
    void stop();
    Room& room_;
    std::weak_ptr<void> roomAlive_;  // expires when the room is left or goes
    bool active_ = false;
    Room::ListenerId move_ = 0, release_ = 0, leave_ = 0;
    std::function<void()> onEnd_;
};

}  // namespace museum
