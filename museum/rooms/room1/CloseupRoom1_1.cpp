#include "museum/rooms/room1/CloseupRoom1_1.h"

#include "museum/rooms/Room1.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_1", CloseupRoom1_1)

CloseupRoom1_1::CloseupRoom1_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_1") {
    onPress("note", [](rt::Event& e) {
        auto* o = e.currentTarget;
        Room1::_instance->pickUp(*o, "ItemNote4", static_cast<int>(o->x()), static_cast<int>(o->y()), {Room1::_instance->note4});
    });
    onPress("pliers", [](rt::Event& e) {
        auto* o = e.currentTarget;
        Room1::_instance->pickUp(*o, "ItemPliers", static_cast<int>(o->x()), static_cast<int>(o->y()), {Room1::_instance->pliers});
    });
}

}  // namespace museum
