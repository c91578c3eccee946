/*
 * Makes key_btn the click target for a key that is a separate object, which is why both are handed
 * to the pickup.
 */
#include "museum/rooms/room6/CloseupRoom6_4.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room6::CloseupRoom6_4", CloseupRoom6_4)

CloseupRoom6_4::CloseupRoom6_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom6_4") {
    rt::DisplayObject* key = object("key");
    onClick("key_btn", [this, key](rt::Event& e) { pickUpNear(*e.currentTarget, "ItemKeyRoom6", *key, {}, {key}); });
}

}  // namespace museum
