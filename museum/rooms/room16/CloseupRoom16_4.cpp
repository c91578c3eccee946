/*
 * Turns one object into a two-step panel: its alpha records whether it is open, so a click at 0
 * reveals it and a later one moves on to closeup 5.
 */
#include "museum/rooms/room16/CloseupRoom16_4.h"

#include "museum/rooms/Room16.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room16::CloseupRoom16_4", CloseupRoom16_4)

CloseupRoom16_4::CloseupRoom16_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom16_4") {
    panel_ = object("puzzle_open");
    panel_->setAlpha(0);
    onClick(*panel_, [this](rt::Event&) { clickPanel(); });
}

void CloseupRoom16_4::clickPanel() {
    if (!canClick) return;
    auto& room = this->room<Room16>();
    if (panel_->alpha() <= 0) {
        room.puzzleOpen->setVisible(true);
        room.closeupBtn5->setVisible(true);
        panel_->setAlpha(1);
        // Returning here keeps the opening click from also entering the board.
        return;
    }
    close();
    play("Click", 0.5);
    room.openCloseup(5);
}

}  // namespace museum
