#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The side table: a marker lies on it, and over it a bare patch of wallpaper
// keeps an empty hook where a painting used to hang.
class CloseupRoom12_1 : public Closeup {
public:
    explicit CloseupRoom12_1(rt::Runtime& runtime);
};

}  // namespace museum
