/*
 * Finds the pictures that the closeups switch, and handles the open door, the open painting and
 * the back button itself. The door and the painting start hidden, so their handlers wait until
 * something shows them; the painting then opens closeup 6 and the door ends the room.
 */
#include "museum/rooms/Room6.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room6/CloseupRoom6_2.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room6", Room6)

Room6::Room6(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 6;
    numCloseups = 6;
    rt_.art->populate(*this, "Room6");
    declare({"ItemHandleRoom6", "ItemLighter", "ItemLever1", "ItemLever2", "ItemKeyRoom6", "ItemCrowbar"},
            {"SFXRoom6Lighter", "SFXRoom6Candle", "SFXRoom6Open", "SFXRoom6Handle", "SFXRoom6Watch",
             "SFXRoom6PlacePart", "SFXRoom6Planks", "Click"});
    init();
}

void Room6::init() {
    Room::init();
    handle = picture(*this, "handle");
    lighter = picture(*this, "lighter");
    handlePlaced = picture(*this, "handle_placed");
    drawerOpen = picture(*this, "drawer_open");
    lever = picture(*this, "lever");
    clockOpen = picture(*this, "clock_open");
    lever1 = picture(*this, "lever1");
    lever2 = picture(*this, "lever2");
    clockCabinOpen = picture(*this, "clock_cabin_open");
    planks = picture(*this, "planks");
    // Indices count from 0 and the art names from 1: lit[0] is "lit1" and lit[2] is "lit3".
    for (int i = 0; i < 3; ++i) lit[i] = picture(*this, "lit" + std::to_string(i + 1));
    openPainting = part(*this, "open_painting");
    doorOpen = part(*this, "door_open");

    onPress(*doorOpen, [this](rt::Event&) { roomReady(); });
    onPress(*openPainting, [this](rt::Event&) { openCloseup(6); });

    for (rt::DisplayObject* o : {doorOpen, drawerOpen, handlePlaced, lever, openPainting, lever1, lever2,
                                 clockCabinOpen, clockOpen})
        o->setVisible(false);
    for (rt::DisplayObject* f : lit) f->setVisible(false);
    setAlpha(0);
    showMe();
}

void Room6::goBack() {
    auto* chest = dynamic_cast<CloseupRoom6_2*>(closeupAt(2));
    // Without the parent test, a candle view left visible in a closed closeup would swallow a
    // press. With the closeup on show, the first press hides the view and the next reaches
    // Room::goBack().
    if (chest && chest->parent() == this && chest->candlesView().visible()) {
        chest->candlesView().setVisible(false);
        return;
    }
    Room::goBack();
}

}  // namespace museum
