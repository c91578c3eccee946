/*
 * Lets the single clickable object, piece, be picked up as ItemPiece2Room17, a different item from
 * the one in closeup 2.
 */
#include "museum/rooms/room17/CloseupRoom17_3.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room17::CloseupRoom17_3", CloseupRoom17_3)

CloseupRoom17_3::CloseupRoom17_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom17_3") {
    auto* piece = object("piece");
    onClick(*piece, [this, piece](rt::Event&) { pickUp(*piece, "ItemPiece2Room17"); });
}

}  // namespace museum
