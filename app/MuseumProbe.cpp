/*
 * Answers the script driver's questions by reading the live game at each call, keeping no copy of
 * its own. Items come from the static inventory functions, the rest from the host or the current
 * game. Before a host or game exists, the answers fall back to nullopt, -1, "none" or 0.
 */
#include "app/MuseumProbe.h"

#include "app/App.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"

namespace app {

std::optional<int> MuseumProbe::currentRoom() const {
    auto* host = app_.host();
    if (!host || !host->game) return std::nullopt;
    return host->game->currentRoom;
}

int MuseumProbe::curChapter() const {
    auto* host = app_.host();
    return host ? host->curChapter() : -1;
}

std::vector<std::string> MuseumProbe::items() const { return museum::Inventory::heldTypes(); }

std::string MuseumProbe::selectedItem() const { return museum::Inventory::getSelectedType(); }

rt::DisplayObject* MuseumProbe::itemObject(const std::string& type) const {
    return museum::Inventory::objectOfType(type);
}

std::string MuseumProbe::examining() const {
    auto* host = app_.host();
    std::string type = host && host->game ? host->game->examining() : std::string();
    // The game's empty string becomes the "none" that GameProbe promises.
    return type.empty() ? "none" : type;
}

rt::DisplayObject* MuseumProbe::host() const { return app_.host(); }

int MuseumProbe::spots() const {
    auto* game = museum::Game::_instance;
    return game && game->intro ? game->intro->spotsShown() : 0;
}

}  // namespace app
