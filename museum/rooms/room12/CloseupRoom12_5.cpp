/*
 * Switches the corner once, on a click: the covered note gives way to the turned-back carpet and
 * the bare note, and the room hears of it through carpetLifted().
 */
#include "museum/rooms/room12/CloseupRoom12_5.h"

#include "museum/rooms/Room12.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room12::CloseupRoom12_5", CloseupRoom12_5)

CloseupRoom12_5::CloseupRoom12_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom12_5") {
    rt::DisplayObject* carpetBtn = object("carpetBtn");
    rt::DisplayObject* carpet = picture("carpet");
    rt::DisplayObject* covered = picture("note_covered");
    rt::DisplayObject* uncovered = picture("note_uncovered");
    carpet->setVisible(false);
    uncovered->setVisible(false);
    // The pointers are captured by value, since the constructor's locals are gone when the click
    // comes.
    onClick(*carpetBtn, [this, carpetBtn, carpet, covered, uncovered](rt::Event&) {
        takeAway(*carpetBtn);
        carpet->setVisible(true);
        uncovered->setVisible(true);
        covered->setVisible(false);
        room<Room12>().carpetLifted();
    });
}

}  // namespace museum
