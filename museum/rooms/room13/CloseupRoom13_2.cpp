/*
 * Opens the drawer once and for good: using up the pry bar shows the open drawer, its two contents
 * and the room's own drawer together. The key and the blueprint are then picked up in either
 * order.
 */
#include "museum/rooms/room13/CloseupRoom13_2.h"

#include "museum/rooms/Room13.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room13::CloseupRoom13_2", CloseupRoom13_2)

CloseupRoom13_2::CloseupRoom13_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom13_2") {
    auto* drawerBtn = object("drawerBtn");
    auto* open = picture("open");
    auto* key = object("key");
    auto* blueprint = object("blueprint");
    for (auto* o : {key, open, blueprint}) o->setVisible(false);

    onClick(*drawerBtn, [this, drawerBtn, open, key, blueprint](rt::Event&) {
        // The visible open picture doubles as the record that the drawer is open.
        if (open->visible()) return;
        if (!use("ItemPrybarRoom13", Use::Consume, "SFXRoom13Drawer")) {
            wiggle(*drawerBtn);  // stuck fast: the lock holds
            return;
        }
        drawerBtn->setMouseEnabled(false);
        for (auto* o : {key, open, blueprint, room<Room13>().drawer}) o->setVisible(true);
    });
    onClick(*key, [this, key](rt::Event&) { pickUp(*key, "ItemKeyRoom13"); });
    onClick(*blueprint, [this, blueprint](rt::Event&) { pickUp(*blueprint, "ItemBlueprintLever"); });
}

}  // namespace museum
