/*
 * Holds a grille that one item removes, with a note and a relic hidden behind it. Opening it also
 * shows the removed grille in the room.
 */
#include "museum/rooms/room11/CloseupRoom11_3.h"

#include "museum/rooms/Room11.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room11::CloseupRoom11_3", CloseupRoom11_3)

CloseupRoom11_3::CloseupRoom11_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom11_3") {
    auto* grille = object("vent_btn");
    auto* open = picture("vent_open");
    // The note is a plain picture with no click handler here; of the things behind the grille only
    // the relic can be taken.
    auto* note = picture("note");
    auto* relic = object("relic");
    for (auto* o : {open, note, relic}) o->setVisible(false);

    onClick(*grille, [this, grille, open, note, relic](rt::Event&) {
        if (!use("ItemScrewdriverRoom11", Use::Consume, "SFXRoom9Fuse")) return wiggle(*grille);
        room<Room11>().ventRemoved->setVisible(true);
        for (auto* o : {open, note, relic}) o->setVisible(true);
        takeAway(*grille);
    });
    onClick(*relic, [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemRelic3"); });
}

}  // namespace museum
