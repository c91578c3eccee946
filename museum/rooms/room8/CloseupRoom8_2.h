#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The staff locker: its locked door opens with the key from the symbol box, and
// the key card lies inside.
class CloseupRoom8_2 : public Closeup {
public:
    static constexpr const char* kKey = "ItemKeyRoom8";
    explicit CloseupRoom8_2(rt::Runtime& runtime);

private:
    rt::DisplayObject* closed_ = nullptr;
    rt::DisplayObject* card_ = nullptr;
};

}  // namespace museum
