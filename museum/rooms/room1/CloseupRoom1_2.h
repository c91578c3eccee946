#pragma once
#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace museum {

// The security panel: a screwed-on cover over four switches and a wire. The
// switches must show 2, 1, 4, 3 and the wire be cut, in either order.
class CloseupRoom1_2 : public Closeup {
public:
    static constexpr int kFrames = 4;
    static constexpr int kCode[4] = {2, 1, 4, 3};
    static constexpr double kCloseSeconds = 1.0;

    explicit CloseupRoom1_2(rt::Runtime& runtime);

    bool done = false;

private:
    void pressSwitch(rt::Clip& sw);
    void solved();

    FrameDials switches_{kFrames};
    rt::DisplayObject* wireCut_ = nullptr;
    rt::DisplayObject* safe_ = nullptr;
};

}  // namespace museum
