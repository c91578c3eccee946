#include "museum/rooms/room1/CloseupRoom1_3.h"

#include "museum/rooms/Room1.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_3", CloseupRoom1_3)

CloseupRoom1_3::CloseupRoom1_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_3") {
    onPress("note", [](rt::Event& e) {
        auto* o = e.currentTarget;
        Room1::_instance->pickUp(*o, "ItemNote3", static_cast<int>(o->x()), static_cast<int>(o->y()), {Room1::_instance->note3});
    });
}

}  // namespace museum
