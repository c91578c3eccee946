#include "museum/rooms/Room2.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room2/CloseupRoom2_4.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

Room2* Room2::_instance = nullptr;

RT_REGISTER_CLASS("museum.rooms.Room2", Room2)

Room2::Room2(rt::Runtime& runtime) : Room(runtime) {
    _instance = this;
    roomId = 2;
    numCloseups = 4;
    rt_.art->populate(*this, "Room2");
    clickables = {part(*this, "closeup_btn_1"), part(*this, "closeup_btn_2"), part(*this, "closeup_btn_3"),
                  part(*this, "closeup_btn_4"), part(*this, "handle"),        part(*this, "opendoor")};
    init();
}

Room2::~Room2() {
    if (_instance == this) _instance = nullptr;
}

void Room2::init() {
    Room::init();
    extinguisherdoor = part(*this, "extinguisherdoor");
    extinguisher = part(*this, "extinguisher");
    vase = part(*this, "vase");
    vasebroken = part(*this, "vasebroken");
    opendoor_ = part(*this, "opendoor");
    background_ = part<rt::Clip>(*this, "background");
    vasebroken->setVisible(false);
    opendoor_->setVisible(false);
    background_->gotoAndStop(1);
    setAlpha(0);
    showMe();
}

void Room2::itemClicked(rt::Event& e) {
    if (roomState == "over") return;
    Room::itemClicked(e);
    const std::string& name = e.target ? e.target->name() : std::string();
    if (name == "handle") {
        rt::DisplayObject* obj = e.target;
        pickUp(*obj, "ItemHandle", static_cast<int>(obj->x()), static_cast<int>(obj->y()));
    } else if (name == "opendoor") {
        roomReady();
    }
}

void Room2::goBack() {
    Room::goBack();
    auto* box = closeups.size() >= 4 ? dynamic_cast<CloseupRoom2_4*>(closeups[3].get()) : nullptr;
    if (box && box->done) {
        opendoor_->setVisible(true);
        background_->gotoAndStop(2);
    }
}

}  // namespace museum
