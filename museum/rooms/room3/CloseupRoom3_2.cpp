#include "museum/rooms/room3/CloseupRoom3_2.h"

#include "museum/FXSounds.h"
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
    for (int k = 1; k <= 10; ++k) {
        std::string name = "b" + std::to_string(k);
        keys_.push_back(object(name));
        onClick(name, [this, name](rt::Event&) { pressKey(name); });
    }
    keys_.push_back(object("del"));
    onClick("del", [this](rt::Event&) { pressDelete(); });
}

void CloseupRoom3_2::pressKey(const std::string& name) {
    if (done) return;
    FXSounds::doPlay("SFXRoom3Button");
    std::string digit(1, name.back());  // b1..b9 give 1..9, b10 gives 0
    std::string entry = codeText_->text() + digit;
    if (entry.size() > kMaxDigits) entry = digit;  // a fifth digit starts a new entry
    codeText_->setText(entry);
    if (entry == kCode) accept();
    codeText2_->setText(entry);
}

void CloseupRoom3_2::pressDelete() {
    if (done) return;
    std::string entry = codeText2_->text();
    if (!entry.empty()) entry.pop_back();
    codeText2_->setText(entry);
    codeText_->setText(entry);
}

void CloseupRoom3_2::accept() {
    done = true;
    for (auto* k : keys_) k->setMouseEnabled(false);
    if (Room3::_instance && Room3::_instance->lasers) Room3::_instance->lasers->setVisible(false);
    FXSounds::doPlay("SFXRoom3Lasers");
    codeTextGreen_->setText(kCode);
    codeTextGreen_->setVisible(true);
    codeText_->setVisible(false);
}

}  // namespace museum
