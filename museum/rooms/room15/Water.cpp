/*
 * Trades the selected bucket for a full one, added at the source's global position, then disables
 * that source against a second fill.
 */
#include "museum/rooms/room15/Water.h"

#include "museum/ui/Inventory.h"

namespace museum {

void fillBucket(Room& room, rt::DisplayObject& source) {
    if (!room.use("ItemBucket", Use::Consume, "SFXRoom15Water")) return;
    rt::Point p = source.localToGlobal({0, 0});
    Inventory::addItem("ItemBucketWater", static_cast<int>(p.x), static_cast<int>(p.y));
    source.setMouseEnabled(false);
}

}  // namespace museum
