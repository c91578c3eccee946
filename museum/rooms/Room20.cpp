/*
 * Turns presses on the roof's parts into puzzle steps and brings up the helicopter that ends the
 * room. The constructor fills the room from its art and calls init(), which finds the parts, sets
 * the handlers and hides the later states. exitRoom() sets heliCalled_ and starts the flight; the
 * clip's last frame shows heliBtn, and a press there calls roomReady(). The star map stands apart
 * from this: showMap() puts it up and goBack() hides it.
 */
#include "museum/rooms/Room20.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Closeup.h"
#include "museum/rooms/room20/CloseupRoom20_3.h"
#include "museum/rooms/room20/CloseupRoom20_6.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room20", Room20)

Room20::Room20(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    Room20Link::_instance = this;
    roomId = 20;
    numCloseups = 7;
    rt_.art->populate(*this, "Room20");
    declare({"ItemHook", "ItemRopeRoom20", "ItemLamp", "ItemPliersRoom20", "ItemHookReady", "ItemHookComplete",
             "ItemMapRoom20", "ItemKeyRoom20", "ItemTube", "ItemPenPaper", "ItemGoatLeg", "ItemFuseRoom20",
             "ItemSulfur", "ItemTubeSulfur", "ItemTubeSulfurFuse", "ItemTubeSulfurFire", "ItemLupas", "ItemPaper"},
            {"SFXRoom14FireMatch", "SFXRoom20Crate", "SFXRoom20Heli", "SFXRoom20AC", "SFXRoom20Statue",
             "SFXRoom3Safe", "SFXRoom3BoxOpen", "SFXRoom20Electricity", "SFXRoom20Paper", "SFXRoom20Cage",
             "SFXRoom20Bulb", "SFXRoom2Lock", "SFXRoom3BoxClick", "SFXRoom16Statue", "SFXRoom6Open",
             "SFXRoom2Handle", "SFXRoom20Switch"});
    init();
}

Room20::~Room20() { letGoLink(); }

void Room20::letGoLink() {
    // Cleared only while it still points here: if a newer room has taken the link, the old one's
    // destructor must leave it alone. The test also lets the destructor call this again after
    // takeDown().
    if (Room20Link::_instance == this) Room20Link::_instance = nullptr;
}

void Room20::takeDown() {
    letGoLink();
    RoomClass::takeDown();
}

