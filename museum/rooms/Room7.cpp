/*
 * Runs the gallery's lever and exit, and keeps the room's own picture of the painting board.
 * setPainting() makes that copy on its first call and reuses it for later pictures. goBack() hides
 * the inner panels of closeups 5 and 3 before it lets the base class act.
 */
#include "museum/rooms/Room7.h"

#include "museum/SceneParts.h"
#include "museum/rooms/room7/CloseupRoom7_3.h"
#include "museum/rooms/room7/CloseupRoom7_5.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room7", Room7)

Room7::Room7(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 7;
    numCloseups = 5;
    rt_.art->populate(*this, "Room7");
    declare({"ItemLeverRoom7", "ItemWoodenPiece", "ItemPanel", "ItemGlass", "ItemPliersRoom7", "ItemNeedle",
             "ItemKeyRoom7"},
            {"SFXRoom7Handle", "SFXRoom7Numbers", "SFXRoom7Figures", "SFXRoom7Door", "SFXRoom5LockerOpen",
             "SFXRoom6Open", "SFXRoom7Painting"});
    init();
}

void Room7::init() {
    // Found before the closeups are built: the painting's closeup draws the
    // first copy of the board while it is made.
    leverPlaced = picture(*this, "lever_placed");
    panelPlaced = picture(*this, "panel_placed");
    boxOpen = picture(*this, "box_open");
    openPainting = picture(*this, "open_painting");
    // Far views of what lies in the closeups: presses on them open the closeup.
    magGlass = picture(*this, "mag_glass");
    pliers = picture(*this, "pliers");
    woodenPiece = picture(*this, "wooden_piece");
    panelPart = picture(*this, "panel_part");
    doorOpen = part(*this, "door_open");
    rt::DisplayObject* leverPart = part(*this, "lever_part");

    Room::init();

    onPress("lever_btn", [this, leverPart](rt::Event& e) {
        pickUpNear(*e.currentTarget, "ItemLeverRoom7", *leverPart, {}, {leverPart});
    });
    onPress(*doorOpen, [this](rt::Event&) { roomReady(); });

    // Done after Room::init(), so if a closeup showed one of these while being built, it would be
    // hidden again here.
    for (rt::DisplayObject* o : {openPainting, doorOpen, panelPlaced, boxOpen, leverPlaced}) o->setVisible(false);
    setAlpha(0);
    showMe();
}

void Room7::goBack() {
    auto* hint = closeup<CloseupRoom7_5>(5).codeHint();
    // Each return spends the press on one panel: with both visible, the hint goes first, the code
    // panel second, and the third press reaches Room::goBack().
    if (hint->visible()) return hint->setVisible(false);
    auto* panel = closeup<CloseupRoom7_3>(3).codePanel();
    if (panel->visible()) return panel->setVisible(false);
    Room::goBack();
}

void Room7::setPainting(std::shared_ptr<rt::BitmapData> image) {
    // The button is looked up here and not in init(), so a call during Room::init() works too. A
    // null image on the first call still makes the copy.
    if (!copy_) copy_ = std::make_unique<LiveCopy>(*this, *part(*this, "closeup_btn_5"), "painting_copy");
    copy_->show(std::move(image));
}

}  // namespace museum
