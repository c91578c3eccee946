#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace museum {

// The chest: the lockpick opens its four-pin lock. Each pin steps through
// three heights (up, middle, down, then up again); with the pins at up,
// middle, down, up the lid opens on the door key.
class CloseupRoom4_5 : public Closeup {
public:
    static constexpr double kUp = -40, kMiddle = 0, kDown = 40;
    static constexpr std::array<double, 4> kCode = {kUp, kMiddle, kDown, kUp};

    explicit CloseupRoom4_5(rt::Runtime& runtime);

    bool done = false;

private:
    void pressPin(rt::DisplayObject& pin);
    void opened();

    rt::DisplayObject* lock_ = nullptr;
    rt::Container* menu_ = nullptr;
    std::array<rt::DisplayObject*, 4> pins_{};
    rt::DisplayObject* chestOpen_ = nullptr;
    rt::DisplayObject* keyImg_ = nullptr;
    rt::DisplayObject* keyBtn_ = nullptr;
};

}  // namespace museum
