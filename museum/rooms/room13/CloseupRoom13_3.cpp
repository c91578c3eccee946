/*
 * Trades one painting for another: using up the blue one makes the frame's object opaque, shows
 * mPainting in the room and adds the yellow one to the inventory at the frame's centre.
 */
#include "museum/rooms/room13/CloseupRoom13_3.h"

#include "museum/rooms/Room13.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room13::CloseupRoom13_3", CloseupRoom13_3)

CloseupRoom13_3::CloseupRoom13_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom13_3") {
    auto* frame = object("painting");
    frame->setAlpha(0);  // the empty frame drawn under it shows where it hangs
    onClick(*frame, [this, frame](rt::Event&) {
        // Alpha is the state: above 0 a painting already hangs.
        if (frame->alpha() > 0 || !use("ItemAbsBlue", Use::Consume)) return;
        frame->setMouseEnabled(false);
        frame->setAlpha(1);
        room<Room13>().mPainting->setVisible(true);
        rt::Rect b = frame->bounds(nullptr);
        Inventory::addItem("ItemAbsYellow", static_cast<int>(b.x + b.w / 2), static_cast<int>(b.y + b.h / 2));
    });
}

}  // namespace museum
