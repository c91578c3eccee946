#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The electrical box on the wall. It stays shut until the oven's breakdown
// blows its door open; then three clicks reconnect the burnt wiring, and the
// box gives its Allen key and its spare cables.
class CloseupRoom18_4 : public Closeup {
public:
    explicit CloseupRoom18_4(rt::Runtime& runtime);

    rt::DisplayObject* open = nullptr;  // the box's door blown open

private:
    void clickBox();

    rt::DisplayObject* box_ = nullptr;
    rt::DisplayObject* c_[3]{};
    rt::DisplayObject* allen_ = nullptr;
    rt::DisplayObject* hide_ = nullptr;
};

}  // namespace museum
