#pragma once
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace museum {

// The base of a room's closeups: a zoomed view drawn over the room area while
// it is open, with scene objects and handlers of its own. It keeps its state
// for the whole life of its room.
class Closeup : public rt::Container {
public:
    Closeup(rt::Runtime& runtime, const std::string& artClass);

protected:
    // Runs fn on a press of the named scene object (the press may land on a child of it).
    void onPress(const std::string& name, std::function<void(rt::Event&)> fn);
    void onClick(const std::string& name, std::function<void(rt::Event&)> fn);
    rt::DisplayObject* object(const std::string& name) const;

    rt::Runtime& rt_;
    rt::Subscriptions subs_;
    rt::Scope scope_;
};

}  // namespace museum