void Room20::init() {
    komin = part(*this, "komin");
    boxBtn = part(*this, "boxBtn");
    heliPad = part(*this, "heliPad");
    boxOpen = picture(*this, "boxOpen");
    fuse = picture(*this, "fuse");
    siara = picture(*this, "siara");
    smokeOnFire = picture(*this, "smokeOnFire");
    smokeGrenade = picture(*this, "smokeGrenade");
    heliAnim = part<rt::Clip>(*this, "heliAnim");
    // Looked up inside heliAnim, so heliAnim has to be found first.
    heliBtn = part(*heliAnim, "heliBtn");
    kuka = picture(*this, "kuka");
    rope = picture(*this, "rope");
    cageOpen = picture(*this, "cageOpen");
    cageLightOff = picture(*this, "cageLightOff");
    airConOpen = picture(*this, "airConOpen");
    airConEmpty = picture(*this, "airConEmpty");
    statueOpen = picture(*this, "statueOpen");
    windowOpen = picture(*this, "windowOpen");
    windowOpenLight = picture(*this, "windowOpenLight");

    Room::init();

    onPress(*heliPad, [this](rt::Event&) {
        if (!use("ItemTubeSulfurFire", Use::Consume, "SFXRoom14FireMatch")) return;
        heliPad->setVisible(false);
        smokeOnFire->setVisible(true);
        // With the coordinates already sent, the flight follows after a delay of 4. Otherwise this
        // press schedules nothing and exitRoom() is left to another caller.
        if (closeup<CloseupRoom20_6>(6).coordsSend) after(4, [this] { exitRoom(); });
    });
    onPress(*boxBtn, [this](rt::Event&) {
        // The press that opens the crate returns without collecting, so the items take another
        // press.
        if (!boxOpen->visible()) {
            if (!use("ItemGoatLeg", Use::Consume, "SFXRoom20Crate")) return;
            for (auto* o : {boxOpen, fuse, siara}) o->setVisible(true);
            return;
        }
        // Both items at once, from where each lies; with fewer than two free
        // slots the crate keeps them.
        if (Inventory::freeSlotCount() < 2) {
            pickUp2(*boxBtn, "ItemFuseRoom20", "ItemSulfur");  // refused: the panel shakes
            return;
        }
        pickUp(*fuse, "ItemFuseRoom20");
        pickUp(*siara, "ItemSulfur");
        takeAway(*boxBtn);
    });
    onPress(*komin, [this](rt::Event&) {
        // The hook's slot is free again before the key comes out.
        if (!use("ItemHookComplete", Use::Consume)) return;
        pickUp(*komin, "ItemKeyRoom20");
    });
    onPress(*heliBtn, [this](rt::Event&) {
        if (!heliCalled_) return;
        roomReady();
        stopLoop("SFXRoom20Heli");
    });

    heliAnim->setVisible(false);
    heliAnim->gotoAndStop(1);
    // The helicopter settles on its last frame; the ladder hangs down then.
    heliAnim->setOnEnterFrame([this](int frame) {
        // In a clip of 40 frames, frames 1 to 39 keep heliBtn hidden; frame 40 shows it and stops
        // the clip.
        bool landed = frame == heliAnim->totalFrames();
        heliBtn->setVisible(landed);
        if (landed) heliAnim->stop();
    });
    for (auto* o : {smokeOnFire, smokeGrenade, statueOpen, fuse, siara, boxOpen, windowOpen, windowOpenLight,
                    airConOpen, airConEmpty, cageOpen, cageLightOff})
        o->setVisible(false);

    // Created but not yet added to the room: starMap holds it until showMap() makes it a child.
    starMap = rt_.art->create("MapRoom20");
    starMap->setName("starMap");
    starMap->setVisible(false);

    setAlpha(0);
    showMe();
}

void Room20::showMap() {
    if (!playing()) return;
    addChild(starMap);  // on top of everything in the room
    starMap->setVisible(true);
    addBackButton();
}

bool Room20::anyCloseupOpen() const {
    // Closed closeups can stay in the list, so the parent tells whether one is on show.
    for (auto& c : closeups)
        if (c->parent() == this) return true;
    return false;
}

void Room20::goBack() {
    if (starMap && starMap->visible()) {
        starMap->setVisible(false);
        // An open closeup under the map still needs the button. With the map over closeup 3 and
        // its code panel showing, the first press hides the map, the second the panel, and the
        // third reaches Room::goBack().
        if (!anyCloseupOpen()) removeBackButton();
        return;
    }
    // Closeup 6 is the highest one fetched below, so a shorter list goes straight to
    // Room::goBack().
    if (closeups.size() >= 6) {
        auto& tele = closeup<CloseupRoom20_3>(3);
        for (auto* panel : {tele.code, tele.telescope, tele.view}) {
            if (panel->visible()) {
                panel->setVisible(false);
                return;
            }
        }
        auto& radio = closeup<CloseupRoom20_6>(6);
        if (radio.puzzle->visible()) {
            radio.puzzle->setVisible(false);
            return;
        }
    }
    Room::goBack();
}

void Room20::exitRoom() {
    // The flag lets the flight start once; a later call would otherwise send the clip back to
    // frame 1 and start the sound again.
    if (heliCalled_ || !playing()) return;
    heliCalled_ = true;
    smokeOnFire->setVisible(false);
    smokeGrenade->setVisible(true);
    heliAnim->setVisible(true);
    heliAnim->gotoAndPlay(1);
    loop("SFXRoom20Heli");
}

}  // namespace museum
