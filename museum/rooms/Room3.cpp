#include "museum/rooms/Room3.h"

#include "museum/FXSounds.h"
#include "museum/SceneParts.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

Room3* Room3::_instance = nullptr;

RT_REGISTER_CLASS("museum.rooms.Room3", Room3)

Room3::Room3(rt::Runtime& runtime) : Room(runtime) {
    _instance = this;
    roomId = 3;
    numCloseups = 3;
    rt_.art->populate(*this, "Room3");
    clickables = {part(*this, "closeup_btn_1"), part(*this, "closeup_btn_2"), part(*this, "closeup_btn_3"),
                  part(*this, "cabinet_btn"),   part(*this, "door"),          part(*this, "exit_btn")};
    init();
}

Room3::~Room3() {
    if (_instance == this) _instance = nullptr;
}

void Room3::init() {
    Room::init();
    box_closed = part(*this, "box_closed");
    lasers = part(*this, "lasers");
    screw = part(*this, "screw");
    cabinet_ = part(*this, "cabinet");
    cabinetBtn_ = part(*this, "cabinet_btn");
    noteimg_ = part(*this, "noteimg");
    door_ = part(*this, "door");
    setAlpha(0);
    showMe();
}

void Room3::itemClicked(rt::Event& e) {
    if (roomState == "over") return;
    Room::itemClicked(e);
    const std::string& name = e.target ? e.target->name() : std::string();
    if (name == "cabinet_btn") pressCabinet();
    else if (name == "door") pressDoor();
    else if (name == "exit_btn") roomReady();
}

void Room3::pressCabinet() {
    if (cabinet_->visible()) {
        if (Inventory::getSelectedType() != "ItemKey") return;  // locked
        cabinet_->setVisible(false);
        Inventory::_instance->removeItemOfType("ItemKey");
        FXSounds::doPlay("SFXRoom3Safe");
        return;
    }
    pickUp(*cabinetBtn_, "ItemNote", static_cast<int>(noteimg_->x()), static_cast<int>(noteimg_->y()), {noteimg_});
}

void Room3::pressDoor() {
    if (Inventory::getSelectedType() != "ItemScrew") return;
    door_->setVisible(false);
    Inventory::_instance->removeItemOfType("ItemScrew");
    FXSounds::doPlay("SFXRoom3Vent");
}

}  // namespace museum
