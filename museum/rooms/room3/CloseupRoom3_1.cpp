/*
 * Handles a box with a two-digit lock: a click on the closed box opens the code panel, each click
 * on a digit raises it, and the right pair swaps closed art for open art here and in the room.
 * boxopen_'s visibility is the state, deciding whether a click on the box shows the panel or picks
 * up the key.
 */
#include "museum/rooms/room3/CloseupRoom3_1.h"

#include <cstdlib>

#include "museum/SceneParts.h"
#include "museum/rooms/Room3.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room3::CloseupRoom3_1", CloseupRoom3_1)

CloseupRoom3_1::CloseupRoom3_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom3_1") {
    boxBtn_ = object("box_btn");
    boxopen_ = object("boxopen");
    keyimg_ = object("keyimg");
    digits_ = Room::picture(*part<rt::Container>(*this, "box_btn"), "box_digits");  // over the closed box's "? ?"
    codeMenu_ = part<rt::Container>(*this, "codeMenu");
    left_ = part<rt::TextField>(*codeMenu_, "left");
    right_ = part<rt::TextField>(*codeMenu_, "right");
    boxopen_->setVisible(false);
    keyimg_->setVisible(false);
    codeMenu_->setVisible(false);

    onClick(*boxBtn_, [this](rt::Event&) { clickBox(); });
    for (rt::TextField* f : {left_, right_}) onClick(*f, [this, f](rt::Event&) { clickDigit(*f); });
}

void CloseupRoom3_1::clickBox() {
    if (!boxopen_->visible()) {
        codeMenu_->setVisible(true);
        return;
    }
    pickUpNear(*boxBtn_, "ItemKey", *keyimg_, {}, {keyimg_});
}

void CloseupRoom3_1::clickDigit(rt::TextField& field) {
    // atoi gives 0 for text that is not a number, so such a field goes to 1 on its first click. A
    // 9 becomes 10 and wraps to 1, so a click never sets 0.
    int next = std::atoi(field.text().c_str()) + 1;
    field.setText(next >= 10 ? "1" : std::to_string(next));
    play("SFXRoom3BoxClick");
    if (left_->text() != kLeft || right_->text() != kRight) return;
    // Hiding the panel also ends the digit clicks, and clickBox() will not show it again once
    // boxopen_ is visible, so no separate solved flag is needed.
    codeMenu_->setVisible(false);
    boxopen_->setVisible(true);
    keyimg_->setVisible(true);
    digits_->setVisible(true);
    auto& room = this->room<Room3>();
    room.box_closed->setVisible(false);
    room.boxOpen->setVisible(true);
    play("SFXRoom4Lockpick");
}

}  // namespace museum
