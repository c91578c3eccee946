/*
 * Holds a tile that a click lifts off a note and a relic, in this view and in the room alike. No
 * item is asked for, so the first click is enough.
 */
#include "museum/rooms/room11/CloseupRoom11_4.h"

#include "museum/rooms/Room11.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room11::CloseupRoom11_4", CloseupRoom11_4)

CloseupRoom11_4::CloseupRoom11_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom11_4") {
    auto* tile = object("tile_btn");
    auto* hole = picture("tile_removed");
    auto* note = picture("note");
    auto* relic = object("relic");
    for (auto* o : {hole, note, relic}) o->setVisible(false);

    // The tile is only loose: it lifts by hand, whatever is held.
    onClick(*tile, [this, tile, hole, note, relic](rt::Event&) {
        play("SFXRoom16Statue");
        auto& r = room<Room11>();
        for (auto* o : {r.note, r.relic4, r.tileRemoved}) o->setVisible(true);
        for (auto* o : {hole, note, relic}) o->setVisible(true);
        takeAway(*tile);
    });
    // Lifting the tile showed a relic4 in the room too, so the pick-up names that one as well.
    onClick(*relic, [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemRelic4", {}, {room<Room11>().relic4}); });
}

}  // namespace museum
