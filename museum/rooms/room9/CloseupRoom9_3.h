#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The painting: tilted aside it shows the keypad's code written on the wall
// and a card tucked behind it.
class CloseupRoom9_3 : public Closeup {
public:
    explicit CloseupRoom9_3(rt::Runtime& runtime);

private:
    rt::DisplayObject* hung_ = nullptr;
    rt::DisplayObject* tilted_ = nullptr;
    rt::DisplayObject* card_ = nullptr;
};

}  // namespace museum
