#include "museum/rooms/room16/CloseupRoom16_3.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room16::CloseupRoom16_3", CloseupRoom16_3)

// Nothing here reacts: the room unlocks the panel when this view opens.
CloseupRoom16_3::CloseupRoom16_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom16_3") {}

}  // namespace museum
