/*
 * Runs the box as a sequence in which each click on it takes one step. pressBox reads the visible
 * pictures and codeSolved to choose that step, while pressButton handles the symbol buttons and
 * sets codeSolved. The room's lever, panel and open box are shown together with the ones here.
 */
#include "museum/rooms/room7/CloseupRoom7_3.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room7.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room7::CloseupRoom7_3", CloseupRoom7_3)

CloseupRoom7_3::CloseupRoom7_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom7_3") {
    codePanel_ = object("code_panel");
    // What the box shows fitted or opened lies over it: clicks reach the box.
    lever_ = picture("lever");
    panel_ = picture("panel");
    boxOpen_ = picture("box_open");
    key_ = picture("key");
    for (rt::DisplayObject* o : {codePanel_, panel_, key_, lever_, boxOpen_}) o->setVisible(false);

    // The cast is unchecked, so code_panel has to be a container in the art.
    auto& panel = *static_cast<rt::Container*>(codePanel_);
    for (int i = 0; i < kButtons; ++i) {
        auto* b = part<rt::Clip>(panel, "b" + std::to_string(i + 1));
        // Start 1, 2, 1, 2 against code 1, 2, 2, 1 means the first two buttons already match and
        // the last two must be changed.
        buttons_.add(*b, kStart[i], kCode[i]);
        onClick(*b, [this, b](rt::Event&) { pressButton(*b); });
    }
    onClick("box_btn", [this](rt::Event&) { pressBox(); });
}

void CloseupRoom7_3::pressButton(rt::Clip& b) {
    if (codeSolved) return;
    if (buttons_.step(b)) {
        codeSolved = true;
        // Solving only puts the panel away; the box waits for the next click on it.
        codePanel_->setVisible(false);
    }
    play("SFXRoom7Figures");
}

// The first branch that applies ends the click, so fitting the last part does not also bring up
// the code panel.
void CloseupRoom7_3::pressBox() {
    auto& room = this->room<Room7>();
    bool fitted = lever_->visible() && panel_->visible();
    if (!lever_->visible() && use("ItemLeverRoom7", Use::Consume, "SFXRoom7Handle")) {
        room.leverPlaced->setVisible(true);
        lever_->setVisible(true);
    } else if (!panel_->visible() && use("ItemPanel", Use::Consume, "SFXRoom7Numbers")) {
        room.panelPlaced->setVisible(true);
        panel_->setVisible(true);
    } else if (fitted && !boxOpen_->visible() && codeSolved) {
        room.boxOpen->setVisible(true);
        boxOpen_->setVisible(true);
        key_->setVisible(true);
        play("SFXRoom7Door");
    } else if (fitted && !boxOpen_->visible()) {
        // This comes after the codeSolved branch, so a solved box opens instead of showing its
        // buttons again.
        codePanel_->setVisible(true);
    } else if (key_->visible()) {
        // A full inventory leaves the key in the box.
        if (pickUp(*key_, "ItemKeyRoom7")) key_->setVisible(false);
    }
}

}  // namespace museum
