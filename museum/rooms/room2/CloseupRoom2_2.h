#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The vase on its plinth: the extinguisher smashes it, and the lockpick it hid
// can be taken from the shards.
class CloseupRoom2_2 : public Closeup {
public:
    explicit CloseupRoom2_2(rt::Runtime& runtime);

private:
    rt::DisplayObject* vasebtn_ = nullptr;
    rt::DisplayObject* brokenvase_ = nullptr;
    rt::DisplayObject* lockpick_ = nullptr;
};

}  // namespace museum
