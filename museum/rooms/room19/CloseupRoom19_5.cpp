/*
 * Lets the toys over the chair leg be cleared one at a time. Each click handler checks that the
 * toy numbered just before it is already hidden, so b1 goes first and b5 last.
 */
#include "museum/rooms/room19/CloseupRoom19_5.h"

#include "museum/rooms/Room19.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room19::CloseupRoom19_5", CloseupRoom19_5)

CloseupRoom19_5::CloseupRoom19_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom19_5") {
    chairLeg = object("chairLeg");
    for (int k = 1; k <= kToys; ++k) {
        auto* toy = object("b" + std::to_string(k));
        toys[static_cast<std::size_t>(k - 1)] = toy;
        onClick(*toy, [this, k, toy](rt::Event&) {
            // Only the toy on top of the pile comes off.
            if (k > 1 && toys[static_cast<std::size_t>(k - 2)]->visible()) return;
            play("Collect");
            toy->setVisible(false);
            // b5 can leave only after b1 to b4, so its removal means the pile is gone.
            if (k == kToys) room<Room19>().toysCleared->setVisible(true);
        });
    }
    onClick(*chairLeg, [this](rt::Event&) { pickUpAt(*chairLeg, "ItemChairLeg", Room19::middleOf(*chairLeg)); });
}

}  // namespace museum
