#pragma once
#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace museum {

// The clock face: the hour and minute hands follow the pointer while dragged.
// Left at about a quarter to two, the compartment beside the face springs open
// with a note.
class CloseupRoom4_4 : public Closeup {
public:
    // Open ranges of hand rotation (degrees, 0 pointing right, clockwise) that
    // count as the right time.
    static constexpr double kHoursMin = -65, kHoursMax = -35;
    static constexpr double kMinsMin = -177, kMinsMax = -170;
    static constexpr const char* kTick = "SFXRoom4Clock";
    static constexpr double kTickLevel = 3;

    explicit CloseupRoom4_4(rt::Runtime& runtime);

    bool done = false;
    rt::DisplayObject* dragged() const { return dragged_; }

private:
    void startDrag(rt::DisplayObject* hand, double stageX, double stageY);
    void pointAt(rt::DisplayObject& hand, double stageX, double stageY) const;
    void endDrag();
    void opened();

    rt::DisplayObject* hours_ = nullptr;
    rt::DisplayObject* mins_ = nullptr;
    rt::DisplayObject* compartment_ = nullptr;
    rt::DisplayObject* note_ = nullptr;
    rt::DisplayObject* dragged_ = nullptr;
    PointerDrag drag_{baseRoom()};
};

}  // namespace museum
