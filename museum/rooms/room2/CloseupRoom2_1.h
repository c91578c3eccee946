#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The extinguisher case: a socket for the handle beside its glass door; the
// mounted handle opens the door, and the extinguisher can be taken out.
class CloseupRoom2_1 : public Closeup {
public:
    explicit CloseupRoom2_1(rt::Runtime& runtime);

private:
    rt::DisplayObject* handle_ = nullptr;
    rt::DisplayObject* dooropen_ = nullptr;
    rt::DisplayObject* extinguisher_ = nullptr;
};

}  // namespace museum
