/*
 * Each of the three parts answers a click by trying to use up one item, and changes only if that
 * succeeds. The lid goes away, while the fuse and the wires turn from faint to solid. Those two
 * also set a flag in the room and call its powerChanged.
 */
#include "museum/rooms/room9/CloseupRoom9_4.h"

#include "museum/rooms/Room9.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room9::CloseupRoom9_4", CloseupRoom9_4)

CloseupRoom9_4::CloseupRoom9_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom9_4") {
    lid_ = object("closed_box");
    fuse_ = object("fuse");
    wires_ = object("wires");
    object("box_open");
    fuse_->setAlpha(kUnfixedAlpha);
    wires_->setAlpha(kUnfixedAlpha);

    onClick(*lid_, [this](rt::Event&) {
        if (!use("ItemPrybar", Use::Consume, "SFXRoom9FuseBox")) {
            wiggle(*lid_);
            return;
        }
        room<Room9>().closeupBtn4->setAlpha(1);
        lid_->setVisible(false);
    });
    onClick(*fuse_, [this](rt::Event&) {
        if (!use("ItemFuse", Use::Consume, "SFXRoom9Fuse")) return;
        // Once fixed, the part takes no more clicks, so it cannot ask for a second fuse.
        fuse_->setMouseEnabled(false);
        fuse_->setAlpha(1);
        auto& room = this->room<Room9>();
        // Set before powerChanged, which is passed nothing about what changed.
        room.fusePlaced = true;
        room.powerChanged();
    });
    onClick(*wires_, [this](rt::Event&) {
        if (!use("ItemDucktape", Use::Consume, "SFXRoom9Wires")) return;
        wires_->setMouseEnabled(false);
        wires_->setAlpha(1);
        auto& room = this->room<Room9>();
        room.wiresPlaced = true;
        room.powerChanged();
    });
}

}  // namespace museum
