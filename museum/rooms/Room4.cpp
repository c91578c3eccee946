/*
 * Opens the way out of this room and brings up the narrator's overlay shortly after entry. init()
 * finds the views that the closeups change, hides the opened states and wires the door to kKey.
 * The overlay belongs to the game, so intro() looks it up there and returns null without a game.
 */
#include "museum/rooms/Room4.h"

#include "museum/Game.h"
#include "museum/SceneParts.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room4", Room4)

IntroScreen* Room4::intro() { return Game::_instance ? Game::_instance->intro.get() : nullptr; }

Room4::Room4(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 4;
    numCloseups = 5;
    rt_.art->populate(*this, "Room4");
    declare({"ItemHairpin", "ItemPliers2", "ItemLockpick2", "ItemNoteClock", "ItemNoteChair", "ItemNotePart2", kKey},
            {"SFXRoom5LockerUnlock", "SFXRoom4Clock", "SFXRoom5LockerOpen", "SFXRoom4Lockpick", "SFXRoom2OpenCase"});
    init();
}

void Room4::init() {
    Room::init();
    pin = part(*this, "pin");
    pliers = part(*this, "pliers");
    cabinNote = part(*this, "cabin_note");
    chairNote = part(*this, "chair_note");
    clock = part(*this, "clock");
    clockNote = part(*this, "clock_note");
    chestOpen = part(*this, "chest_open");
    door_ = part(*this, "door");
    exitGlow_ = picture(*this, "exit_glow");

    onPress(*door_, [this](rt::Event&) {
        if (use(kKey, Use::Consume, "SFXRoom5LockerUnlock")) {
            takeAway(*door_);
            exitGlow_->setVisible(true);
        } else
            wiggle(*door_);
    });
    onPress("exit_btn", [this](rt::Event&) { roomReady(); });

    clock->setVisible(false);
    clockNote->setVisible(false);
    chestOpen->setVisible(false);
    setAlpha(0);
    showMe();
    // The lambda captures nothing and asks for the overlay when the delay of 0.2 is over, so it
    // keeps no pointer that could go stale. The overlay becomes a child of the game, not of this
    // room.
    after(kRateDelay, [] {
        auto* overlay = intro();
        if (!overlay || !Game::_instance) return;
        overlay->startRate();
        Game::_instance->addChild(overlay->self());
    });
}

}  // namespace museum
