/*
 * Offers two pick-ups, a handle and a screwdriver, and clears each one's picture in the room only
 * when the pick-up succeeds. The screwdriver is a part inside the vase view, so it can be reached
 * only after vaseBtn has opened that view.
 */
#include "museum/rooms/room19/CloseupRoom19_4.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room19.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room19::CloseupRoom19_4", CloseupRoom19_4)

CloseupRoom19_4::CloseupRoom19_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom19_4") {
    handleBtn = object("handleBtn");
    handle = picture("handle");
    vaseBtn = object("vaseBtn");
    vase = object("vase");  // takes every press while open, so nothing behind it reacts
    screwdriver = part(*part<rt::Container>(*this, "vase"), "screwdriver");
    vase->setVisible(false);

    onClick(*handleBtn, [this](rt::Event&) {
        // The handle picture is passed along because handleBtn is a separate object from it.
        if (pickUpAt(*handleBtn, "ItemHandleRoom19", Room19::middleOf(*handleBtn), {handle}))
            room<Room19>().shelfHandle->setVisible(false);
    });
    onClick(*vaseBtn, [this](rt::Event&) { vase->setVisible(true); });
    onClick(*screwdriver, [this](rt::Event&) {
        if (pickUp(*screwdriver, "ItemScrewdriverRoom19")) room<Room19>().vaseScrewdriver->setVisible(false);
    });
}

}  // namespace museum
