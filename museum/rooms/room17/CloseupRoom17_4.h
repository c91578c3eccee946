#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The globe on its stand. Turned round it shows an empty sea; the cut-out from
// the geography book fills it, and the globe opens on what it keeps inside.
class CloseupRoom17_4 : public Closeup {
public:
    static constexpr double kOpenDelay = 1;
    static constexpr double kTurnLevel = 2.5;

    explicit CloseupRoom17_4(rt::Runtime& runtime);

    rt::DisplayObject* globusBtn = nullptr;
    rt::DisplayObject* globusRotated = nullptr;  // the first side
    rt::DisplayObject* globusOpen = nullptr;
    rt::DisplayObject* text = nullptr;           // the empty sea on the other side

private:
    void turn();
};

}  // namespace museum
