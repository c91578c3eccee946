#pragma once
#include <vector>

namespace sdlb {

// Where the desktop window is: its size and position while it is a normal window (in
// screen points), and whether it is full screen.
struct WindowPlacement {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A remembered placement made to fit the screens there are now: the size shrinks to the
// usable area of the screen the window lies on, and a window whose title bar would lie
// on no screen (a screen that has gone, another layout) keeps its size but is centred
// on the first screen. No screens known: the placement as it is.
WindowPlacement fitToScreens(WindowPlacement p, const std::vector<ScreenRect>& screens, int minW, int minH);

}  // namespace sdlb
