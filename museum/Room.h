#pragma once
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace museum {

// The base of the twenty room classes. The room framework (closeups, back
// button, zoom transitions, completion) grows here; the game controller needs
// only what it calls when it takes a room down.
class Room : public rt::Container {
public:
    explicit Room(rt::Runtime& runtime) : rt_(runtime) {}
    // Disposes the zoom snapshot, if any.
    virtual void zoomDone2() {}
    // Removes this room's back button from the host.
    virtual void removeBackButton() {}

protected:
    rt::Runtime& rt_;
    rt::Scope scope_;  // the room's timers and tweens end with the room
};

}  // namespace museum
