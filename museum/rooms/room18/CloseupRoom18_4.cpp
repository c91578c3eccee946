#include "museum/rooms/room18/CloseupRoom18_4.h"

#include <string>

#include "museum/rooms/Room18.h"
#include "museum/rooms/room18/CloseupRoom18_2.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room18::CloseupRoom18_4", CloseupRoom18_4)

CloseupRoom18_4::CloseupRoom18_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom18_4") {
    box_ = object("boxBtn");
    // Everything drawn over the box only pictures its state: the box takes the clicks.
    open = picture("open");
    for (int i = 0; i < 3; ++i) c_[i] = picture("c" + std::to_string(i + 1));
    allen_ = picture("allen");
    hide_ = picture("hide");
    for (auto* o : {open, c_[0], c_[1], c_[2], allen_, hide_}) o->setVisible(false);
    onClick(*box_, [this](rt::Event&) { clickBox(); });
}

void CloseupRoom18_4::clickBox() {
    if (!open->visible()) return;
    auto& r = room<Room18>();
    for (int i = 0; i < 3; ++i) {
        if (c_[i]->visible()) continue;
        c_[i]->setVisible(true);
        play("SFXRoom3Safe");
        if (i == 2) {
            r.closeup<CloseupRoom18_2>(2).setOvenState("offReady");
            r.wiresFixed->setVisible(true);
            r.wiresGround->setVisible(true);
        }
        return;
    }
    // A pick-up takes away the object it is given; here that is the picture of
    // the emptied place, which shows once the item has gone.
    if (!allen_->visible()) {
        if (pickUpAt(*allen_, "ItemAllen", allen_->localToGlobal({0, 0}))) allen_->setVisible(true);
        return;
    }
    if (!pickUpAt(*hide_, "ItemCables", hide_->localToGlobal({0, 0}))) return;
    hide_->setVisible(true);
    box_->setMouseEnabled(false);
    r.wiresGround->setVisible(false);
}

}  // namespace museum
