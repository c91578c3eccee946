#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/Shape.h"

namespace museum {

class Room;
class Inventory;
class IntroScreen;
class ExamineView;

// One stretch of play, from a chapter choice to the next: the inventory panel,
// the mask clipping rooms to the room area, the narrator overlay and the room.
class Game : public rt::Container {
public:
    static Game* _instance;
    static constexpr int kRooms = 20;

    explicit Game(rt::Runtime& runtime);
    ~Game() override;

    std::vector<std::shared_ptr<Room>> rooms;  // by room number, entries kept
    std::shared_ptr<Room> room;
    int currentRoom = 0;
    std::shared_ptr<IntroScreen> intro;
    std::shared_ptr<Inventory> inventory;

    // Creates room n ("museum.rooms.Room" + n) and makes it the current room.
    // Returns false (and logs why) when the room class cannot be created.
    bool gotoRoom(int n = 1);
    void gotoNextRoom();
    // The game leaves the room on screen (next room, new game, back to the
    // menus): nothing of it runs any more. It stays in `rooms`.
    void leaveRoom();

    // Shows an item's picture large over the dimmed room (a hold on the item in
    // the inventory). The next press anywhere closes it and does nothing else.
    void examineItem(const std::string& type);
    // Closes the examine view; true if it was open.
    bool closeExamine();
    // The item type being examined, or "" when none is.
    std::string examining() const;
    std::shared_ptr<ExamineView> examineView;

private:
    rt::Runtime& rt_;
    std::shared_ptr<rt::Shape> roomMask_;
    // The room's back button while the examine view is open: it takes no press then.
    std::weak_ptr<rt::DisplayObject> heldBack_;
};

}  // namespace museum
