/*
 * Runs the first room as a sequence steered by the narrator overlay's actionsDone count, which the
 * press handlers, acceptsPress and goBack share. At 0 the only press accepted is closeup_btn_5,
 * whose handler raises the count; leaving by Back at 2 moves it to 3, where closeup_btn_2 is the
 * only one accepted. Without an overlay the room plays with no such limits.
 */
#include "museum/rooms/Room1.h"

#include "museum/Game.h"
#include "museum/SceneParts.h"
#include "museum/rooms/room1/CloseupRoom1_2.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/InventoryItem.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room1", Room1)

namespace {
constexpr double kTutorialDelay = 0.2;
}  // namespace

IntroScreen* Room1::intro() { return Game::_instance ? Game::_instance->intro.get() : nullptr; }

Room1::Room1(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 1;
    numCloseups = 5;
    rt_.art->populate(*this, "Room1");
    declare({"ItemNote1", "ItemNote2", "ItemNote3", "ItemNote4", "ItemPliers", "ItemScrewdriver"},
            {"Toggle", "UseScrewdriver", "CutWire", "OpenDoor"});
    init();
}

void Room1::init() {
    Room::init();
    note3 = part(*this, "note3");
    note4 = part(*this, "note4");
    pliers = part(*this, "pliers");
    door_ = part(*this, "door");
    panelOpen = picture(*this, "panel_open");
    background_ = part<rt::Clip>(*this, "background");

    onPress("note2", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemNote2"); });
    // The statue closeup is the tutorial's first step.
    onPress("closeup_btn_5", [](rt::Event&) {
        if (auto* overlay = intro()) {
            overlay->selector()->setVisible(false);
            overlay->actionsDone++;
            overlay->onClick2();
        }
    });
    // The panel: the narrator points at the screwdriver in the inventory.
    onPress("closeup_btn_2", [](rt::Event&) {
        auto* overlay = intro();
        if (!overlay) return;
        auto* inv = Inventory::_instance;
        // The item's position is relative to the inventory, so the two are added: an inventory at
        // (100, 500) with its first item at (20, 10) puts the selector at (120, 510).
        if (inv && Inventory::items[0])
            overlay->selector()->setPosition(inv->x() + Inventory::items[0]->x(), inv->y() + Inventory::items[0]->y());
        overlay->setText(IntroScreen::kUseScrewdriver);
        overlay->takePointer(false);
    });
    onPress(*door_, [this](rt::Event&) { roomReady(); });

    door_->setVisible(false);
    background_->gotoAndStop(1);
    setAlpha(0);
    showMe();
    // The overlay and the game are looked up again when the timer fires, since either may have
    // gone during the delay.
    after(kTutorialDelay, [] {
        auto* overlay = intro();
        if (!overlay || !Game::_instance) return;
        overlay->startTutorial();
        Game::_instance->addChild(overlay->self());
    });
}

bool Room1::acceptsPress(const rt::DisplayObject& pressed) const {
    IntroScreen* overlay = intro();
    // Without an overlay the count is taken as 5, which matches neither test below, so every press
    // is accepted.
    int done = overlay ? overlay->actionsDone : 5;
    if (done == 0) return pressed.name() == "closeup_btn_5";
    if (done == 3) return pressed.name() == "closeup_btn_2";
    return true;
}

void Room1::goBack() {
    IntroScreen* overlay = intro();
    if (overlay) {
        // Back is refused while the narrator still waits for something inside the closeup, and at
        // 3, when the panel is the next step.
        if (overlay->actionsDone == 1 || overlay->tutorialStage == 2) return;
        if (overlay->actionsDone == 3) return;
    }
    Room::goBack();
    // Checked on each Back that gets this far, so the door appears on the first one after the
    // panel is done; later ones set the same state again.
    if (closeup<CloseupRoom1_2>(2).done) {
        door_->setVisible(true);
        background_->gotoAndStop(2);
    }
    // This comes after the base Back. Once the count is 3, the test at the top refuses further
    // Backs until it moves on.
    if (overlay && overlay->actionsDone == 2) {
        overlay->actionsDone = 3;
        overlay->onClick2();
    }
}

}  // namespace museum
