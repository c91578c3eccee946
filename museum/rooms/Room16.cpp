/*
 * Runs the sculpture hall's room view, where each solved obstacle uncovers the next by changing
 * visibility. Pressing away the two brick layers shows the statue's button, and the pry bar used
 * there shows the statue in its new place, the painting and closeup button 3. The brick and statue
 * steps are copied into closeup 6, so both views agree. The closeups report back through the
 * public pointers, and the exit waits until both door wings are hidden.
 */
#include "museum/rooms/Room16.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room16/CloseupRoom16_4.h"
#include "museum/rooms/room16/CloseupRoom16_6.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room16", Room16)

Room16::Room16(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 16;
    numCloseups = 6;
    rt_.art->populate(*this, "Room16");
    declare({"ItemPuzzlePiece", "ItemPrybarRoom16", "ItemStoneKey"},
            {"SFXRoom16Stones", "SFXRoom16Statue", "SFXRoom16Pieces", "SFXRoom15Chain", "SFXRoom7Door",
             "SFXRoom16Lever", "SFXRoom8Handle", "Click"});
    init();
}

void Room16::init() {
    closeupBtn3 = part(*this, "closeup_btn_3");
    closeupBtn5 = part(*this, "closeup_btn_5");
    bricksA = part(*this, "bricksA");
    bricksB = part(*this, "bricksB");
    statueBtn = part(*this, "statueBtn");
    statue = picture(*this, "statue");
    painting = picture(*this, "painting");
    puzzleOpen = picture(*this, "puzzle_open");
    pictureDone = picture(*this, "picture_done");
    puzzlePiece = picture(*this, "puzzle_piece");
    prybar = picture(*this, "prybar");
    key = part(*this, "key");
    triggerA = part(*this, "triggerA");
    triggerB = part(*this, "triggerB");
    triggerC = picture(*this, "triggerC");
    // The wings are covers: they take presses, so none reaches the doorway.
    doorLeft = part(*this, "door_left");
    doorRight = part(*this, "door_right");
    doorBtn = part(*this, "door_btn");

    Room::init();

    onPress(*key, [this](rt::Event&) { pickUp(*key, "ItemStoneKey"); });
    // The flag set here belongs to closeup 4, although the button is numbered 3, so renumbering
    // either one means changing this link too.
    onPress(*closeupBtn3, [this](rt::Event&) { closeup<CloseupRoom16_4>(4).canClick = true; });
    onPress(*bricksA, [this](rt::Event&) {
        play("SFXRoom16Stones");
        takeAway(*bricksA);
    });
    onPress(*bricksB, [this](rt::Event&) {
        if (bricksA->visible()) return;  // the outer layer comes away first
        play("SFXRoom16Stones");
        // The statue's button appears with the loss of the second layer, so the pry bar cannot be
        // spent while bricks still cover the base.
        statueBtn->setVisible(true);
        takeAway(*bricksB);
        closeup<CloseupRoom16_6>(6).bricks->setVisible(false);
    });
    onPress(*statueBtn, [this](rt::Event&) {
        // Everything below depends on the pry bar being consumed; without it the statue stays put
        // and closeup 6 is left unchanged.
        if (!use("ItemPrybarRoom16", Use::Consume, "SFXRoom16Statue")) return;
        for (auto* o : {statue, closeupBtn3, painting}) o->setVisible(true);
        takeAway(*statueBtn);
        closeup<CloseupRoom16_6>(6).statue->setVisible(true);
    });
    onPress(*doorBtn, [this](rt::Event&) {
        // One open wing is not enough: with the left hidden and the right still visible, the press
        // ends here.
        if (doorLeft->visible() || doorRight->visible()) return;
        roomReady();
    });
    // The trigger stone is worked in closeup 6; in the room it only shows.
    onPress(*triggerA, [](rt::Event&) {});
    onPress(*triggerB, [](rt::Event&) {});

    for (auto* o : {closeupBtn3, closeupBtn5, statueBtn, triggerB, triggerC, statue, puzzleOpen, key, painting,
                    pictureDone})
        o->setVisible(false);
    setAlpha(0);
    showMe();
}

}  // namespace museum
