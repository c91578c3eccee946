#include "museum/rooms/room4/CloseupRoom4_1.h"

#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_1", CloseupRoom4_1)

CloseupRoom4_1::CloseupRoom4_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_1") {
    rt::DisplayObject* hairpin = object("hairpin");
    onClick("hairpin_btn", [hairpin](rt::Event& e) {
        Room4::_instance->pickUp(*e.currentTarget, "ItemHairpin", static_cast<int>(hairpin->x() + 10),
                                 static_cast<int>(hairpin->y()), {hairpin, Room4::_instance->pin});
    });
}

}  // namespace museum
