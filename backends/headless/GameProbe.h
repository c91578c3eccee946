#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace headless {

// What the play-script driver asks the game that the display tree cannot tell.
class GameProbe {
public:
    virtual ~GameProbe() = default;
    // The current game's room number, or nullopt when no game exists.
    virtual std::optional<int> currentRoom() const = 0;
    // The progress record's curChapter.
    virtual int curChapter() const = 0;
    // Item types held by the current game's inventory, in slot order.
    virtual std::vector<std::string> items() const = 0;
    // The selected item type, "na" when none.
    virtual std::string selectedItem() const = 0;
    // The inventory's display object of an item type (to tap it), or nullptr.
    virtual rt::DisplayObject* itemObject(const std::string& type) const = 0;
    // The item type whose picture is being examined, or "none".
    virtual std::string examining() const = 0;
    // The host's top object: screens are its children.
    virtual rt::DisplayObject* host() const = 0;
    // How many spot rings the hint overlay shows now.
    virtual int spots() const { return 0; }
};

}  // namespace headless
