#pragma once
#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The door, nailed shut with planks. The crowbar prises them off; then the
// door is the way out.
class CloseupRoom6_5 : public Closeup {
public:
    explicit CloseupRoom6_5(rt::Runtime& runtime);

private:
    rt::DisplayObject* planks_ = nullptr;
    rt::Clip* doorExit_ = nullptr;
};

}  // namespace museum
