#pragma once
#include <array>

#include "runtime/display/Clip.h"

#include "museum/rooms/Closeup.h"

namespace museum {

// The television: the film goes into its light box, the cable powers it, and
// its hopping game swaps the two rows of pieces across the empty middle.
class CloseupRoom19_3 : public Closeup {
public:
    explicit CloseupRoom19_3(rt::Runtime& runtime);

    // Frames of a game button.
    static constexpr int kRight = 1, kLeft = 2, kEmpty = 3;
    static constexpr int kButtons = 7;

    bool gameOn() const { return gameOn_; }
    bool won() const { return won_; }
    // The frame button k (1-based) shows.
    int piece(int k) const;

    std::array<rt::Clip*, kButtons> buttons{};
    rt::DisplayObject* tvBtn = nullptr;
    rt::DisplayObject* screenOn = nullptr;  // the screen lit while the game runs
    rt::DisplayObject* plugIn = nullptr;    // the cable in the power socket
    rt::DisplayObject* tvOn = nullptr;
    rt::DisplayObject* fNormal = nullptr;
    rt::DisplayObject* fLit = nullptr;
    rt::DisplayObject* reset = nullptr;
    rt::DisplayObject* resetBtn = nullptr;

private:
    void pressTv();
    void arrange();
    void hop(int k);
    void checkWin();
    bool gameOn_ = false;
    bool won_ = false;
};

}  // namespace museum
