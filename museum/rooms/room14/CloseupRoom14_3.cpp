/*
 * Wires two independent pickups; each gives pickUpAt() an item type, the clicked object's centre
 * as worked out by Room14, and the room's matching object, knife or magazine.
 */
#include "museum/rooms/room14/CloseupRoom14_3.h"

#include "museum/rooms/Room14.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room14::CloseupRoom14_3", CloseupRoom14_3)

CloseupRoom14_3::CloseupRoom14_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom14_3") {
    onClick("knife", [this](rt::Event& e) {
        pickUpAt(*e.currentTarget, "ItemKnife", Room14::centre(*e.currentTarget), {room<Room14>().knife});
    });
    onClick("magazine", [this](rt::Event& e) {
        pickUpAt(*e.currentTarget, "ItemMagazine", Room14::centre(*e.currentTarget), {room<Room14>().magazine});
    });
}

}  // namespace museum
