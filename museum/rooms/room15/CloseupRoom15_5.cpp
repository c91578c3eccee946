/*
 * Switches the pictures of a weight, its tile and an anvil. Clicks hand the anvil, the chain and
 * the water to shared code, while weightRaised() and restOnAnvil(), which no handler here calls,
 * change how the weight is shown. wTile doubles as the state: while it shows, the anvil cannot be
 * placed.
 */
#include "museum/rooms/room15/CloseupRoom15_5.h"

#include "museum/rooms/Room15.h"
#include "museum/rooms/room15/CloseupRoom15_3.h"
#include "museum/rooms/room15/Water.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room15::CloseupRoom15_5", CloseupRoom15_5)

CloseupRoom15_5::CloseupRoom15_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom15_5") {
    anvil = object("anvil");
    chain = object("chain");
    waterBtn = object("waterBtn");
    anvilBtn = object("anvilBtn");
    anvilPlaced = picture("anvilPlaced");
    wTile = picture("wTile");
    tileReleased = picture("tileReleased");
    wTileComplete = picture("wTileComplete");
    weightHanging = picture("weightHanging");
    for (auto* o : {wTileComplete, tileReleased, anvilPlaced, weightHanging}) o->setVisible(false);

    onClick(*anvil, [this](rt::Event&) {
        auto& r = room<Room15>();
        pickUp(*anvil, "ItemAnvil", {}, {r.closeup<CloseupRoom15_3>(3).anvil, r.anvil});
    });
    onClick(*chain, [this](rt::Event&) {
        auto& r = room<Room15>();
        pickUp(*chain, "ItemChain", {}, {r.closeup<CloseupRoom15_3>(3).chain, r.chain});
    });
    onClick(*waterBtn, [this](rt::Event&) { fillBucket(baseRoom(), *waterBtn); });
    onClick(*anvilBtn, [this](rt::Event&) {
        // The visibility test comes first so that a refused click never reaches use(), which could
        // consume the anvil.
        if (wTile->visible() || !use("ItemAnvil", Use::Consume)) return;  // the weight still rests on the tile
        anvilPlaced->setVisible(true);
        room<Room15>().anvilPlaced->setVisible(true);
        anvilBtn->setVisible(false);
        play("SFXRoom16Statue");
    });
}

void CloseupRoom15_5::weightRaised(bool up) {
    wTileComplete->setVisible(false);
    wTile->setVisible(!up);
    tileReleased->setVisible(up);
    weightHanging->setVisible(up);
}

// Leaves tileReleased as weightRaised(true) set it, so the raise has to come first.
void CloseupRoom15_5::restOnAnvil() {
    weightHanging->setVisible(false);
    wTileComplete->setVisible(true);
}

}  // namespace museum
