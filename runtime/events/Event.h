#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class DisplayObject;

enum class EventType {
    Press,    // pointer down on an object (bubbles)
    Click,    // pointer down and up on the same object (bubbles)
    Move,     // stage only: the pointer moved
    Release,  // stage only: the pointer went up anywhere
    Leave,    // stage only: the pointer left the stage
    Added,    // an object was placed on the stage (not bubbling; sent to that object)
    Key,      // stage only: a key went down (key names it; held keys do not repeat)
};

struct Event {
    EventType type;
    DisplayObject* target = nullptr;         // the innermost object under the pointer
    DisplayObject* currentTarget = nullptr;  // the object whose handler runs
    double stageX = 0, stageY = 0;
    const char* key = "";  // Key: "Escape", "AndroidBack"
    bool stopped = false;
    void stopPropagation() { stopped = true; }
};

using Handler = std::function<void(Event&)>;

// The handlers registered on one object.
class HandlerList {
public:
    struct Entry {
        std::uint64_t id;
        EventType type;
        std::shared_ptr<Handler> fn;
    };
    std::uint64_t add(EventType type, Handler fn) {
        entries_.push_back({++next_, type, std::make_shared<Handler>(std::move(fn))});
        return next_;
    }
    void remove(std::uint64_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) { entries_.erase(it); return; }
    }
    bool has(EventType type) const {
        for (auto& e : entries_) if (e.type == type) return true;
        return false;
    }
    bool contains(std::uint64_t id) const {
        for (auto& e : entries_) if (e.id == id) return true;
        return false;
    }
    // A copy, so handlers may add or remove handlers while the list is dispatched.
    std::vector<Entry> snapshot(EventType type) const {
        std::vector<Entry> out;
        for (auto& e : entries_) if (e.type == type) out.push_back(e);
        return out;
    }

private:
    std::vector<Entry> entries_;
    std::uint64_t next_ = 0;
};

// Unsubscribes its handler when destroyed (or on reset()).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<HandlerList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) { reset(); list_ = std::move(o.list_); id_ = o.id_; o.id_ = 0; }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
        if (id_) if (auto l = list_.lock()) l->remove(id_);
        id_ = 0;
        list_.reset();
    }
    bool active() const {
        auto l = list_.lock();
        return id_ && l && l->contains(id_);
    }

private:
    std::weak_ptr<HandlerList> list_;
    std::uint64_t id_ = 0;
};

// Keeps many subscriptions alive together (a screen's or a room's handlers).
class Subscriptions {
public:
    void add(Subscription s) { subs_.push_back(std::move(s)); }
    Subscriptions& operator+=(Subscription s) { add(std::move(s)); return *this; }
    void clear() { subs_.clear(); }
    std::size_t size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

}  // namespace rt
