/*
 * Hands out two items and names the pictures elsewhere that go with them: the puzzle plate in the
 * room, the pry bar in the room and in closeup 6.
 */
#include "museum/rooms/room16/CloseupRoom16_2.h"

#include "museum/rooms/Room16.h"
#include "museum/rooms/room16/CloseupRoom16_6.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room16::CloseupRoom16_2", CloseupRoom16_2)

CloseupRoom16_2::CloseupRoom16_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom16_2") {
    auto* plate = object("plate");
    auto* prybarBtn = object("prybarBtn");
    auto* prybar = picture("prybar");
    onClick(*plate, [this, plate](rt::Event&) { pickUp(*plate, "ItemPuzzlePiece", {}, {room<Room16>().puzzlePiece}); });
    onClick(*prybarBtn, [this, prybarBtn, prybar](rt::Event&) {
        // The click lands on prybarBtn, a separate object from the picture prybar, so both are
        // passed.
        auto& room = this->room<Room16>();
        pickUpNear(*prybarBtn, "ItemPrybarRoom16", *prybar, {},
                   {prybar, room.prybar, room.closeup<CloseupRoom16_6>(6).prybar});
    });
}

}  // namespace museum
