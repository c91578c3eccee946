/*
 * Listens for a sequence of knocks on three wall panels and brings out the exit door when the
 * latest ones match kKnocks. The panels start hidden until showPanels is called; from then on a
 * press goes through knock, which records the number, blinks the light and checks the history. A
 * match leads to the door, then to the open door and roomReady. Back closes panels open inside
 * closeups 1 and 5 before it leaves a closeup.
 */
#include "museum/rooms/Room17.h"

#include <algorithm>

#include "museum/SceneParts.h"
#include "museum/rooms/room17/CloseupRoom17_1.h"
#include "museum/rooms/room17/CloseupRoom17_5.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room17", Room17)

Room17::Room17(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 17;
    numCloseups = 5;
    rt_.art->populate(*this, "Room17");
    declare({"ItemSeaCutOut", "ItemPieceRoom17", "ItemPiece2Room17"},
            {"SFXRoom17Tap", "SFXRoom16Statue", "SFXRoom17Book", "SFXRoom17Globe", "SFXRoom7Figures",
             "SFXRoom17PA", "SFXRoom17PB", "SFXRoom17PC", "SFXRoom17PD", "SFXRoom17PE", "SFXRoom17PF",
             "SFXRoom17PG", "SFXRoom17Open", "SFXRoom3BoxClick"});
    init();
}

void Room17::init() {
    for (int i = 0; i < 3; ++i) {
        panels[i] = part(*this, "d" + std::to_string(i + 1));
        lights[i] = picture(*this, "h" + std::to_string(i + 1));
    }
    door = part(*this, "door");
    openDoor = part(*this, "openDoor");
    globeFar = picture(*this, "globeFar");
    globus = picture(*this, "globus");
    globusRotate = picture(*this, "globusRotate");
    piano = picture(*this, "piano");

    Room::init();

    // The exit takes two presses: the first swaps the closed door for the open one, the second
    // calls roomReady.
    onPress(*door, [this](rt::Event&) {
        door->setVisible(false);
        openDoor->setVisible(true);
    });
    onPress(*openDoor, [this](rt::Event&) { roomReady(); });
    // The index is captured by value and passed on as 1 to 3, the numbering kKnocks uses.
    for (int i = 0; i < 3; ++i)
        onPress(*panels[i], [this, i](rt::Event&) { knock(i + 1); });

    for (auto* o : {panels[0], panels[1], panels[2], globusRotate, piano, globus, openDoor, door})
        o->setVisible(false);
    // The lights are hidden by alpha, not visibility, so blink can fade them in without a separate
    // show step.
    for (auto* h : lights) h->setAlpha(0);
    setAlpha(0);
    showMe();
}

void Room17::showPanels() {
    for (auto* p : panels) p->setVisible(true);
}

void Room17::knock(int n) {
    play("SFXRoom17Tap");
    knocks_.push_back(n);
    blink(n);
    // With fewer than eight knocks, stepping back eight from the end would leave the vector.
    if (knocks_.size() < kKnocks.size()) return;
    // Just the last eight knocks count, so a wrong start needs no reset: 2, 1, 3, 2, 1, 2, 1, 3, 3
    // matches once the leading 2 falls outside the window.
    if (!std::equal(kKnocks.begin(), kKnocks.end(), knocks_.end() - static_cast<long>(kKnocks.size()))) return;
    // The panels go dead at once, so further presses cannot queue the door again during the delay.
    for (auto* p : panels) p->setMouseEnabled(false);
    after(kDoorDelay, [this] {
        door->setVisible(true);
        play("SFXRoom16Statue");
    });
}

void Room17::blink(int n) {
    rt::DisplayObject* light = lights[n - 1];
    // A tap on a light still blinking starts its blink over.
    rt_.clock->killTweensOf(light);
    light->setAlpha(0);
    rt::TweenOptions up;
    up.guard = guard();
    // The fade out starts when the fade in ends; 0.3 up and 0.2 down add up to kDoorDelay, so the
    // last blink ends about when the door appears.
    up.onComplete = [this, light] {
        rt::TweenOptions down;
        down.guard = guard();
        rt_.clock->tween(light->self(), 0.2, {{rt::Prop::Alpha, 0}}, down);
    };
    rt_.clock->tween(light->self(), 0.3, {{rt::Prop::Alpha, 0.5}}, up);
}

void Room17::goBack() {
    if (closeups.size() >= 5) {
        auto& books = closeup<CloseupRoom17_1>(1);
        auto& piano5 = closeup<CloseupRoom17_5>(5);
        if (books.geog->visible()) {
            books.geog->setVisible(false);
            return;
        }
        if (books.generic->visible()) {
            books.generic->setVisible(false);
            return;
        }
        if (piano5.puzzle->visible()) {
            piano5.puzzle->setVisible(false);
            return;
        }
    }
    Room::goBack();
}

}  // namespace museum
