#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The altar: five bases under the chest. A click on a base takes back the
// relic standing on it, or sets the selected relic there. Relics 4, 2, 1, 3 on
// the first four bases call forth the fifth relic on base 5; then 1, 3, 2, 4, 5
// open the chest on the door key.
class CloseupRoom11_5 : public Closeup {
public:
    static constexpr int kBases = 5;
    static constexpr std::array<int, 4> kCallOrder{4, 2, 1, 3};
    static constexpr std::array<int, 5> kChestOrder{1, 3, 2, 4, 5};
    static constexpr double kChestSoundOffsetMs = 1.7;
    static constexpr double kRelic5FadeSeconds = 0.6;

    explicit CloseupRoom11_5(rt::Runtime& runtime);

    // The relic standing on base k (1 to 5), 0 for none.
    int relicOn(int k) const;
    bool relic5Shown() const { return relic5Show_; }
    bool chestOpened() const { return chestOpen_; }

private:
    void clickBase(int k);
    void testArrangement();
    bool holds(const int* order, int count) const;
    void setRelic(int k, int relic);

    std::array<rt::DisplayObject*, kBases> markers_{};
    std::array<rt::Clip*, kBases> relics_{};
    rt::DisplayObject* chest_ = nullptr;
    rt::DisplayObject* hammer_ = nullptr;
    bool relic5Show_ = false;
    bool chestOpen_ = false;
};

}  // namespace museum
