/*
 * Feeds keypad presses into a CodeEntry, which holds the digits and reports when the code is
 * complete, and copies its text to two display fields after each change. Acceptance sets done,
 * which stops further input, and turns the room's lasers off.
 */
#include "museum/rooms/room3/CloseupRoom3_2.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room3.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room3::CloseupRoom3_2", CloseupRoom3_2)

CloseupRoom3_2::CloseupRoom3_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom3_2") {
    codeText_ = part<rt::TextField>(*this, "codeText");
    codeText2_ = part<rt::TextField>(*this, "codeText2");
    codeTextGreen_ = part<rt::TextField>(*this, "codeTextGreen");
    codeTextGreen_->setVisible(false);
    ok_ = picture("keypad_ok");
    // The entry starts from the text already in the art, so the first press or delete works on
    // what the display shows.
    entry_.set(codeText_->text());
    keys_ = bindKeypad([this](char digit) { pressKey(digit); }, [this] { pressDelete(); });
}

void CloseupRoom3_2::show() {
    codeText_->setText(entry_.text());
    codeText2_->setText(entry_.text());
}

void CloseupRoom3_2::pressKey(char digit) {
    if (done) return;
    play("SFXRoom3Button");
    bool open = entry_.add(digit);
    // The last digit is shown before accept() replaces the display with the green text.
    show();
    if (open) accept();
}

void CloseupRoom3_2::pressDelete() {
    if (done) return;
    entry_.removeLast();
    show();
}

void CloseupRoom3_2::accept() {
    done = true;
    for (auto* k : keys_) k->setMouseEnabled(false);
    room<Room3>().lasers->setVisible(false);
    play("SFXRoom3Lasers");
    codeTextGreen_->setText(kCode);
    codeTextGreen_->setVisible(true);
    // The green field takes the place of codeText_, so the two are not drawn together.
    codeText_->setVisible(false);
    ok_->setVisible(true);
}

}  // namespace museum
