#include "museum/rooms/room4/CloseupRoom4_2.h"

#include "museum/rooms/Room4.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room4::CloseupRoom4_2", CloseupRoom4_2)

CloseupRoom4_2::CloseupRoom4_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom4_2") {
    rt::DisplayObject* pliers = object("pliers");
    rt::DisplayObject* note = object("note");
    onClick("pliers_btn", [pliers](rt::Event& e) {
        Room4::_instance->pickUp(*e.currentTarget, "ItemPliers2", static_cast<int>(pliers->x() + 20),
                                 static_cast<int>(pliers->y() + 10), {pliers, Room4::_instance->pliers});
    });
    onClick("note_btn", [note](rt::Event& e) {
        Room4::_instance->pickUp(*e.currentTarget, "ItemNoteClock", static_cast<int>(note->x() + 20),
                                 static_cast<int>(note->y() + 10), {note, Room4::_instance->cabinNote});
    });
}

}  // namespace museum
