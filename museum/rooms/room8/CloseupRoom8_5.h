#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace museum {

// The television: four buttons under the screen, each stepping a pair of test
// bars through none shown, both shown, only the second shown. Nothing else in
// the room depends on them.
class CloseupRoom8_5 : public Closeup {
public:
    static constexpr int kButtons = 4;
    // The first and second bar of each button m1 to m4.
    static constexpr std::array<std::array<int, 2>, kButtons> kPairs{{{0, 7}, {6, 5}, {4, 3}, {2, 1}}};

    explicit CloseupRoom8_5(rt::Runtime& runtime);

private:
    std::array<rt::DisplayObject*, 8> bars_{};
};

}  // namespace museum
