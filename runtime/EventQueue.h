#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace rt {

// Hands work from worker threads back to the single event thread.
// Worker threads call post(); the main loop calls drain() between events.
class EventQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(std::move(fn));
    }
    // Runs everything posted so far (and anything those calls post). Returns how many ran.
    int drain() {
        int ran = 0;
        for (;;) {
            std::function<void()> fn;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (items_.empty()) return ran;
                fn = std::move(items_.front());
                items_.pop_front();
            }
            fn();
            ++ran;
        }
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return items_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> items_;
};

}  // namespace rt
