#include "museum/rooms/room4/CloseupRoom4_3.h"

#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_3", CloseupRoom4_3)

CloseupRoom4_3::CloseupRoom4_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_3") {
    onClick("note", [](rt::Event& e) {
        auto* note = e.currentTarget;
        Room4::_instance->pickUp(*note, "ItemNoteChair", static_cast<int>(note->x() + 30),
                                 static_cast<int>(note->y() + 30), {Room4::_instance->chairNote});
    });
}

}  // namespace museum
