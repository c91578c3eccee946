#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The door's two locks: a keyhole for the box's key and a pin lock that only
// a needle can pick. With both open the door swings open and the view closes.
class CloseupRoom7_4 : public Closeup {
public:
    explicit CloseupRoom7_4(rt::Runtime& runtime);

    bool keyUsed = false;
    bool pickUsed = false;

private:
    void afterLock();
    rt::DisplayObject* key_ = nullptr;
    rt::DisplayObject* needle_ = nullptr;
};

}  // namespace museum
