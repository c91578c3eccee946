/*
 * Tracks the sheet on the table as an item type in currentSheet and its picture in currentPaint,
 * which are set and cleared together. A click on the table looks up the selected item in kSheets,
 * gives back the sheet lying there and shows the new one.
 */
#include "museum/rooms/room13/CloseupRoom13_4.h"

#include <array>
#include <utility>

#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room13::CloseupRoom13_4", CloseupRoom13_4)

namespace {
// Each sheet and the picture it makes on the table.
constexpr std::array<std::pair<const char*, const char*>, 5> kSheets{{
    {"ItemBlueprintLever", "bLever"},
    {"ItemAbsBlue", "aBlue"},
    {"ItemAbsYellow", "aYellow"},
    {"ItemDecoy1", "d1"},
    {"ItemDecoy2", "d2"},
}};
}  // namespace

CloseupRoom13_4::CloseupRoom13_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom13_4") {
    tableBtn = object("tableBtn");
    for (auto& [type, name] : kSheets) picture(name)->setVisible(false);
    onClick(*tableBtn, [this](rt::Event&) { clickTable(); });
}

// Null marks an item that is not a sheet; clickTable() then stops before anything leaves the
// inventory.
rt::DisplayObject* CloseupRoom13_4::pictureOf(const std::string& type) const {
    for (auto& [t, name] : kSheets)
        if (type == t) return object(name);
    return nullptr;
}

void CloseupRoom13_4::returnSheet() {
    if (currentSheet.empty()) return;
    rt::Rect b = tableBtn->bounds(nullptr);
    // With every slot taken the sheet stays where it is rather than vanish.
    if (!Inventory::addItem(currentSheet, static_cast<int>(b.x + b.w / 2), static_cast<int>(b.y + b.h / 2))) return;
    currentSheet.clear();
    if (currentPaint) currentPaint->setVisible(false);
    currentPaint = nullptr;
}

void CloseupRoom13_4::clickTable() {
    std::string sel = Inventory::getSelectedType();
    if (sel == "na") {
        if (currentSheet == "ItemBlueprintLever") returnSheet();
        return;
    }
    rt::DisplayObject* paint = pictureOf(sel);
    if (!paint) return;
    // The new sheet leaves the inventory first, so that its slot is free for the one coming back.
    removeItem(sel);
    returnSheet();
    paint->setVisible(true);
    currentSheet = sel;
    currentPaint = paint;
}

}  // namespace museum
