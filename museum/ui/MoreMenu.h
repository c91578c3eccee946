#pragma once
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// Other games as a row of picture buttons.
class MoreMenu : public rt::Container {
public:
    explicit MoreMenu(rt::Runtime& runtime);

protected:
    // Set-up, once, when the screen is first placed on the stage.
    void onAddedToStage() override;

private:
    rt::Runtime& rt_;
    rt::Subscriptions subs_;
};

}  // namespace museum
