#include "museum/rooms/Room4.h"

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/SceneParts.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/time/Clock.h"

namespace museum {

Room4* Room4::_instance = nullptr;

RT_REGISTER_CLASS("museum.rooms.Room4", Room4)

namespace {
constexpr double kRateDelay = 0.2;
constexpr const char* kKey = "ItemKey4";
}  // namespace

IntroScreen* Room4::intro() { return Game::_instance ? Game::_instance->intro.get() : nullptr; }

Room4::Room4(rt::Runtime& runtime) : Room(runtime) {
    _instance = this;
    roomId = 4;
    numCloseups = 5;
    rt_.art->populate(*this, "Room4");
    clickables = {part(*this, "closeup_btn_1"), part(*this, "closeup_btn_2"), part(*this, "closeup_btn_3"),
                  part(*this, "closeup_btn_4"), part(*this, "closeup_btn_5"), part(*this, "door"),
                  part(*this, "exit_btn")};
    init();
}

Room4::~Room4() {
    if (_instance == this) _instance = nullptr;
}

void Room4::init() {
    Room::init();
    pin = part(*this, "pin");
    pliers = part(*this, "pliers");
    cabinNote = part(*this, "cabin_note");
    chairNote = part(*this, "chair_note");
    clock = part(*this, "clock");
    clockNote = part(*this, "clock_note");
    chestOpen = part(*this, "chest_open");
    door_ = part(*this, "door");
    clock->setVisible(false);
    clockNote->setVisible(false);
    chestOpen->setVisible(false);
    setAlpha(0);
    showMe();
    rt_.clock->delayedCall(kRateDelay, [] {
        auto* overlay = intro();
        if (!overlay || !Game::_instance) return;
        overlay->startRate();
        Game::_instance->addChild(overlay->self());
    }, scope_.guard());
}

void Room4::itemClicked(rt::Event& e) {
    if (roomState == "over") return;
    Room::itemClicked(e);
    const std::string& name = e.target ? e.target->name() : std::string();
    if (name == "door") {
        if (Inventory::getSelectedType() != kKey) return;
        FXSounds::doPlay("SFXRoom5LockerUnlock");
        door_->setVisible(false);
        door_->setMouseEnabled(false);
        if (Inventory::_instance) Inventory::_instance->removeItemOfType(kKey);
    } else if (name == "exit_btn") {
        roomReady();
    }
}

}  // namespace museum
