#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The alcove: a vent nailed shut behind a leather cover. The cutting tool takes
// the leather off, the bone tool breaks the vent, and the door behind it leads on.
class CloseupRoom10_5 : public Closeup {
public:
    explicit CloseupRoom10_5(rt::Runtime& runtime);

private:
    rt::DisplayObject* leather_ = nullptr;
    rt::DisplayObject* ventBtn_ = nullptr;
    rt::DisplayObject* vent_ = nullptr;
    rt::DisplayObject* door_ = nullptr;
};

}  // namespace museum
