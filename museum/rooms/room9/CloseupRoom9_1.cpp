#include "museum/rooms/room9/CloseupRoom9_1.h"

#include "museum/rooms/Room9.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room9::CloseupRoom9_1", CloseupRoom9_1)

CloseupRoom9_1::CloseupRoom9_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom9_1") {
    onClick("fuse", [this](rt::Event& e) {
        // The crate in the room still opens this closeup, empty now.
        if (pickUp(*e.currentTarget, "ItemFuse")) room<Room9>().closeupBtn1->setAlpha(0);
    });
}

}  // namespace museum
