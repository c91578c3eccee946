/*
 * Sets up the gallery's room view: two loose sheets, the way out, and a miniature of closeup 6's
 * painting. The far views are looked up before Room::init because closeup 6 calls back into the
 * room while it is being built, and setPainting needs closeupBtn6 by then. Going back first clears
 * the viewing table in closeup 4.
 */
#include "museum/rooms/Room13.h"

#include "museum/PictureSlices.h"
#include "museum/SceneParts.h"
#include "museum/rooms/room13/CloseupRoom13_4.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room13", Room13)

Room13::Room13(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 13;
    numCloseups = 6;
    rt_.art->populate(*this, "Room13");
    declare({"ItemPrybarRoom13", "ItemAbsBlue", "ItemAbsYellow", "ItemBlueprintLever", "ItemKeyRoom13",
             "ItemDecoy1", "ItemDecoy2"},
            {"SFXRoom13Drawer", "SFXRoom3Button", "SFXRoom3Safe", "SFXRoom6Open", "SFXRoom13Lever",
             "SFXRoom13Vent"});
    init();
}

// Defined here because the header only forward-declares LiveCopy, and unique_ptr needs the
// complete type to delete it.
Room13::~Room13() = default;

void Room13::init() {
    closeupBtn5 = part(*this, "closeup_btn_5");
    closeupBtn6 = part(*this, "closeup_btn_6");
    p3 = picture(*this, "p3");
    prybar = picture(*this, "prybar");
    drawer = picture(*this, "drawer");
    mPainting = picture(*this, "mPainting");
    safe = part(*this, "safe");
    for (int i = 0; i < 4; ++i) {
        wheels[i] = part<rt::TextField>(*this, "s" + std::to_string(i + 1));
        picture(*this, wheels[i]->name());  // the wheels turn in closeup 6 only
    }
    lever = picture(*this, "lever");
    leverDown = picture(*this, "leverDown");
    ladder = picture(*this, "ladder");
    shaft = part(*this, "shaft");

    // Closeup 6 is built here and gives the room its painting.
    Room::init();

    auto* p1 = part(*this, "p1");
    auto* p2 = part(*this, "p2");
    onPress(*p1, [this, p1](rt::Event&) { pressSheet(*p1, "ItemDecoy1"); });
    onPress(*p2, [this, p2](rt::Event&) { pressSheet(*p2, "ItemDecoy2"); });
    onPress(*shaft, [this](rt::Event&) { roomReady(); });
    onPress(*safe, [](rt::Event&) {});  // the door only opens to its wheels, in closeup 6

    for (auto* o : {closeupBtn5, drawer, shaft, mPainting, leverDown}) o->setVisible(false);
    setAlpha(0);
    showMe();
}

// The item is picked up from the middle of the sheet's bounds: a sheet at (100, 40) measuring 60
// by 20 gives (130, 50).
void Room13::pressSheet(rt::DisplayObject& sheet, const char* type) {
    rt::Rect b = sheet.bounds(nullptr);
    pickUpAt(sheet, type, {b.x + b.w / 2, b.y + b.h / 2});
}

void Room13::setPainting(std::shared_ptr<rt::BitmapData> pixels) {
    // The copy is made on the first call, over the button; later calls only give the same copy new
    // pixels.
    if (!painting_) painting_ = std::make_unique<LiveCopy>(*this, *closeupBtn6, "painting");
    painting_->show(std::move(pixels));
}

// Null until setPainting has been called once.
rt::Bitmap* Room13::painting() const { return painting_ ? painting_->bitmap() : nullptr; }

void Room13::goBack() {
    // Closeups are numbered from 1, so number 4 exists only when at least four have been built.
    if (closeups.size() >= 4) {
        auto& table = closeup<CloseupRoom13_4>(4);
        table.returnSheet();
    }
    // The base Back comes last, so the sheet is handed back before the closeup is closed.
    Room::goBack();
}

}  // namespace museum
