#pragma once
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// The effects and music switches and the way to every other screen.
class OptionsMenu : public rt::Container {
public:
    explicit OptionsMenu(rt::Runtime& runtime);

protected:
    // Set-up, once, when the screen is first placed on the stage.
    void onAddedToStage() override;

private:
    void effectsSwitch();
    void musicSwitch();
    void toMainMenu();
    rt::Runtime& rt_;
    rt::Subscriptions subs_;
};

}  // namespace museum
