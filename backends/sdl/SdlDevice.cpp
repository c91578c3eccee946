/*
 * Answers the runtime's questions about the machine through uname() and SDL, measuring the display
 * afresh at each call.
 */
#include "backends/sdl/SdlDevice.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace sdlb {

SdlDevice::SdlDevice() {
    struct utsname u {};
    os_ = "Linux";
    // If uname() fails or gives no release, the description stays plain "Linux".
    if (uname(&u) == 0 && u.release[0]) os_ += std::string(" ") + u.release;
}

void SdlDevice::keepAwake(bool on) {
    awake_ = on;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlDevice::displaySize(int& w, int& h) const {
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed lookup falls back to the first display.
    if (index < 0) index = 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(index, &mode) != 0) return false;
    w = mode.w;
    h = mode.h;
    return true;
}

int SdlDevice::screenWidth() const {
    int w = 0, h = 0;
    return displaySize(w, h) ? w : 0;
}

int SdlDevice::screenHeight() const {
    int w = 0, h = 0;
    return displaySize(w, h) ? h : 0;
}

}  // namespace sdlb
