#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/WindowPlacement.h"
#include "runtime/io/Device.h"

namespace rt {
class Stage;
}

namespace sdlb {

struct WindowOptions {
    std::string title = "Raroru";
    std::string iconSvg;     // path of the application icon (SVG), may be empty
    bool fullscreen = false;  // full screen whatever the placement says
    // Where the window was last time (fitted to today's screens); none: the usual size,
    // centred.
    std::optional<WindowPlacement> placement;
};

// The desktop window: a resizable window showing the 960 x 540 canvas scaled
// with its aspect kept (bars fill the rest), F11 for full screen, mouse and
// touch input mapped to canvas coordinates, focus changes reported to the device.
class SdlWindow {
public:
    // nullptr and a one-line reason when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();

    // Runs until the window is closed. Each turn of the loop: input events go to
    // the stage (pointerDown/Move/Up/Leave in canvas units); tick(nowSeconds)
    // runs the game's clock and work queue; the stage is rendered only when it
    // changed (or the window was resized/exposed) and presented. While nothing
    // is due (nextDue() returns the seconds until the next timer, < 0 for none)
    // the loop sleeps in the event wait, so an idle game uses no CPU.
    int run(rt::Stage& stage, const std::function<void(double)>& tick,
            const std::function<double()>& nextDue);

    // The device services of the desktop (OS description, keep-awake through
    // SDL_DisableScreenSaver, screen size of the display, focus events).
    rt::Device& device();

    // Where the window is now: its last size and position as a normal window (not full
    // screen, not maximised), and whether it is full screen.
    WindowPlacement placement() const;

    struct Impl;

private:
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdlb
