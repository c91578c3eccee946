/*
 * Wires the options menu's named buttons to actions when the screen reaches the stage, with the
 * subscriptions kept in subs_. The two sound switches hold no flag of their own: the visibility of
 * their Off picture is the state, which a click reads, applies to FXSounds, copies into the game's
 * gameInfo, flips and saves. The navigation buttons show other screens owned by Main::_instance,
 * and menuBtn also leaves a running game.
 */
#include "museum/ui/OptionsMenu.h"

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/SceneParts.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/HowToPlay.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.OptionsMenu", OptionsMenu)

OptionsMenu::OptionsMenu(rt::Runtime& runtime) : rt_(runtime) { rt_.art->populate(*this, "OptionsMenu"); }

void OptionsMenu::onAddedToStage() {
    // A visible Off picture means muted, so hiding both starts the switches in the on position.
    part(*this, "soundsOffBtn")->setVisible(false);
    part(*this, "musicOffBtn")->setVisible(false);
    // The subscription outlives this call, so the handler keeps its own copies of fn and sound.
    // The action runs before the click sound, and passing false leaves the sound out, as rateBtn
    // does.
    auto click = [this](const char* name, std::function<void()> fn, bool sound = true) {
        subs_ += part(*this, name)->on(rt::EventType::Click, [fn, sound](rt::Event&) {
            fn();
            if (sound) FXSounds::doPlay("Click");
        });
    };
    click("backBtn", [this] { setVisible(false); });
    click("chaptersBtn", [this] {
        auto* host = Main::_instance;
        host->menu->setVisible(false);
        setVisible(false);
        host->chapters->setVisible(true);
        host->addChild(host->chapters);
        host->chapters->resetChapters();
    });
    click("walktroughsBtn", [] {
        auto* host = Main::_instance;
        host->walktrough->setVisible(true);
        host->addChild(host->walktrough);
        host->chapters->resetChapters();
    });
    click("howToPlayBtn", [] {
        auto* host = Main::_instance;
        host->howToPlay->setVisible(true);
        host->addChild(host->howToPlay);
    });
    click("moreBtn", [] {
        auto* host = Main::_instance;
        host->more->setVisible(true);
        host->addChild(host->more);
    });
    click("rateBtn", [] { Main::_instance->rateNowClick(); }, false);
    click("menuBtn", [this] { toMainMenu(); });
    // The effects switch plays its click itself, after the level changed.
    for (const char* n : {"soundsBtn", "soundsOffBtn"})
        subs_ += part(*this, n)->on(rt::EventType::Click, [this](rt::Event&) { effectsSwitch(); });
    // Both pictures of a switch lead to the same handler, which works out the direction from what
    // is visible.
    for (const char* n : {"musicBtn", "musicOffBtn"})
        subs_ += part(*this, n)->on(rt::EventType::Click, [this](rt::Event&) { musicSwitch(); });
    part(*this, "moreBtn")->setVisible(Main::OS != "IPH");
}

void OptionsMenu::effectsSwitch() {
    auto* host = Main::_instance;
    auto* off = part(*this, "soundsOffBtn");
    auto* on = part(*this, "soundsBtn");
    if (off->visible()) {
        FXSounds::setMasterVolume(1);
        host->gameInfo["effects"] = 1;
    } else {
        FXSounds::setMasterVolume(0);
        host->gameInfo["effects"] = 0;
    }
    // Sets the music level again from the music switch, whichever way the effects went. With music
    // on, Melo gets 1 even when the master volume has just become 0; with music off it gets 0.
    FXSounds::setVol("Melo", part(*this, "musicOffBtn")->visible() ? 0 : 1);
    // Flip only after the state has been read above. Each picture is inverted separately, so the
    // pair stays opposite only because it started opposite.
    off->setVisible(!off->visible());
    on->setVisible(!on->visible());
    host->saveData();
    FXSounds::doPlay("Click");
}

void OptionsMenu::musicSwitch() {
    auto* host = Main::_instance;
    auto* off = part(*this, "musicOffBtn");
    auto* on = part(*this, "musicBtn");
    if (off->visible()) {
        FXSounds::setVol("Melo", 1);
        host->gameInfo["music"] = 1;
    } else {
        FXSounds::setVol("Melo", 0);
        host->gameInfo["music"] = 0;
    }
    off->setVisible(!off->visible());
    on->setVisible(!on->visible());
    host->saveData();
    FXSounds::doPlay("Click");
}

void OptionsMenu::toMainMenu() {
    auto* host = Main::_instance;
    host->menu->setVisible(true);
    setVisible(false);
    // Without a game there is nothing to leave, and the menu swap above is all that happens.
    if (auto game = host->game) {
        int n = game->currentRoom;
        // The room number is checked against both ends of rooms, and the slot for null, before its
        // back button is removed.
        if (n >= 0 && n < static_cast<int>(game->rooms.size()) && game->rooms[n]) game->rooms[n]->removeBackButton();
        game->leaveRoom();  // the way out of the game: the room it leaves stops
        host->chapters->initChapter(host->curChapter());
        game->setVisible(false);
    }
}

}  // namespace museum
