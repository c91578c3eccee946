#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The statue on four turning columns. Turning one column drags its
// neighbours back; with all four facing front the statue opens on the lenses.
class CloseupRoom20_5 : public Closeup {
public:
    explicit CloseupRoom20_5(rt::Runtime& runtime);

    static constexpr int kFrames = 4;
    bool solved() const { return solved_; }

private:
    void turn(int k);
    std::array<rt::Clip*, 4> p_{};
    rt::DisplayObject *open_, *lupi_;
    bool solved_ = false;
};

}  // namespace museum
