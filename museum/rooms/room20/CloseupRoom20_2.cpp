/*
 * Leads one button through three stages: open the grille, pull out the filter, take the map. The
 * visibility of the two pictures is the stage counter, and the room's pictures follow it.
 */
#include "museum/rooms/room20/CloseupRoom20_2.h"

#include "museum/rooms/Room20.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room20::CloseupRoom20_2", CloseupRoom20_2)

CloseupRoom20_2::CloseupRoom20_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom20_2") {
    conBtn_ = object("conBtn");
    airConOpen_ = picture("airConOpen");
    airConEmpty_ = picture("airConEmpty");
    map_ = picture("map");
    for (auto* o : {airConOpen_, airConEmpty_, map_}) o->setVisible(false);
    onClick(*conBtn_, [this](rt::Event&) { clickCon(); });
}

void CloseupRoom20_2::clickCon() {
    auto& r = room<Room20>();
    // True for the first two clicks that succeed; once both pictures show, a click goes on to the
    // map.
    if (!airConOpen_->visible() || !airConEmpty_->visible()) {
        if (!use("ItemPliersRoom20", Use::Keep, "SFXRoom20AC")) return;
        // The pliers stay in hand but are put down after each pull.
        if (auto* inv = Inventory::_instance) inv->clearBGs();
        Inventory::currentItem = nullptr;
        if (!airConOpen_->visible()) {
            r.airConOpen->setVisible(true);
            airConOpen_->setVisible(true);
            return;
        }
        map_->setVisible(true);
        r.airConEmpty->setVisible(true);
        airConEmpty_->setVisible(true);
        r.condReady = true;
        // The pliers are given up only when hookReady is set as well; until then they stay in the
        // inventory for that other use.
        if (r.hookReady) removeItem("ItemPliersRoom20");
        return;
    }
    // The button stays active if the pick up fails, so the map can be tried for again.
    if (pickUpNear(*conBtn_, "ItemMapRoom20", *map_, {}, {map_})) conBtn_->setMouseEnabled(false);
}

}  // namespace museum
