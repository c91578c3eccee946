#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The lever behind the put-out flame: pulled down it lifts the grate over the
// exit, but it springs back up when let go unless the chain holds it down.
class CloseupRoom15_1 : public Closeup {
public:
    explicit CloseupRoom15_1(rt::Runtime& runtime);

    // The room's Back: a lever down but not chained springs back and the grate
    // drops; a chained one leaves the grate open.
    void onBack();

    rt::DisplayObject* leverA = nullptr;
    rt::DisplayObject* leverB = nullptr;
    rt::DisplayObject* chain = nullptr;
};

}  // namespace museum
