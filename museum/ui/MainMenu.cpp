/*
 * Fills the first screen from the art and wires its buttons: play hands over to the chapter menu
 * and hides this screen, while options and more show their own screens and leave this one visible.
 */
#include "museum/ui/MainMenu.h"

#include "museum/FXSounds.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.MainMenu", MainMenu)

MainMenu::MainMenu(rt::Runtime& runtime) : rt_(runtime) { rt_.art->populate(*this, "MainMenu"); }

rt::Container* MainMenu::featuredGame() const { return part<rt::Container>(*this, "featuredGame"); }

void MainMenu::onAddedToStage() {
    subs_ += part(*this, "playBtn")->on(rt::EventType::Click, [this](rt::Event&) {
        auto* host = Main::_instance;
        // Set to the current chapter before it is shown, so the menu is ready when it appears.
        host->chapters->initChapter(host->curChapter());
        host->chapters->setVisible(true);
        setVisible(false);
        FXSounds::doPlay("Click");
    });
    subs_ += part(*this, "optionsBtn")->on(rt::EventType::Click, [](rt::Event&) {
        Main::_instance->options->setVisible(true);
        FXSounds::doPlay("Click");
    });
    auto* more = part(*this, "moreBtn");
    subs_ += more->on(rt::EventType::Click, [](rt::Event&) {
        Main::_instance->more->setVisible(true);
        FXSounds::doPlay("Click");
    });
    // The button is hidden when Main::OS is "IPH" and shown for any other value.
    more->setVisible(Main::OS != "IPH");
}

}  // namespace museum
