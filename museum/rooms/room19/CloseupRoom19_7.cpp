#include "museum/rooms/room19/CloseupRoom19_7.h"

#include "museum/rooms/Room19.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room19::CloseupRoom19_7", CloseupRoom19_7)

CloseupRoom19_7::CloseupRoom19_7(rt::Runtime& runtime)
    : Closeup(runtime, "CloseupRoom19_7"), runes_(baseRoom(), GlowTargets::Timing{1, 0, 0.5}), order_({2, 9, 1, 10, 6}) {
    brickOpen = picture("brick_open");
    key = object("key");
    for (auto* o : {brickOpen, key}) o->setVisible(false);
    // The glowing runes lie over their carvings; "s3" is rune 3.
    for (int n = 1; n <= kRunes; ++n) runes_.add(*object("s" + std::to_string(n)), [this](int r) { press(r); });
    onClick(*key, [this](rt::Event&) { pickUp(*key, "ItemKeyRoom19"); });
}

void CloseupRoom19_7::press(int n) {
    play("SFXRoom10Runes");
    runes_.glow(n);
    // Rune 2 always begins the order afresh; any other wrong rune spoils it.
    if (order_.push(n) != Sequence<int>::Step::Done) return;
    runes_.setEnabled(false);
    after(2, [this] {
        brickOpen->setVisible(true);
        room<Room19>().wallBrickOpen->setVisible(true);
        key->setVisible(true);
        play("SFXRoom16Statue");
    });
}

}  // namespace museum
