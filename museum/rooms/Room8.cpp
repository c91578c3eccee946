/*
 * Runs the chair puzzle, the exit and the narrator's praise. The chair's progress is kept in
 * chairMoved_: hidden before the pickup, visible at alpha 0 while the place is empty, and at alpha
 * 1 once the chair is set down. pressChairPlace() makes that last step, and pressShelf() opens
 * closeup 1 when chairSetDown() confirms it. The other pictures are found here for the closeups to
 * switch.
 */
#include "museum/rooms/Room8.h"

#include "museum/Game.h"
#include "museum/SceneParts.h"
#include "museum/rooms/room8/CloseupRoom8_3.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room8", Room8)

IntroScreen* Room8::intro() { return Game::_instance ? Game::_instance->intro.get() : nullptr; }

Room8::Room8(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 8;
    numCloseups = 5;
    rt_.art->populate(*this, "Room8");
    declare({"ItemChair", "ItemHandleRoom8", "ItemKeyRoom8", "ItemCardRoom8"},
            {"SFXRoom6Open", "Click", "SFXRoom8Figures", "SFXRoom7Door", "SFXRoom8Drawer", "SFXRoom3Button",
             "SFXRoom8Handle", "SFXRoom8Door", "SFXRoom8TV"});
    init();
}

void Room8::init() {
    Room::init();
    chair_ = part(*this, "chair");
    chairMoved_ = part(*this, "chair_moved");
    handle = picture(*this, "handle");
    handlePlaced = picture(*this, "handle_placed");
    cardPlaced = picture(*this, "card_placed");
    lockerOpened = picture(*this, "locker_opened");
    cardInLocker = picture(*this, "locker_card");
    boxOpened = picture(*this, "box_opened");
    doorOpen = part(*this, "door_open");

    onPress(*chair_, [this](rt::Event&) {
        // A refused pickup leaves the chair standing and its place hidden, so the two never show a
        // chair the player doesn't carry.
        if (!pickUp(*chair_, "ItemChair")) return;
        // The empty place under the shelf takes the chair; until then it is only
        // the outline drawn on the floor.
        chairMoved_->setVisible(true);
        chairMoved_->setAlpha(0);
    });
    onPress("closeupbtn1", [this](rt::Event&) { pressShelf(); });
    onPress(*doorOpen, [this](rt::Event&) { roomReady(); });
    onPress(*chairMoved_, [this](rt::Event&) { pressChairPlace(); });

    doorOpen->setVisible(false);
    handlePlaced->setVisible(false);
    cardPlaced->setVisible(false);
    lockerOpened->setVisible(false);
    cardInLocker->setVisible(false);
    boxOpened->setVisible(false);
    chairMoved_->setVisible(false);
    setAlpha(0);
    showMe();
    // The overlay is looked up when the delay ends, because the game may be gone by then; intro()
    // returns null in that case and nothing happens.
    after(kPraiseDelay, [] {
        auto* overlay = intro();
        if (!overlay || !Game::_instance) return;
        overlay->startPraise();
        Game::_instance->addChild(overlay->self());
    });
}

// Visibility alone is not enough: right after the pickup the place is visible at alpha 0, and this
// must still return false.
bool Room8::chairSetDown() const { return chairMoved_->visible() && chairMoved_->alpha() > 0; }

void Room8::pressChairPlace() {
    if (chairSetDown()) return;
    if (use("ItemChair", Use::Consume, "SFXRoom6Open")) chairMoved_->setAlpha(1);
}

void Room8::pressShelf() {
    if (!chairSetDown()) return;  // out of reach from the floor
    play("Click", kShelfClickLevel);
    openCloseup(1);
}

void Room8::goBack() {
    auto& box = closeup<CloseupRoom8_3>(3);
    // An open panel uses up this press; the next one goes on to Room::goBack().
    if (box.panelShown()) {
        box.hidePanel();
        return;
    }
    Room::goBack();
}

}  // namespace museum
