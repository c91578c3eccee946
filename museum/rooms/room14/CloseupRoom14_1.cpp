/*
 * Gathers what the cannon needs and fires it. A click on cannonBtn sets a flag and shows a picture
 * for the ball or the powder, while the fuse's alpha records whether it is fitted. clickFuse()
 * brings these together: it shows the blast, has the room blow the door and closes the view a
 * second later.
 */
#include "museum/rooms/room14/CloseupRoom14_1.h"

#include "museum/rooms/Room14.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room14::CloseupRoom14_1", CloseupRoom14_1)

CloseupRoom14_1::CloseupRoom14_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom14_1") {
    auto* ballIn = picture("ballIn");
    auto* powderIn = picture("powderIn");
    auto* blast = picture("blast");
    fuse_ = object("fuse");
    for (auto* o : {ballIn, powderIn, blast}) o->setVisible(false);
    // Unfitted, the fuse is a dark slot over the touch-hole that still takes clicks.
    fuse_->setAlpha(0);

    onClick("cannonBtn", [this, ballIn, powderIn](rt::Event&) {
        if (use("ItemCannonBall", Use::Consume, "SFXRoom14Powder")) {
            cannonLoaded = true;
            ballIn->setVisible(true);
        } else if (use("ItemGunpowder", Use::Consume, "SFXRoom14Powder")) {
            powderLoaded = true;
            powderIn->setVisible(true);
        }
    });
    onClick(*fuse_, [this](rt::Event&) { clickFuse(); });
}

void CloseupRoom14_1::clickFuse() {
    if (fuse_->alpha() == 0) {
        if (use("ItemFuseRoom14", Use::Consume, "SFXRoom6Open")) fuse_->setAlpha(1);
        return;
    }
    // The match is tested last, so that it is not used up while the ball or the powder is still
    // missing.
    if (!cannonLoaded || !powderLoaded || !use("ItemLitMatch", Use::Consume)) return;
    fired_ = true;
    fuse_->setVisible(false);
    picture("blast")->setVisible(true);
    room<Room14>().blastDoor();
    // Whatever is open a second from now closes.
    after(1, [this] { close(); });
    play("SFXRoom14Cannon");
    play("SFXRoom14FireMatch");
}

}  // namespace museum
