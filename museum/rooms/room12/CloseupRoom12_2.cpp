/*
 * Holds a locked hatch with a painting behind it. The key's use shows the open hatch and the
 * painting and tells the room.
 */
#include "museum/rooms/room12/CloseupRoom12_2.h"

#include "museum/rooms/Room12.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room12::CloseupRoom12_2", CloseupRoom12_2)

CloseupRoom12_2::CloseupRoom12_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom12_2") {
    rt::DisplayObject* hatch = object("hatchBtn");
    rt::DisplayObject* open = picture("open");
    rt::DisplayObject* painting = object("painting");
    open->setVisible(false);
    // Hidden, the painting takes no clicks, so it cannot be taken before the hatch is open.
    painting->setVisible(false);
    onClick(*hatch, [this, hatch, open, painting](rt::Event&) {
        if (!use("ItemKeyRoom12", Use::Consume, "SFXRoom12Door")) return;
        open->setVisible(true);
        painting->setVisible(true);
        room<Room12>().hatchOpened();
        takeAway(*hatch);
    });
    onClick(*painting, [this, painting](rt::Event&) { pickUp(*painting, "ItemPainting"); });
}

}  // namespace museum
