#pragma once

#include "museum/rooms/Closeup.h"

namespace museum {

// The film viewer: the arrows slide the strip under the viewer's window, and
// the film can be taken out when its frame sits in the window.
class CloseupRoom19_1 : public Closeup {
public:
    explicit CloseupRoom19_1(rt::Runtime& runtime);

    // The strip's horizontal position: from the start, and the limits of its run.
    static constexpr double kStartX = 294, kMinX = 209, kMaxX = 295;
    // Positions at which the frame sits in the window and the film can be taken.
    static constexpr double kWindowFrom = 251, kWindowTo = 256;

    rt::DisplayObject* film = nullptr;
    rt::DisplayObject* filmBtn = nullptr;
    rt::DisplayObject* filmBtnL = nullptr;
    rt::DisplayObject* filmBtnR = nullptr;

private:
    void slide(double dx);
};

}  // namespace museum
