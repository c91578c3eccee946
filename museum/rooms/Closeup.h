#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "museum/Room.h"
#include "runtime/Errors.h"
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace museum {

// The base of a room's closeups: a zoomed view drawn over the room area while
// it is open, with scene objects and handlers of its own. It is built by its
// room (Room::init) and keeps its state for the whole life of the room; what it
// schedules, listens to or loops belongs to the room and ends with it.
class Closeup : public rt::Container {
public:
    // Builds the closeup from the art of its class.
    Closeup(rt::Runtime& runtime, const std::string& artClass);

    // The room this closeup belongs to, as its own class.
    template <class R> R& room() const {
        R* r = dynamic_cast<R*>(room_);
        if (!r) wrongRoom();
        return *r;
    }
    Room& baseRoom() const { return *room_; }

protected:
    // A closeup whose scene objects are made by code (tests).
    explicit Closeup(rt::Runtime& runtime);

    // Runs fn on a press (pointer down) or click (down and up) of the named scene
    // object, found within this closeup; the press may land on a child of it.
    // Presses count only while the room plays.
    void onPress(const std::string& name, std::function<void(rt::Event&)> fn);
    void onClick(const std::string& name, std::function<void(rt::Event&)> fn);
    void onPress(rt::DisplayObject& obj, std::function<void(rt::Event&)> fn);
    void onClick(rt::DisplayObject& obj, std::function<void(rt::Event&)> fn);
    rt::DisplayObject* object(const std::string& name) const;
    // The usual keypad: keys "b1" to "b9" give their digit and "b10" gives 0
    // (the last character of the name), and "del". Binds their clicks and
    // returns every key, "del" last.
    std::vector<rt::DisplayObject*> bindKeypad(std::function<void(char)> onDigit, std::function<void()> onDelete);

    // The room's puzzle moves, for this closeup's handlers.
    bool pickUp(rt::DisplayObject& obj, const std::string& type, rt::Point offset = {},
                std::initializer_list<rt::DisplayObject*> alsoHide = {}) {
        return room_->pickUp(obj, type, offset, alsoHide);
    }
    bool pickUpNear(rt::DisplayObject& obj, const std::string& type, const rt::DisplayObject& from,
                    rt::Point offset = {}, std::initializer_list<rt::DisplayObject*> alsoHide = {}) {
        return room_->pickUpNear(obj, type, from, offset, alsoHide);
    }
    bool pickUpAt(rt::DisplayObject& obj, const std::string& type, rt::Point stagePoint,
                  std::initializer_list<rt::DisplayObject*> alsoHide = {}) {
        return room_->pickUpAt(obj, type, stagePoint, alsoHide);
    }
    bool selected(const std::string& type) const { return room_->selected(type); }
    bool use(const std::string& type, Use mode, const std::string& sound = {}) { return room_->use(type, mode, sound); }
    void removeItem(const std::string& type) { room_->removeItem(type); }
    void play(const std::string& sound, double level = 1) { room_->play(sound, level); }
    void playFrom(const std::string& sound, double offsetMs, int loops = 0, double level = 1) {
        room_->playFrom(sound, offsetMs, loops, level);
    }
    void loop(const std::string& sound, double level = 1) { room_->loop(sound, level); }
    void stopLoop(const std::string& sound) { room_->stopLoop(sound); }
    rt::Clock::Id after(double seconds, std::function<void()> fn) { return room_->after(seconds, std::move(fn)); }
    rt::Clock::Id every(double ms, std::function<void()> fn) { return room_->every(ms, std::move(fn)); }
    void cancel(rt::Clock::Id id) { room_->cancel(id); }
    void wiggle(rt::DisplayObject& obj) { room_->wiggle(obj); }
    static void takeAway(rt::DisplayObject& obj) { Room::takeAway(obj); }
    rt::DisplayObject* picture(const std::string& name) const { return Room::picture(*this, name); }
    // Closes the room's open closeups through its Back rules.
    void close() { room_->goBack(); }

    rt::Runtime& rt_;
    rt::Subscriptions subs_;

private:
    void bind(rt::DisplayObject& obj, rt::EventType type, std::function<void(rt::Event&)> fn);
    [[noreturn]] void wrongRoom() const;
    Room* room_ = nullptr;
};

}  // namespace museum
