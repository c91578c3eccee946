/*
 * Takes a card and then a code. The visible card picture doubles as the record that the card is
 * in, and pressKey tests it along with the room's power. Digits collect in entry_, whose text is
 * copied to two fields; when add reports a match, accept opens the bars and sets done, after which
 * neither digits nor delete have any effect.
 */
#include "museum/rooms/room9/CloseupRoom9_5.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room9.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room9::CloseupRoom9_5", CloseupRoom9_5)

CloseupRoom9_5::CloseupRoom9_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom9_5") {
    cardBtn_ = object("card_btn");
    card_ = picture("card");
    power_ = picture("power_lamp");
    ok_ = picture("keypad_ok");
    codeText_ = part<rt::TextField>(*this, "codeText");
    codeText2_ = part<rt::TextField>(*this, "codeText2");
    codeText3_ = part<rt::TextField>(*this, "codeText3");
    card_->setVisible(false);
    power_->setVisible(false);
    ok_->setVisible(false);
    codeText3_->setVisible(false);
    // The entry starts from the text the art gives codeText, and the second field is then matched
    // to it.
    entry_.set(codeText_->text());
    codeText2_->setText(entry_.text());

    onClick(*cardBtn_, [this](rt::Event&) {
        if (!use("ItemCardRoom9", Use::Consume, "SFXRoom3Button")) return;
        cardBtn_->setMouseEnabled(false);
        card_->setVisible(true);
        room<Room9>().keypadCard->setVisible(true);
    });
    keys_ = bindKeypad([this](char digit) { pressKey(digit); }, [this] { pressDelete(); });
}

// Changes the lamp alone; pressKey asks the room itself about power.
void CloseupRoom9_5::showPower(bool on) { power_->setVisible(on); }

void CloseupRoom9_5::pressKey(char digit) {
    if (done || !card_->visible() || !room<Room9>().powered()) return;
    play("SFXRoom9Button");
    bool open = entry_.add(digit);
    codeText_->setText(entry_.text());
    if (open) accept();
    codeText2_->setText(codeText_->text());
}

void CloseupRoom9_5::pressDelete() {
    // Delete needs neither card nor power, only an unsolved keypad.
    if (done) return;
    entry_.removeLast();
    codeText2_->setText(entry_.text());
    codeText_->setText(codeText2_->text());
    play("SFXRoom9Button");
}

void CloseupRoom9_5::accept() {
    done = true;
    play("SFXRoom9Bars");
    for (auto* k : keys_) k->setMouseEnabled(false);
    auto& room = this->room<Room9>();
    room.bars->setVisible(false);
    room.keypadOk->setVisible(true);
    // The solved code gets a field of its own, shown in place of codeText.
    codeText3_->setText(kCode);
    codeText3_->setVisible(true);
    codeText_->setVisible(false);
    ok_->setVisible(true);
}

}  // namespace museum
