#pragma once
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// Shown after the last room.
class EndScreen : public rt::Container {
public:
    explicit EndScreen(rt::Runtime& runtime);

protected:
    // Set-up, once, when the screen is first placed on the stage.
    void onAddedToStage() override;

private:
    rt::Runtime& rt_;
    rt::Subscriptions subs_;
};

}  // namespace museum
