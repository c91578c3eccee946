/*
 * Takes the pipe from clogged to open and then lets the key be picked up, changing this view and
 * the room's in the same press so that they agree.
 */
#include "museum/rooms/room5/CloseupRoom5_4.h"

#include "museum/rooms/Room5.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room5::CloseupRoom5_4", CloseupRoom5_4)

CloseupRoom5_4::CloseupRoom5_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom5_4") {
    pipeClosed_ = object("pipeClosed");
    pipeOpen_ = picture("pipeOpen");
    key_ = object("key");
    pipeOpen_->setVisible(false);
    key_->setVisible(false);

    // The spike is used up digging; anything else leaves the grime in place.
    onPress(*pipeClosed_, [this](rt::Event&) {
        // A failed use returns before anything has changed, so the pipe can be tried again.
        if (!use("ItemTrowel", Use::Consume, "SFXRoom2Lock")) return wiggle(*pipeClosed_);
        takeAway(*pipeClosed_);
        pipeOpen_->setVisible(true);
        key_->setVisible(true);
        auto& room = this->room<Room5>();
        room.pipeClosed->setVisible(false);
        room.key->setVisible(true);
    });
    // The room's key goes into the same pickup because the press above made it visible there.
    onClick(*key_, [this](rt::Event&) { pickUp(*key_, "ItemKey5", {}, {room<Room5>().key}); });
}

}  // namespace museum
