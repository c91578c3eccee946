/*
 * Runs the curiosity shop's lid, vent, stool and exit lock, and exposes the objects its closeups
 * change. The lid and vent are small state machines that read their stage from which drawing is
 * visible. The two stool objects use alpha instead: 0 means untouched and still pressable, 1 means
 * done. The exit needs the placed stool and then the key, in that order, before roomReady is
 * called. Back closes the look into the vase before anything else.
 */
#include "museum/rooms/Room19.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room19/CloseupRoom19_4.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room19", Room19)

Room19::Room19(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 19;
    numCloseups = 7;
    rt_.art->populate(*this, "Room19");
    declare({"ItemHandleRoom19", "ItemScrewdriverRoom19", "ItemVent", "ItemCable", "ItemCashierHandle", "ItemFilm",
             "ItemStoolBroken", "ItemChairLeg", "ItemStool", "ItemKeyRoom19"},
            {"SFXRoom2Handle", "SFXRoom2OpenCase", "SFXRoom19ScrewFan", "SFXRoom8Chair", "SFXRoom19Film",
             "SFXRoom19RadioTear", "SFXRoom6Open", "SFXRoom9Fuse", "SFXRoom19TVButton", "SFXRoom19TV", "Collect",
             "SFXRoom19CashLever", "SFXRoom19CashButton", "SFXRoom10Runes", "SFXRoom16Statue"});
    init();
}

void Room19::init() {
    lidBtn = part(*this, "lidBtn");
    ventBtn = part(*this, "ventBtn");
    stool = part(*this, "stool");
    stoolPlaced = part(*this, "stool_placed");
    closeupBtn5 = part(*this, "closeup_btn_5");
    lid1 = picture(*this, "lid1");
    lid2 = picture(*this, "lid2");
    v1 = picture(*this, "v1");
    v2 = picture(*this, "v2");
    drawer = picture(*this, "drawer");
    film = picture(*this, "film");
    tvGameOn = picture(*this, "tvGameOn");
    tvOn = picture(*this, "tvOn");
    symbols = picture(*this, "symbols");
    shelfHandle = picture(*this, "shelfHandle");
    vaseScrewdriver = picture(*this, "vaseScrewdriver");
    toysCleared = picture(*this, "toysCleared");
    viewerFilm = picture(*this, "viewerFilm");
    cashHandleUp = picture(*this, "cashHandleUp");
    cashHandleDown = picture(*this, "cashHandleDown");
    radioTear1 = picture(*this, "radioTear1");
    radioTear2 = picture(*this, "radioTear2");
    wallBrickOpen = picture(*this, "wallBrickOpen");

    Room::init();

    onPress(*lidBtn, [this](rt::Event&) { pressLid(); });
    onPress(*ventBtn, [this](rt::Event&) { pressVent(); });
    onPress(*stool, [this](rt::Event&) {
        // Alpha 0 means the stool has not been taken yet; testing it here stops a second press
        // from giving the item again.
        if (stool->alpha() != 0) return;
        if (!pickUpAt(*stool, "ItemStoolBroken", middleOf(*stool))) return;  // every slot taken: the stool stays
        // The patch of bare floor where the stool lay now shows, and takes no press.
        stool->setVisible(true);
        // This alpha is also the taken mark that the check at the top of the handler reads.
        stool->setAlpha(1);
        stool->setMouseEnabled(false);
        stool->setMouseChildren(false);
    });
    onPress(*stoolPlaced, [this](rt::Event&) {
        // The alpha test comes before use, so a press on a stool already in place never reaches
        // the inventory.
        if (stoolPlaced->alpha() != 0 || !use("ItemStool", Use::Consume, "SFXRoom8Chair")) return;
        stoolPlaced->setAlpha(1);
    });
    onPress("door_btn", [this](rt::Event&) {
        // Without the stool the lock is out of reach: the key stays selected.
        if (stoolPlaced->alpha() != 1 || !use("ItemKeyRoom19", Use::Consume)) return;
        roomReady();
    });

    // Alpha 0 is the starting state the stool handlers test for, so hiding these two with
    // setVisible instead would lose the presses.
    stoolPlaced->setAlpha(0);
    stool->setAlpha(0);
    for (auto* o : {symbols, tvGameOn, closeupBtn5, toysCleared, cashHandleUp, cashHandleDown, radioTear1, radioTear2, wallBrickOpen, tvOn, film, drawer, v1, v2, lid1, lid2}) o->setVisible(false);
    setAlpha(0);
    showMe();
}

// A hit area is in the object's own coordinates, so its middle is converted to the stage: x 10, y
// 20, width 40 and height 60 give the local point 30, 50. Without a hit area, the middle of the
// bounds is returned with no conversion.
rt::Point Room19::middleOf(const rt::DisplayObject& obj) {
    if (const auto& hit = obj.hitArea()) return obj.localToGlobal({hit->x + hit->w / 2, hit->y + hit->h / 2});
    rt::Rect b = obj.bounds(nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// The first successful press fits the handle and shows lid1; the next one opens the lid and needs
// no item.
void Room19::pressLid() {
    if (!lid1->visible()) {
        if (!use("ItemHandleRoom19", Use::Consume, "SFXRoom2Handle")) return;
        lid1->setVisible(true);
    } else if (!lid2->visible()) {
        lid1->setVisible(false);
        lid2->setVisible(true);
        // Opening hides lid1, so another press would land in the first branch and ask for the
        // handle again; hiding the button prevents that.
        lidBtn->setVisible(false);
        closeupBtn5->setVisible(true);
        play("SFXRoom2OpenCase");
    }
}

// Unlike the lid, v1 stays visible after the second step, so once v2 shows too, further presses
// match neither branch and do nothing.
void Room19::pressVent() {
    if (!v1->visible()) {
        if (!use("ItemScrewdriverRoom19", Use::Consume, "SFXRoom19ScrewFan")) return;
        v1->setVisible(true);
    } else if (!v2->visible()) {
        // The cover comes off in the hand; with every slot taken it stays on.
        if (!Room::pickUpNear(*ventBtn, "ItemVent", *v2)) return;
        v2->setVisible(true);
    }
}

void Room19::goBack() {
    // The vase is reached through closeup 4, so the check waits until that closeup exists.
    if (closeups.size() >= 4) {
        auto& vaseView = closeup<CloseupRoom19_4>(4);
        if (vaseView.vase->visible()) {
            vaseView.vase->setVisible(false);
            return;
        }
    }
    Room::goBack();
}

}  // namespace museum
