#pragma once
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// The first screen: play, options and more games, and one featured game.
class MainMenu : public rt::Container {
public:
    explicit MainMenu(rt::Runtime& runtime);

    // The featured other game, a MoreButton of the art; the more-games screen fills it in.
    rt::Container* featuredGame() const;

protected:
    // Set-up, once, when the screen is first placed on the stage.
    void onAddedToStage() override;

private:
    rt::Runtime& rt_;
    rt::Subscriptions subs_;
};

}  // namespace museum
