#include "museum/ui/MoreMenu.h"

#include "museum/FXSounds.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.MoreMenu", MoreMenu)

MoreMenu::MoreMenu(rt::Runtime& runtime) : rt_(runtime) { rt_.art->populate(*this, "MoreMenu"); }

void MoreMenu::onAddedToStage() {
    subs_ += part(*this, "backBtn")->on(rt::EventType::Click, [this](rt::Event&) {
        setVisible(false);
        FXSounds::doPlay("Click");
    });
    subs_ += part(*this, "rateBtn")->on(rt::EventType::Click, [](rt::Event&) { Main::_instance->rateNowClick(); });
}

}  // namespace museum
