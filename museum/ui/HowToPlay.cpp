/*
 * Fills the help page from its art and, once on the stage, lets the back button hide it; the page
 * is hidden rather than removed, so it can be shown again.
 */
#include "museum/ui/HowToPlay.h"

#include "museum/FXSounds.h"
#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.HowToPlay", HowToPlay)

HowToPlay::HowToPlay(rt::Runtime& runtime) : rt_(runtime) { rt_.art->populate(*this, "HowToPlay"); }

void HowToPlay::onAddedToStage() {
    subs_ += part(*this, "back")->on(rt::EventType::Click, [this](rt::Event&) {
        setVisible(false);
        FXSounds::doPlay("Click");
    });
}

}  // namespace museum
