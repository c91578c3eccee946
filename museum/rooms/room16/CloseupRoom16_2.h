#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The niche beside the door: the missing picture tile and the pry bar.
class CloseupRoom16_2 : public Closeup {
public:
    explicit CloseupRoom16_2(rt::Runtime& runtime);
};

}  // namespace museum
