/*
 * Lets the player take the marker and hang the painting. The painting is here from the start but
 * hidden; a successful use of the item shows it and tells the room.
 */
#include "museum/rooms/room12/CloseupRoom12_1.h"

#include "museum/rooms/Room12.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room12::CloseupRoom12_1", CloseupRoom12_1)

CloseupRoom12_1::CloseupRoom12_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom12_1") {
    rt::DisplayObject* painting = picture("painting");
    painting->setVisible(false);
    onClick("marker", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemMarker", {}, {room<Room12>().marker}); });
    onClick("paintingBtn", [this, painting](rt::Event&) {
        if (!use("ItemPainting", Use::Consume)) return;
        painting->setVisible(true);
        room<Room12>().paintingHung();
    });
}

}  // namespace museum
