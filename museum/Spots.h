#pragma once
#include <memory>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace museum {

class Room;

// The objects of the view in front (the room, or its open closeup) that a tap
// would still reach and that the room reacts to: the room's own bound objects,
// shown, not taken away and not covered.
std::vector<rt::DisplayObject*> reactingObjects(Room& room);

// Soft rings over those objects for a moment, so a player can see where to tap.
// They take no presses and go after kSeconds or at the next press anywhere.
class SpotRings {
public:
    static constexpr double kSeconds = 2.0;
    explicit SpotRings(rt::Runtime& runtime) : rt_(runtime) {}
    ~SpotRings() { clear(); }

    // Rings for the room's reacting objects, over everything on the host; how many.
    int show(Room& room, rt::Container& host);
    void clear();
    // How many rings are shown now.
    int shown() const;

private:
    rt::Runtime& rt_;
    std::shared_ptr<rt::Container> rings_;
    rt::Scope scope_;
    rt::Subscription pressSub_;
};

}  // namespace museum
