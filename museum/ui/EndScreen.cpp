/*
 * Fills the screen from its art and wires the proceed button, which shows the main menu and the
 * more menu and hides this screen.
 */
#include "museum/ui/EndScreen.h"

#include "museum/FXSounds.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.EndScreen", EndScreen)

EndScreen::EndScreen(rt::Runtime& runtime) : rt_(runtime) { rt_.art->populate(*this, "EndScreen"); }

void EndScreen::onAddedToStage() {
    subs_ += part(*this, "proceed")->on(rt::EventType::Click, [this](rt::Event&) {
        auto* host = Main::_instance;
        host->menu->setVisible(true);
        host->more->setVisible(true);
        // Adding it again brings it to the front, above the menu.
        host->addChild(host->more);
        setVisible(false);
        FXSounds::doPlay("Click");
    });
}

}  // namespace museum
