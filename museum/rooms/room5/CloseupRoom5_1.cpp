/*
 * Lets the screwdriver handle be picked up by a click; nothing in the room is passed along with
 * it.
 */
#include "museum/rooms/room5/CloseupRoom5_1.h"

#include "museum/rooms/Room5.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room5::CloseupRoom5_1", CloseupRoom5_1)

CloseupRoom5_1::CloseupRoom5_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom5_1") {
    onClick("screwdriverHandle", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemScrewdriverHandle"); });
}

}  // namespace museum
