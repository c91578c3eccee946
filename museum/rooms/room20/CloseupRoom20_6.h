#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The radio: its wiring panel is scrambled and its two cables hang loose.
// With all three repaired the power comes on; the fuse is lit at the spark,
// and the sheet with the star figure sends the coordinates.
class CloseupRoom20_6 : public Closeup {
public:
    explicit CloseupRoom20_6(rt::Runtime& runtime);

    static constexpr int kWires = 11;

    bool coordsSend = false;
    rt::DisplayObject* puzzle = nullptr;
    bool repaired() const { return repaired_; }

private:
    void turnWire(int k);
    void powerUpIfReady();

    std::array<rt::Clip*, kWires> s_{};
    rt::DisplayObject *c1_, *c2_, *g2_, *g3_, *g5_, *electricity_, *radioBtn_, *sent_;
    bool repaired_ = false;
};

}  // namespace museum
