#pragma once
#include <array>

#include "museum/rooms/Closeup.h"
#include "runtime/time/Clock.h"

namespace museum {

// The cabinet: a locked door with the ladder behind it. The key opens the
// door's keyhole and shows a lock of three rings; each press turns a ring a
// quarter clockwise, and with the rings at 90, 180 and 0 degrees the door
// swings open a moment later.
class CloseupRoom5_2 : public Closeup {
public:
    static constexpr int kRings = 3;
    static constexpr int kQuarter = 90;
    static constexpr std::array<int, kRings> kSolution = {90, 180, 0};
    static constexpr double kOpenMs = 600;

    explicit CloseupRoom5_2(rt::Runtime& runtime);

    bool lockDone = false;

    // A ring's angle, 0, 90, 180 or 270 degrees.
    static int angle(const rt::DisplayObject& ring);

private:
    void turn(rt::DisplayObject& ring);
    void swingOpen();

    rt::DisplayObject* closedLocker_ = nullptr;
    rt::DisplayObject* ladder_ = nullptr;
    rt::DisplayObject* lock_ = nullptr;
    rt::DisplayObject* lamp_ = nullptr;
    std::array<rt::DisplayObject*, kRings> rings_{};
    bool unlocked_ = false;
    rt::Clock::Id openTimer_ = 0;
};

}  // namespace museum
