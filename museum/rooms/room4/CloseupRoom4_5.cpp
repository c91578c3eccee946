/*
 * Runs a pin lock: selecting the lockpick and clicking the lock swaps it for a menu of four pins,
 * and each press moves one pin and then compares all four with kCode. The pins' y positions are
 * themselves the puzzle state, so moving one in code changes the answer. Opening sets done, shows
 * the key and the room's open chest, and removes the lockpick.
 */
#include "museum/rooms/room4/CloseupRoom4_5.h"

#include <cmath>

#include "museum/SceneParts.h"
#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_5", CloseupRoom4_5)

namespace {
constexpr const char* kLockpick = "ItemLockpick2";

// Heights are doubles read back from the display object, so they are compared with a small
// tolerance instead of exactly.
bool at(const rt::DisplayObject& pin, double y) { return std::abs(pin.y() - y) < 1e-6; }
}  // namespace

CloseupRoom4_5::CloseupRoom4_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_5") {
    lock_ = object("lock_btn");
    menu_ = part<rt::Container>(*this, "lockpick_menu");
    chestOpen_ = object("chest_open");
    keyImg_ = object("keyimg");
    keyBtn_ = object("key_btn");
    menu_->setVisible(false);
    chestOpen_->setVisible(false);
    keyImg_->setVisible(false);
    keyBtn_->setVisible(false);

    // The lockpick is held in the lock while the pins are set; it is used up when the chest opens.
    onClick(*lock_, [this](rt::Event&) {
        // This only asks whether the lockpick is selected and does not consume it; any other
        // selection shakes the lock and leaves the menu closed.
        if (!selected(kLockpick)) return wiggle(*lock_);
        lock_->setVisible(false);
        menu_->setVisible(true);
    });
    for (int i = 0; i < 4; ++i) {
        rt::DisplayObject* pin = part(*menu_, "p" + std::to_string(i + 1));
        pins_[i] = pin;
        onClick(*pin, [this, pin](rt::Event&) { pressPin(*pin); });
    }
    onClick(*keyBtn_, [this](rt::Event&) { pickUpNear(*keyBtn_, Room4::kKey, *keyImg_, {}, {keyImg_}); });
}

void CloseupRoom4_5::pressPin(rt::DisplayObject& pin) {
    if (done) return;
    play("SFXRoom4Lockpick", 2);
    // The else branches keep a press to one step: a pin at -40 goes to 0 and stops there, where
    // separate ifs would carry it on to 40 and back.
    if (at(pin, kUp))
        pin.setY(kMiddle);
    else if (at(pin, kMiddle))
        pin.setY(kDown);
    else if (at(pin, kDown))
        pin.setY(kUp);
    // All four pins are read after each press, so the order of setting them is free. Heights of
    // -40, 0, 40 and -40 open the chest.
    for (int i = 0; i < 4; ++i)
        if (!at(*pins_[i], kCode[i])) return;
    opened();
}

void CloseupRoom4_5::opened() {
    done = true;
    menu_->setVisible(false);
    chestOpen_->setVisible(true);
    keyBtn_->setVisible(true);
    keyImg_->setVisible(true);
    room<Room4>().chestOpen->setVisible(true);
    // Removed here and not on the first click, so the lockpick stays in the inventory while the
    // pins are unsolved.
    removeItem(kLockpick);
    play("SFXRoom2OpenCase");
}

}  // namespace museum
