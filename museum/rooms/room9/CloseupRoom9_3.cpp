/*
 * A click on the hung painting swaps it for the tilted picture and the card, both hidden until
 * then, and changes the room's own painting to match; the card is a separate pick-up.
 */
#include "museum/rooms/room9/CloseupRoom9_3.h"

#include "museum/rooms/Room9.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room9::CloseupRoom9_3", CloseupRoom9_3)

CloseupRoom9_3::CloseupRoom9_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom9_3") {
    hung_ = object("open_painting");
    tilted_ = picture("tilted");
    card_ = object("card");
    tilted_->setVisible(false);
    card_->setVisible(false);

    onClick(*hung_, [this](rt::Event&) {
        takeAway(*hung_);
        tilted_->setVisible(true);
        card_->setVisible(true);
        auto& room = this->room<Room9>();
        // The room has its own pair of pictures, switched here so both views agree.
        room.painting->setVisible(true);
        room.paintingHung->setVisible(false);
        play("SFXRoom9Painting");
    });
    onClick(*card_, [this](rt::Event&) { pickUp(*card_, "ItemCardRoom9"); });
}

}  // namespace museum
