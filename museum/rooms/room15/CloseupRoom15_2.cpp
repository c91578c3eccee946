/*
 * Gives the bucket's click to pickUp() as ItemBucket, along with the room's own bucket object, and
 * keeps no state itself.
 */
#include "museum/rooms/room15/CloseupRoom15_2.h"

#include "museum/rooms/Room15.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room15::CloseupRoom15_2", CloseupRoom15_2)

CloseupRoom15_2::CloseupRoom15_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom15_2") {
    auto* bucket = object("bucket");
    onClick(*bucket, [this, bucket](rt::Event&) { pickUp(*bucket, "ItemBucket", {}, {room<Room15>().bucket}); });
}

}  // namespace museum
