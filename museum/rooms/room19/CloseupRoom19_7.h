#pragma once
#include "museum/GlowTargets.h"
#include "museum/Puzzles.h"

#include "museum/rooms/Closeup.h"

namespace museum {

// The wall of runes: runes glow when pressed; the right five in order uncover
// the brick with the key behind it.
class CloseupRoom19_7 : public Closeup {
public:
    explicit CloseupRoom19_7(rt::Runtime& runtime);

    static constexpr int kRunes = 11;

    const GlowTargets& runes() const { return runes_; }
    const Sequence<int>& order() const { return order_; }
    rt::DisplayObject* brickOpen = nullptr;
    rt::DisplayObject* key = nullptr;

private:
    void press(int n);
    GlowTargets runes_;
    Sequence<int> order_;
};

}  // namespace museum
