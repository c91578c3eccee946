#pragma once
#include <array>

#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace museum {

// The big painting on the wall. Its outline is cut in six strokes p1 to p6
// (and a seventh, p0, round its inner border, which does nothing for it); each
// one traced with the marker stays drawn, and with the six outline strokes
// traced the painting comes away from the wall a second later. Behind it is the
// safe: a dial inside a ring of digit buttons b0 to b9, which turns to point at
// each button pressed. 2-5-7-5 opens the safe, a second later, on the diamond.
class CloseupRoom12_4 : public Closeup {
public:
    static constexpr int kParts = 7;       // p0..p6
    static constexpr double kFallDelay = 1.0;
    static constexpr double kOpenDelay = 1.0;
    static constexpr double kFallSeconds = 0.6;  // the painting's drop, once it comes away
    static constexpr double kFallDrop = 70;

    explicit CloseupRoom12_4(rt::Runtime& runtime);

    // The code's middle digit: unknown (0) while the painting hangs, then 5.
    char middleDigit() const { return middle_; }
    const std::string& entry() const { return code_.text(); }
    bool fallPending() const { return fallPending_; }
    bool fallen() const { return fallen_; }
    bool unlocked() const { return unlocked_; }
    bool opened() const { return opened_; }
    // The dial's rotation in degrees that points it at a digit button.
    double angleTo(const rt::DisplayObject& button) const;

private:
    void clickPart(int k);
    void drawKeypadAhead();
    void fall();
    void pressDigit(int digit);
    void open();

    std::array<rt::DisplayObject*, kParts> parts_{};
    std::array<rt::DisplayObject*, 10> buttons_{};
    rt::DisplayObject* painting_ = nullptr;
    rt::DisplayObject* circle_ = nullptr;     // the dial's pointer, turned about its pivot
    rt::DisplayObject* circleBig_ = nullptr;  // the dial's face
    rt::DisplayObject* safeClosed_ = nullptr;
    rt::DisplayObject* safeOpen_ = nullptr;
    rt::DisplayObject* diamond_ = nullptr;

    char middle_ = '0';
    CodeEntry code_{"", 4};  // set up with the middle digit it knows
    bool fallPending_ = false;  // the six strokes are traced: the painting comes away shortly
    bool fallen_ = false;       // the keypad is out
    bool unlocked_ = false;     // the code is in: the safe opens shortly
    bool opened_ = false;
};

}  // namespace museum
