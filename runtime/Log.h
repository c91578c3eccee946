#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rt {

// The debug log. Lines serve developers only; with no sink they go nowhere.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void line(std::string_view text) const {
        if (sink_) sink_(text);
    }
    bool enabled() const { return static_cast<bool>(sink_); }

private:
    Sink sink_;
};

}  // namespace rt
