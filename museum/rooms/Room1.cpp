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
#include "runtime/time/Clock.h"

namespace museum {

Room1* Room1::_instance = nullptr;

RT_REGISTER_CLASS("museum.rooms.Room1", Room1)

IntroScreen* Room1::intro() { return Game::_instance ? Game::_instance->intro.get() : nullptr; }

Room1::Room1(rt::Runtime& runtime) : Room(runtime) {
    _instance = this;
    roomId = 1;
    numCloseups = 5;
    rt_.art->populate(*this, "Room1");
    clickables = {part(*this, "note2"),         part(*this, "closeup_btn_1"), part(*this, "closeup_btn_2"),
                  part(*this, "closeup_btn_3"), part(*this, "closeup_btn_4"), part(*this, "closeup_btn_5"),
                  part(*this, "door")};
    init();
}

Room1::~Room1() {
    if (_instance == this) _instance = nullptr;
}

void Room1::init() {
    Room::init();
    note3 = part(*this, "note3");
    note4 = part(*this, "note4");
    pliers = part(*this, "pliers");
    door_ = part(*this, "door");
    background_ = part<rt::Clip>(*this, "background");
    door_->setVisible(false);
    background_->gotoAndStop(1);
    setAlpha(0);
    showMe();
    rt_.clock->delayedCall(0.2, [] {
        auto* overlay = intro();
        if (!overlay || !Game::_instance) return;
        overlay->startTutorial();
        Game::_instance->addChild(overlay->self());
    }, scope_.guard());
}

void Room1::itemClicked(rt::Event& e) {
    if (roomState == "over") return;
    IntroScreen* overlay = intro();
    int done = overlay ? overlay->actionsDone : 5;
    const std::string& handler = e.currentTarget ? e.currentTarget->name() : std::string();
    if (done == 0 && handler != "closeup_btn_5") return;
    if (done == 3 && handler != "closeup_btn_2") return;
    Room::itemClicked(e);
    const std::string& name = e.target ? e.target->name() : std::string();
    if (name == "closeup_btn_5") {
        if (overlay) {
            overlay->selector()->setVisible(false);
            overlay->actionsDone++;
            overlay->onClick2();
        }
    } else if (name == "closeup_btn_2") {
        if (overlay) {
            auto* inv = Inventory::_instance;
            if (inv && Inventory::items[0])
                overlay->selector()->setPosition(inv->x() + Inventory::items[0]->x(), inv->y() + Inventory::items[0]->y());
            overlay->setText(IntroScreen::kUseScrewdriver);
            overlay->takePointer(false);
        }
    } else if (name == "note2" || name == "note1") {
        rt::DisplayObject* obj = e.target;
        pickUp(*obj, name == "note2" ? "ItemNote2" : "ItemNote1", static_cast<int>(obj->x()), static_cast<int>(obj->y()));
    } else if (name == "door" && roomState == "play") {
        roomReady();
    }
}

void Room1::goBack() {
    IntroScreen* overlay = intro();
    if (overlay) {
        if (overlay->actionsDone == 1 || overlay->tutorialStage == 2) return;
        if (overlay->actionsDone == 3) return;
    }
    Room::goBack();
    auto* panel = closeups.size() >= 2 ? dynamic_cast<CloseupRoom1_2*>(closeups[1].get()) : nullptr;
    if (panel && panel->done) {
        door_->setVisible(true);
        background_->gotoAndStop(2);
    }
    if (overlay && overlay->actionsDone == 2) {
        overlay->actionsDone = 3;
        overlay->onClick2();
    }
}

}  // namespace museum
