/*
 * Runs a lock of two halves behind a cover: four switches and a wire. A switch press and the cut
 * of the wire each check the other half, so whichever comes last calls solved(), which sets done
 * and closes the view after a delay.
 */
#include "museum/rooms/room1/CloseupRoom1_2.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room1.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_2", CloseupRoom1_2)

CloseupRoom1_2::CloseupRoom1_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_2") {
    for (int i = 0; i < 4; ++i) {
        // The names count from 1 and the code from 0: switch1 must show kCode[0], which is 2.
        rt::Clip* sw = part<rt::Clip>(*this, "switch" + std::to_string(i + 1));
        switches_.add(*sw, 1, kCode[i]);
        onPress(*sw, [this, sw](rt::Event&) { pressSwitch(*sw); });
    }
    wireCut_ = object("wireCut");
    wireCut_->setVisible(false);
    safe_ = picture("panel_safe");

    onPress("closed", [this](rt::Event& e) {
        if (!use("ItemScrewdriver", Use::Consume, "UseScrewdriver")) return wiggle(*e.currentTarget);
        takeAway(*e.currentTarget);
        room<Room1>().panelOpen->setVisible(true);
        if (auto* overlay = Room1::intro()) {
            overlay->selector()->setVisible(false);
            overlay->takePointer(true);
            overlay->actionsDone++;
            overlay->onClick2();
        }
    });
    onPress("wireBtn", [this](rt::Event& e) {
        if (!use("ItemPliers", Use::Keep)) return wiggle(*e.currentTarget);
        wireCut_->setVisible(true);
        e.currentTarget->setMouseEnabled(false);
        e.currentTarget->setMouseChildren(false);
        play("CutWire");
        // The switches may be right already, and then no further press would find it out.
        if (switches_.solved()) solved();
    });
}

void CloseupRoom1_2::pressSwitch(rt::Clip& sw) {
    // Keeps presses in the second before closing from calling solved() again.
    if (done) return;
    play("Toggle");
    // step() stands first so that the switch is stepped even while the wire is whole.
    if (switches_.step(sw) && wireCut_->visible()) solved();
}

void CloseupRoom1_2::solved() {
    done = true;
    safe_->setVisible(true);  // the lamp turns green while the panel is still seen
    after(kCloseSeconds, [this] {
        play("OpenDoor");
        close();
    });
}

}  // namespace museum
