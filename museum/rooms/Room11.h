#pragma once
#include <array>

#include "museum/RoomClass.h"

namespace rt {
class Clip;
}

namespace museum {

// Room 11: the relic chapel. Four relics lie about the room: one on the shelf
// by the cutter, one in a taped cardboard box, one behind the wall vent and
// one under a loose floor tile, where the two notes that give the altar's
// orders are found too. Set on the altar's bases in the first order they call
// forth a fifth relic; in the second order with it they open the chest that
// holds the door key.
class Room11 : public RoomClass<Room11> {
public:
    explicit Room11(rt::Runtime& runtime);

    // The room's far view of base k (1 to 5) of the altar: the relic standing
    // on it (frame 1 to 5), or none (0).
    void showOnAltar(int k, int relic);

    // Far views of what the closeups change; they never take a press, so the
    // closeup buttons under them still open their closeups.
    rt::DisplayObject* tool = nullptr;
    rt::DisplayObject* relic1 = nullptr;
    rt::DisplayObject* boxCut = nullptr;
    rt::DisplayObject* ventRemoved = nullptr;
    rt::DisplayObject* tileRemoved = nullptr;
    rt::DisplayObject* note = nullptr;
    rt::DisplayObject* relic4 = nullptr;
    rt::DisplayObject* chestOpen = nullptr;

private:
    void init();

    rt::DisplayObject* doorBtn_ = nullptr;
    rt::DisplayObject* doorOpenImage_ = nullptr;
    std::array<rt::Clip*, 5> altar_{};
};

}  // namespace museum
