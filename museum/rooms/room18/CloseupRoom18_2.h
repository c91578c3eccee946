#pragma once
#include <string>

#include "museum/rooms/Closeup.h"

namespace rt {
class TextField;
}

namespace museum {

// The oven, with its control panel, a cup of water and the machine bolted
// beside it. The oven runs a small state machine: switched off at 0 degrees
// it opens on a gel pot; with the full pot in, run at 250 it bakes the
// explosive, blowing the wiring in the electrical box on the way.
class CloseupRoom18_2 : public Closeup {
public:
    explicit CloseupRoom18_2(rt::Runtime& runtime);

    static constexpr int kTempStep = 50;
    static constexpr int kTempMax = 300;

    // "onEmpty", "offGel", "offEmpty", "offFull", "onFull", "offReady", "complete".
    std::string ovenState = "onEmpty";
    // Moves the oven to state s and shows it so here and in the room: the door
    // shut on the hot oven while it runs, or standing open on what is inside.
    void setOvenState(const std::string& s);
    rt::DisplayObject* ovenControls = nullptr;
    rt::DisplayObject* gel = nullptr;  // the pot in the oven, full or baked
    rt::TextField* tempField = nullptr;

private:
    void clickTemp();
    void clickPower();
    void clickMachine();

    rt::DisplayObject* machine_ = nullptr;
    rt::DisplayObject* machine1_ = nullptr;
    rt::DisplayObject* ovenGel_ = nullptr;
    rt::DisplayObject* empty_ = nullptr;
};

}  // namespace museum
