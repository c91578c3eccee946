/*
 * Connects the one object that reacts in this view, piece, to a pick-up as the item
 * ItemPieceRoom17.
 */
#include "museum/rooms/room17/CloseupRoom17_2.h"

#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room17::CloseupRoom17_2", CloseupRoom17_2)

CloseupRoom17_2::CloseupRoom17_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom17_2") {
    auto* piece = object("piece");
    onClick(*piece, [this, piece](rt::Event&) { pickUp(*piece, "ItemPieceRoom17"); });
}

}  // namespace museum
