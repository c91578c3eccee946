#pragma once
#include <functional>
#include <string>

namespace rt {

// Device services of the platform.
class Device {
public:
    virtual ~Device() = default;
    // The operating-system description, e.g. "Linux 6.1.0"; overridable from the command line.
    virtual std::string osDescription() const = 0;
    virtual void keepAwake(bool on) = 0;
    // The device's full screen size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Focus changes of the application window.
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    void activate() { if (onActivate) onActivate(); }
    void deactivate() { if (onDeactivate) onDeactivate(); }
};

}  // namespace rt
