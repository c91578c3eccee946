#pragma once
#include <deque>
#include <vector>

#include "museum/GlowTargets.h"
#include "museum/rooms/Closeup.h"

namespace museum {

// The rune wall: five carved runes over a socket for the gem. With the gem set
// in, the wall shows a chain of runes lighting up one after another and the
// player repeats it; the chains grow from two runes to five, each drawn anew.
// One wrong rune throws the gem out of its socket. Repeating the chain of five
// lights the fire in the room.
class CloseupRoom10_3 : public Closeup {
public:
    static constexpr int kRunes = 5;
    static constexpr int kFirstLevel = 2;
    static constexpr double kStep = 1.5;       // between light-ups of a chain, and the pause after a right rune
    static constexpr double kRoundPause = 4;   // from the last rune of a chain to the next round (or the win)
    static constexpr double kGemBackX = 400, kGemBackY = 230;

    explicit CloseupRoom10_3(rt::Runtime& runtime);

    bool gameActive = false;       // rune clicks count
    std::deque<int> tarChain;      // runes still to click this round, in order
    std::vector<int> curChain;     // runes clicked right this round, in order
    int curLevel = 0;              // length of this round's chain
    bool won = false;

    const GlowTargets& runes() const { return runes_; }

private:
    void placeGem();
    void newRound();
    void lightUp(int rune);
    void clickRune(int rune);
    void fail();
    void win();

    GlowTargets runes_;
    rt::DisplayObject* gemBtn_ = nullptr;
    rt::DisplayObject* gemPlaced_ = nullptr;
};

}  // namespace museum
