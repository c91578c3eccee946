#pragma once
#include "museum/rooms/Closeup.h"
#include "runtime/time/Clock.h"

namespace rt {
class Clip;
}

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
    static constexpr int kCloseMs = 1000;

    explicit CloseupRoom2_4(rt::Runtime& runtime);
    ~CloseupRoom2_4() override;

    bool done = false;

private:
    void pressSwitch(rt::Clip& sw);
    void solved();

    rt::Clip* switches_[kSwitches] = {};
    rt::DisplayObject* lid_ = nullptr;
    rt::Clock::Id closeInt_ = 0;
};

}  // namespace museum
