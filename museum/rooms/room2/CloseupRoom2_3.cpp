/*
 * Registers a view that adds no behaviour of its own to Closeup.
 */
#include "museum/rooms/room2/CloseupRoom2_3.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room2::CloseupRoom2_3", CloseupRoom2_3)

CloseupRoom2_3::CloseupRoom2_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom2_3") {}

}  // namespace museum
