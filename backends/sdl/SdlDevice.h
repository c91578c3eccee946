#pragma once
#include <string>

#include "runtime/io/Device.h"

struct SDL_Window;

namespace sdlb {

// Device services of the desktop: the kernel release as the OS description,
// keep-awake through the screen saver switch, and the size of the display
// the window is on. Focus changes are reported by the window.
class SdlDevice : public rt::Device {
public:
    SdlDevice();
    // The window whose display is measured (nullptr: the first display).
    void setWindow(SDL_Window* window) { window_ = window; }

    std::string osDescription() const override { return os_; }
    void keepAwake(bool on) override;
    int screenWidth() const override;
    int screenHeight() const override;

    bool awake() const { return awake_; }

private:
    bool displaySize(int& w, int& h) const;

    SDL_Window* window_ = nullptr;
    std::string os_;
    bool awake_ = false;
};

}  // namespace sdlb
