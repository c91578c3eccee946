/*
 * Declares the adapter through which the script driver, knowing only the GameProbe interface, can
 * question the game held by an App.
 */
#pragma once
#include "backends/headless/GameProbe.h"

namespace app {

class App;

// Answers the play-script driver's questions from the running game.
class MuseumProbe : public headless::GameProbe {
public:
    explicit MuseumProbe(App& app) : app_(app) {}
    std::optional<int> currentRoom() const override;
    int curChapter() const override;
    std::vector<std::string> items() const override;
    std::string selectedItem() const override;
    rt::DisplayObject* itemObject(const std::string& type) const override;
    std::string examining() const override;
    rt::DisplayObject* host() const override;
    int spots() const override;

private:
    // Borrowed, not owned: the App must outlive the probe.
    App& app_;
};

}  // namespace app
