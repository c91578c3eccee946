#pragma once

#include "museum/rooms/Closeup.h"

namespace museum {

// The shelf: the lid's handle, and a tall vase to look into, with the
// screwdriver at its bottom.
class CloseupRoom19_4 : public Closeup {
public:
    explicit CloseupRoom19_4(rt::Runtime& runtime);

    rt::DisplayObject* handleBtn = nullptr;
    rt::DisplayObject* handle = nullptr;
    rt::DisplayObject* vaseBtn = nullptr;
    rt::DisplayObject* vase = nullptr;  // the look into the vase
    rt::DisplayObject* screwdriver = nullptr;
};

}  // namespace museum
