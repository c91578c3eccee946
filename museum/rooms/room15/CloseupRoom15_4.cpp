/*
 * Takes the crack through its steps by visibility alone: sword is pushed in, swordIn replaces it
 * once hammered, and the chain hangs on that. hangChain() and takeChain() pass the outcome to the
 * room and to CloseupRoom15_5, which shows the weight as well. Whether the anvil has been placed
 * decides if the gate stays open once the chain is taken.
 */
#include "museum/rooms/room15/CloseupRoom15_4.h"

#include "museum/rooms/Room15.h"
#include "museum/rooms/room15/CloseupRoom15_5.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room15::CloseupRoom15_4", CloseupRoom15_4)

CloseupRoom15_4::CloseupRoom15_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom15_4") {
    crack = object("crack");
    sword = object("sword");
    swordIn = object("swordIn");
    chain = object("chain");
    for (auto* o : {sword, swordIn, chain}) o->setVisible(false);

    onClick(*crack, [this](rt::Event&) {
        // Either object showing means the crack is already filled, so no sword is asked for.
        if (sword->visible() || swordIn->visible()) return;
        if (!use("ItemSword", Use::Consume, "SFXRoom15Sword")) return;
        Room15::bringBack(*sword);
    });
    onClick(*sword, [this](rt::Event&) {
        if (!use("ItemHammerRoom15", Use::Consume, "SFXRoom15Sword")) return;
        // With sword hidden, onBack() no longer gives it back: hammered in, it stays.
        sword->setVisible(false);
        swordIn->setVisible(true);
        room<Room15>().swordWall->setVisible(true);
    });
    onClick(*swordIn, [this](rt::Event&) { hangChain(); });
    onClick(*chain, [this](rt::Event&) { takeChain(); });
}

void CloseupRoom15_4::hangChain() {
    if (chain->visible() || !use("ItemChain", Use::Consume, "SFXRoom15Chain")) return;
    Room15::bringBack(*chain);
    auto& r = room<Room15>();
    for (auto* o : {r.tileReleased, r.weightUp, r.chainPlaced}) o->setVisible(true);
    for (auto* o : {r.wTile, r.gate}) o->setVisible(false);
    r.closeup<CloseupRoom15_5>(5).weightRaised(true);
}

void CloseupRoom15_4::takeChain() {
    if (!pickUp(*chain, "ItemChain")) return;  // every slot taken: the chain stays on the sword
    play("SFXRoom15Chain");
    auto& r = room<Room15>();
    r.chainPlaced->setVisible(false);
    auto& corner = r.closeup<CloseupRoom15_5>(5);
    if (r.anvilPlaced->visible()) {
        // The weight settles on the anvil: the gate stays open and the crack is done.
        for (auto* o : {crack, sword, swordIn, chain}) o->setMouseEnabled(false);
        r.weightUp->setPosition(Room15::kRestX, Room15::kRestY);
        r.weightUp->setVisible(true);
        corner.restOnAnvil();
    } else {
        // Nothing holds the weight: it drops back onto its tile and the gate shuts.
        for (auto* o : {r.wTile, r.gate}) o->setVisible(true);
        // With chainPlaced hidden above, this reverses each switch hangChain() made in the room,
        // so the chain can be hung again.
        for (auto* o : {r.tileReleased, r.weightUp}) o->setVisible(false);
        corner.weightRaised(false);
    }
}

// Only a sword not yet hammered in comes back on leaving. If the pickup fails, no sound is played.
void CloseupRoom15_4::onBack() {
    if (!sword->visible()) return;
    if (pickUp(*sword, "ItemSword")) play("SFXRoom15RemoveSword");
}

}  // namespace museum
