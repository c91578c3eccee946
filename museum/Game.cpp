#include "museum/Game.h"

#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/SceneParts.h"
#include "museum/ui/EndScreen.h"
#include "museum/ui/ExamineView.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/Errors.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

Game* Game::_instance = nullptr;

RT_REGISTER_CLASS("museum.Game", Game)

Game::Game(rt::Runtime& runtime) : rt_(runtime) {
    _instance = this;
    inventory = rt_.classes->createAs<Inventory>("museum.ui.Inventory");
    inventory->setPosition(746, 0);
    addChild(inventory);
    roomMask_ = std::make_shared<rt::Shape>();
    roomMask_->setName("roomMask");
    roomMask_->graphics().fillRect(0, 0, 850, 540, 0xffffff);
    // Only its area counts: it is never drawn or pressed, also before a room uses it.
    roomMask_->setVisible(false);
    roomMask_->setMouseEnabled(false);
    addChild(roomMask_);
    rooms.assign(kRooms + 2, nullptr);
    intro = rt_.classes->createAs<IntroScreen>("museum.ui.IntroScreen");
    if (Main::_instance) Main::_instance->addChild(intro);
    intro->setVisible(false);
}

Game::~Game() {
    leaveRoom();
    if (_instance == this) _instance = nullptr;
}

void Game::leaveRoom() {
    if (room) room->takeDown();
    closeExamine();
}

void Game::examineItem(const std::string& type) {
    closeExamine();
    std::shared_ptr<ExamineView> view;
    try {
        view = std::make_shared<ExamineView>(rt_, type, [this] { closeExamine(); });
    } catch (const rt::AssetError& e) {
        rt_.log.line(std::string("Couldn't examine ") + type + ": " + e.what());
        return;
    }
    examineView = view;
    addChild(view);  // above the room and the panel, below the host's back button and overlays
    // The back button stays in sight, but the press that closes the view is the view's.
    if (room && room->backButton()) {
        heldBack_ = room->backButton()->self();
        room->backButton()->setMouseEnabled(false);
    }
}

bool Game::closeExamine() {
    if (!examineView) return false;
    auto view = std::move(examineView);
    examineView.reset();
    view->release();
    view->removeFromParent();
    if (auto back = heldBack_.lock()) back->setMouseEnabled(true);
    heldBack_.reset();
    return true;
}

std::string Game::examining() const { return examineView ? examineView->type() : std::string(); }

bool Game::gotoRoom(int n) {
    if (room) {
        room->takeDown();
        room->zoomDone2();
        room->removeFromParent();
        room->removeBackButton();
        room->letPixelsGo();  // before the next room draws its own
        room.reset();
    }
    currentRoom = n;
    std::string cls = "museum.rooms.Room" + std::to_string(n);
    std::shared_ptr<Room> created;
    try {
        created = rt_.classes->createAs<Room>(cls);
    } catch (const rt::AssetError& e) {
        // A room that cannot be built leaves the game where it is, still responsive.
        rt_.log.line(std::string("Couldn't create room ") + cls + ": " + e.what());
        return false;
    }
    room = created;
    if (n >= 0 && n < static_cast<int>(rooms.size())) rooms[n] = created;
    addChild(created);
    created->setMask(roomMask_);
    addChild(inventory);  // the panel above the new room
    if (auto* bg = inventory->getChildByName("bg")) {
        bg->setMouseEnabled(false);
        bg->setMouseChildren(false);
    }
    if (auto* num = dynamic_cast<rt::TextField*>(inventory->find("roomNum")))  // it sits on the room plate
        num->setText(std::to_string(n));
    return true;
}

void Game::gotoNextRoom() {
    int m = ++currentRoom;
    if (m == kRooms + 1) {
        leaveRoom();  // the finished room stays, still and transparent, but nothing of it runs
        intro->setVisible(false);
        if (Main::_instance && Main::_instance->end) Main::_instance->end->setVisible(true);
        inventory->clearAll();
        inventory->setVisible(false);
        return;
    }
    inventory->setVisible(true);
    inventory->clearAll();
    gotoRoom(m);
}

}  // namespace museum
