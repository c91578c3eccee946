/*
 * Sets up three alike pickups from one small table of name, item type and room object.
 */
#include "museum/rooms/room7/CloseupRoom7_2.h"

#include "museum/rooms/Room7.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room7::CloseupRoom7_2", CloseupRoom7_2)

CloseupRoom7_2::CloseupRoom7_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom7_2") {
    struct Take {
        const char* name;
        const char* type;
        // A pointer to member names the field without needing a room; the room is looked up at the
        // click.
        rt::DisplayObject* Room7::*inRoom;
    };
    for (Take t : {Take{"panel", "ItemPanel", &Room7::panelPart}, Take{"glass", "ItemGlass", &Room7::magGlass},
                   Take{"pliers", "ItemPliersRoom7", &Room7::pliers}}) {
        // The entry is captured by value because the loop variable is gone by the time a click
        // comes.
        onClick(t.name, [this, t](rt::Event& e) { pickUp(*e.currentTarget, t.type, {50, 50}, {room<Room7>().*t.inRoom}); });
    }
}

}  // namespace museum
