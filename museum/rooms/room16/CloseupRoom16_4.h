#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The wall panel behind the statue. It gives once the statue has been looked
// at; a first click swings it open, a second one looks at the board inside.
class CloseupRoom16_4 : public Closeup {
public:
    explicit CloseupRoom16_4(rt::Runtime& runtime);

    bool canClick = false;  // set by the room when the statue is looked at

private:
    void clickPanel();
    rt::DisplayObject* panel_ = nullptr;  // puzzle_open
};

}  // namespace museum
