#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace museum {

// Inside the toy box: five toys piled on the chair leg, each one lifted off in
// turn from the top of the pile.
class CloseupRoom19_5 : public Closeup {
public:
    explicit CloseupRoom19_5(rt::Runtime& runtime);

    static constexpr int kToys = 5;
    std::array<rt::DisplayObject*, kToys> toys{};
    rt::DisplayObject* chairLeg = nullptr;
};

}  // namespace museum
