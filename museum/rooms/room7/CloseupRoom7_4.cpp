/*
 * Tracks two locks that can be opened in either order, each with its own flag, and lets afterLock
 * open the door once both flags are set.
 */
#include "museum/rooms/room7/CloseupRoom7_4.h"

#include "museum/rooms/Room7.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room7::CloseupRoom7_4", CloseupRoom7_4)

CloseupRoom7_4::CloseupRoom7_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom7_4") {
    key_ = picture("key");
    needle_ = picture("needle");  // the picked lock, its pins pushed up
    key_->setVisible(false);
    needle_->setVisible(false);

    onClick("key_lock", [this](rt::Event&) {
        // The flag is tested first, so an opened lock does not consume another item.
        if (!keyUsed && use("ItemKeyRoom7", Use::Consume, "SFXRoom7Door")) {
            keyUsed = true;
            key_->setVisible(true);
        }
        afterLock();
    });
    onClick("pick_lock", [this](rt::Event&) {
        if (!pickUsed && use("ItemNeedle", Use::Consume, "SFXRoom5LockerOpen")) {
            pickUsed = true;
            needle_->setVisible(true);
        }
        afterLock();
    });
}

// Runs after every click on either lock, even one that opened nothing, and returns early while a
// lock is still shut.
void CloseupRoom7_4::afterLock() {
    if (!keyUsed || !pickUsed) return;
    room<Room7>().doorOpen->setVisible(true);
    close();
}

}  // namespace museum
