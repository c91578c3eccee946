#include "museum/rooms/room1/CloseupRoom1_2.h"

#include "museum/FXSounds.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room1.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_2", CloseupRoom1_2)

CloseupRoom1_2::CloseupRoom1_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_2") {
    for (int i = 0; i < 4; ++i) {
        switches_[i] = part<rt::Clip>(*this, "switch" + std::to_string(i + 1));
        switches_[i]->gotoAndStop(1);
        rt::Clip* sw = switches_[i];
        subs_ += sw->on(rt::EventType::Press, [this, sw](rt::Event&) { pressSwitch(*sw); });
    }
    wireCut_ = object("wireCut");
    wireCut_->setVisible(false);

    onPress("closed", [this](rt::Event& e) {
        if (Inventory::getSelectedType() != "ItemScrewdriver") return;
        Inventory::_instance->removeItemOfType("ItemScrewdriver");
        auto* cover = e.currentTarget;
        cover->setVisible(false);
        cover->setMouseEnabled(false);
        FXSounds::doPlay("UseScrewdriver");
        if (auto* overlay = Room1::intro()) {
            overlay->selector()->setVisible(false);
            overlay->takePointer(true);
            overlay->actionsDone++;
            overlay->onClick2();
        }
    });
    onPress("wireBtn", [this](rt::Event& e) {
        if (Inventory::getSelectedType() != "ItemPliers") return;
        wireCut_->setVisible(true);
        e.currentTarget->setMouseEnabled(false);
        e.currentTarget->setMouseChildren(false);
        FXSounds::doPlay("CutWire");
        if (dialsReady_) solved();
    });
}

CloseupRoom1_2::~CloseupRoom1_2() {
    if (closeInt_) rt_.clock->clear(closeInt_);
}

void CloseupRoom1_2::pressSwitch(rt::Clip& sw) {
    if (done) return;
    FXSounds::doPlay("Toggle");
    sw.gotoAndStop(sw.currentFrame() % 4 + 1);
    bool code = true;
    for (int i = 0; i < 4; ++i) code = code && switches_[i]->currentFrame() == kCode[i];
    dialsReady_ = code;
    if (code && wireCut_->visible()) solved();
}

void CloseupRoom1_2::solved() {
    done = true;
    closeInt_ = rt_.clock->setInterval(1000, [this] {
        FXSounds::doPlay("OpenDoor");
        rt_.clock->clear(closeInt_);
        closeInt_ = 0;
        if (Room1::_instance) Room1::_instance->goBack();
    }, scope_.guard());
}

}  // namespace museum
