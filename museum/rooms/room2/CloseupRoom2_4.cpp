#include "museum/rooms/room2/CloseupRoom2_4.h"

#include "museum/FXSounds.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room2.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room2::CloseupRoom2_4", CloseupRoom2_4)

CloseupRoom2_4::CloseupRoom2_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom2_4") {
    for (int i = 0; i < kSwitches; ++i) {
        rt::Clip* sw = part<rt::Clip>(*this, "switch" + std::to_string(i + 1));
        switches_[i] = sw;
        sw->gotoAndStop(kStart[i]);
        subs_ += sw->on(rt::EventType::Press, [this, sw](rt::Event&) { pressSwitch(*sw); });
    }
    lid_ = object("lid");
    // The lockpick opens the lock and stays in the inventory.
    onPress("lid", [this](rt::Event&) {
        if (Inventory::getSelectedType() != "ItemLockpick") return;
        lid_->setMouseEnabled(false);
        lid_->setVisible(false);
        FXSounds::doPlay("SFXRoom2Lock");
    });
}

CloseupRoom2_4::~CloseupRoom2_4() {
    if (closeInt_) rt_.clock->clear(closeInt_);
}

void CloseupRoom2_4::pressSwitch(rt::Clip& sw) {
    if (done) return;
    FXSounds::doPlay("Toggle");
    sw.gotoAndStop(sw.currentFrame() % kFrames + 1);
    for (int i = 0; i < kSwitches; ++i)
        if (switches_[i]->currentFrame() != kCode[i]) return;
    solved();
}

void CloseupRoom2_4::solved() {
    done = true;
    closeInt_ = rt_.clock->setInterval(kCloseMs, [this] {
        FXSounds::doPlay("OpenDoor");
        rt_.clock->clear(closeInt_);
        closeInt_ = 0;
        if (Room2::_instance) Room2::_instance->goBack();
    }, scope_.guard());
}

}  // namespace museum
