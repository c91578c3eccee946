#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The crack in the wall above the weight: the sword goes in, the hammer drives
// it home, and the chain hung on it lifts the weight off its tile.
class CloseupRoom15_4 : public Closeup {
public:
    explicit CloseupRoom15_4(rt::Runtime& runtime);

    // The room's Back: a sword left loose in the crack comes back.
    void onBack();

    rt::DisplayObject* crack = nullptr;
    rt::DisplayObject* sword = nullptr;    // loose in the crack
    rt::DisplayObject* swordIn = nullptr;  // driven in
    rt::DisplayObject* chain = nullptr;    // hanging from the sword

private:
    void hangChain();
    void takeChain();
};

}  // namespace museum
