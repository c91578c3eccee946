#pragma once
#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace museum {

// The strongbox: a locked lid over three switches. The lockpick opens the lid;
// the switches must show 4, 2, 1 (left, right, up), and then the box closes
// its view by itself and the door opens.
class CloseupRoom2_4 : public Closeup {
public:
    static constexpr int kSwitches = 3;
    static constexpr int kFrames = 4;
    static constexpr int kStart[kSwitches] = {1, 2, 3};
    static constexpr int kCode[kSwitches] = {4, 2, 1};
    static constexpr double kCloseSeconds = 1.0;

    explicit CloseupRoom2_4(rt::Runtime& runtime);

    bool done = false;

private:
    void pressSwitch(rt::Clip& sw);
    void solved();

    FrameDials switches_{kFrames};
    rt::DisplayObject* lid_ = nullptr;
    rt::DisplayObject* unlocked_ = nullptr;
};

}  // namespace museum
