/*
 * Opens a drawer to reveal a cable, and cuts two cloth panels with ItemVent, the second of which,
 * t2, uncovers the handle. An alpha of 0 means a panel is uncut. Both cuts go through tear(),
 * which also marks them in the room.
 */
#include "museum/rooms/room19/CloseupRoom19_2.h"

#include "museum/rooms/Room19.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room19::CloseupRoom19_2", CloseupRoom19_2)

CloseupRoom19_2::CloseupRoom19_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom19_2") {
    drawerBtn = object("drawerBtn");
    open = picture("open");
    cable = object("cable");
    t1 = object("t1");
    t2 = object("t2");
    handle = object("handle");
    for (auto* o : {open, cable, handle}) o->setVisible(false);
    for (auto* o : {t1, t2}) o->setAlpha(0);

    onClick(*drawerBtn, [this](rt::Event&) {
        play("SFXRoom6Open");
        room<Room19>().drawer->setVisible(true);
        open->setVisible(true);
        cable->setVisible(true);
        drawerBtn->setVisible(false);
    });
    onClick(*cable, [this](rt::Event&) { pickUpAt(*cable, "ItemCable", Room19::middleOf(*cable)); });
    onClick(*t1, [this](rt::Event&) { tear(*t1, *t2); });
    onClick(*t2, [this](rt::Event&) {
        // tear() makes the same test but reports nothing back, so it is repeated here; otherwise a
        // click without ItemVent, or on a panel already cut, would show the handle.
        if (t2->alpha() != 0 || !selected("ItemVent")) return;
        tear(*t2, *t1);
        handle->setVisible(true);
    });
    onClick(*handle, [this](rt::Event&) { pickUpAt(*handle, "ItemCashierHandle", Room19::middleOf(*handle)); });
}

// ItemVent only has to be selected and survives the first cut. The panels may be cut in either
// order, as the item goes when the other one is already at alpha 1.
void CloseupRoom19_2::tear(rt::DisplayObject& cloth, rt::DisplayObject& other) {
    if (cloth.alpha() != 0 || !selected("ItemVent")) return;
    play("SFXRoom19RadioTear");
    cloth.setAlpha(1);
    auto& r = room<Room19>();
    (&cloth == t1 ? r.radioTear1 : r.radioTear2)->setVisible(true);
    // The cover's edge is blunt after the second cut.
    if (other.alpha() == 1) removeItem("ItemVent");
}

}  // namespace museum
