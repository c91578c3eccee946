#include "museum/rooms/room3/CloseupRoom3_3.h"

#include "museum/rooms/Room3.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room3::CloseupRoom3_3", CloseupRoom3_3)

CloseupRoom3_3::CloseupRoom3_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom3_3") {
    onClick("screw", [this](rt::Event& e) {
        rt::DisplayObject* s = e.currentTarget;
        rt::Rect b = s->bounds();  // the item leaves from the screw's top, halfway across
        pickUpAt(*s, "ItemScrew", {b.x + b.w / 2, b.y}, {room<Room3>().screw});
    });
}

}  // namespace museum
