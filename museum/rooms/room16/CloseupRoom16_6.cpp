/*
 * Plays the door's trigger in a fixed order: the stone key swaps tA for tB, and pressing tB opens
 * the right wing and shows tC. Both steps change the room's copies together with the ones here, so
 * the two views agree.
 */
#include "museum/rooms/room16/CloseupRoom16_6.h"

#include "museum/rooms/Room16.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room16::CloseupRoom16_6", CloseupRoom16_6)

CloseupRoom16_6::CloseupRoom16_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom16_6") {
    tA = object("tA");
    tB = object("tB");
    tC = picture("tC");
    bricks = picture("bricks");
    statue = picture("statue");
    prybar = picture("prybar");
    doorLeft = picture("doorLeft");
    doorRight = picture("doorRight");
    onClick(*tA, [this](rt::Event&) {
        if (!use("ItemStoneKey", Use::Consume, "SFXRoom7Door")) return;
        auto& room = this->room<Room16>();
        room.triggerA->setVisible(false);
        takeAway(*tA);
        room.triggerB->setVisible(true);
        tB->setVisible(true);
    });
    onClick(*tB, [this](rt::Event&) {
        if (pressed_) return;
        pressed_ = true;
        auto& room = this->room<Room16>();
        play("SFXRoom16Statue");
        room.doorRight->setVisible(false);
        doorRight->setVisible(false);
        room.triggerC->setVisible(true);
        tC->setVisible(true);
        tB->setMouseEnabled(false);
        play("SFXRoom16Lever");
    });
    // tB stays hidden until the key handler shows it, which keeps the steps in order.
    for (auto* o : {tB, tC, statue}) o->setVisible(false);
}

}  // namespace museum
