#include "museum/rooms/room3/CloseupRoom3_3.h"

#include "museum/rooms/Room3.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room3::CloseupRoom3_3", CloseupRoom3_3)

CloseupRoom3_3::CloseupRoom3_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom3_3") {
    onClick("screw", [this](rt::Event& e) {
        auto* room = Room3::_instance;
        if (!room) return;
        rt::DisplayObject* s = e.currentTarget;
        rt::Rect b = s->bounds(this);  // the item leaves from the screw's top, halfway across
        room->pickUp(*s, "ItemScrew", static_cast<int>(b.x + b.w / 2), static_cast<int>(b.y), {room->screw});
    });
}

}  // namespace museum
