/*
 * Holds a box that one item opens and two things to take out of it. The contents start hidden and
 * so take no clicks until the box is open.
 */
#include "museum/rooms/room11/CloseupRoom11_2.h"

#include "museum/rooms/Room11.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room11::CloseupRoom11_2", CloseupRoom11_2)

CloseupRoom11_2::CloseupRoom11_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom11_2") {
    auto* box = object("box_btn");
    auto* open = picture("box_open");
    auto* screwdriver = object("screwdriver");
    auto* relic = object("relic");
    for (auto* o : {open, screwdriver, relic}) o->setVisible(false);

    // The pointers are captured by value because these locals are gone by the time of a click.
    onClick(*box, [this, box, open, screwdriver, relic](rt::Event&) {
        if (!use("ItemToolRoom11", Use::Consume, "SFXRoom11Cardboard")) return wiggle(*box);
        room<Room11>().boxCut->setVisible(true);
        for (auto* o : {open, screwdriver, relic}) o->setVisible(true);
        takeAway(*box);
    });
    onClick(*screwdriver, [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemScrewdriverRoom11"); });
    onClick(*relic, [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemRelic2"); });
}

}  // namespace museum
