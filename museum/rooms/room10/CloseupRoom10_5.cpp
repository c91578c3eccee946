/*
 * Leads through three steps in a fixed order: leather, vent, door. Each step shows the object that
 * the next one is clicked on, and the room's pictures of the leather and the vent are hidden along
 * the way.
 */
#include "museum/rooms/room10/CloseupRoom10_5.h"

#include "museum/rooms/Room10.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room10::CloseupRoom10_5", CloseupRoom10_5)

CloseupRoom10_5::CloseupRoom10_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom10_5") {
    leather_ = object("leather");
    ventBtn_ = object("ventBtn");
    vent_ = object("vent");
    door_ = object("door_btn");
    // Hidden objects take no clicks, so neither step can be reached before the one ahead of it is
    // done.
    ventBtn_->setVisible(false);
    door_->setVisible(false);

    onClick(*leather_, [this](rt::Event&) {
        if (!use("ItemTool", Use::Consume, "SFXRoom9Wires")) return;
        takeAway(*leather_);
        room<Room10>().hidePicture("leather");
        ventBtn_->setVisible(true);
    });
    onClick(*ventBtn_, [this](rt::Event&) {
        if (!use("ItemBoneTool", Use::Consume, "SFXRoom10Vent")) return;
        ventBtn_->setMouseEnabled(false);
        vent_->setVisible(false);
        room<Room10>().hidePicture("vent");
        door_->setVisible(true);
    });
    // Completion closes the open closeups itself before its snapshot.
    onClick(*door_, [this](rt::Event&) { room<Room10>().roomReady(); });
}

}  // namespace museum
