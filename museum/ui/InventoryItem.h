#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace museum {

// One item in an inventory slot: a click area and the item's picture, centred
// on the item's origin (the slot centre).
//
// A press on the item is told apart from a hold: the press waits for its
// release. Released within kHoldSeconds it is a tap (endPress() says so and the
// inventory runs its press rules then); held that long it is a hold, onHold runs
// and the press never counts as a tap.
class InventoryItem : public rt::Container {
public:
    static constexpr double kHoldSeconds = 0.5;

    InventoryItem(rt::Runtime& runtime, std::string type, int slot);
    ~InventoryItem() override;
    std::string type;
    int slot;
    std::shared_ptr<rt::DisplayObject> clickArea;
    std::shared_ptr<rt::Bitmap> picture;

    // The pointer went down on the item; onHold runs after kHoldSeconds unless
    // the press ends or is cancelled first. guard: the owner's scope.
    void beginPress(std::weak_ptr<void> guard, std::function<void()> onHold);
    // The pointer went up: true if the press was still waiting (a tap).
    bool endPress();
    // Forgets a waiting press (the item goes, the inventory is cleared, the room is left).
    void cancelPress();
    bool pressWaiting() const { return holdCall_ != 0; }

private:
    rt::Clock* clock_;
    rt::Clock::Id holdCall_ = 0;
};

}  // namespace museum
