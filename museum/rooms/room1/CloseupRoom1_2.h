#pragma once
#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The security panel: a screwed-on cover over four switches and a wire. The
// switches must show 2, 1, 4, 3 and the wire be cut, in either order.
class CloseupRoom1_2 : public Closeup {
public:
    static constexpr int kCode[4] = {2, 1, 4, 3};
    explicit CloseupRoom1_2(rt::Runtime& runtime);
    ~CloseupRoom1_2() override;
    bool done = false;

private:
    void pressSwitch(rt::Clip& sw);
    void solved();
    bool dialsReady_ = false;
    rt::Clip* switches_[4] = {};
    rt::DisplayObject* wireCut_ = nullptr;
    rt::Clock::Id closeInt_ = 0;
};

}  // namespace museum
