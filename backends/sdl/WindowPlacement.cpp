#include "backends/sdl/WindowPlacement.h"

#include <algorithm>

namespace sdlb {

WindowPlacement fitToScreens(WindowPlacement p, const std::vector<ScreenRect>& screens, int minW, int minH) {
    if (screens.empty()) return p;
    // The strip a player grabs to move the window: its top edge, a little way down.
    auto holds = [&p](const ScreenRect& s) {
        int left = std::max(p.x, s.x), right = std::min(p.x + p.w, s.x + s.w);
        int strip = std::min(p.h, 24);
        return right - left >= std::min(p.w, 48) && p.y + strip > s.y && p.y < s.y + s.h;
    };
    auto on = std::find_if(screens.begin(), screens.end(), holds);
    const ScreenRect& s = on != screens.end() ? *on : screens.front();
    p.w = std::clamp(p.w, std::min(minW, s.w), std::max(1, s.w));
    p.h = std::clamp(p.h, std::min(minH, s.h), std::max(1, s.h));
    if (on == screens.end()) {
        p.x = s.x + (s.w - p.w) / 2;
        p.y = s.y + (s.h - p.h) / 2;
    } else {
        // Still on its screen: pulled in so that it lies on it whole.
        p.x = std::clamp(p.x, s.x, s.x + s.w - p.w);
        p.y = std::clamp(p.y, s.y, s.y + s.h - p.h);
    }
    return p;
}

}  // namespace sdlb
