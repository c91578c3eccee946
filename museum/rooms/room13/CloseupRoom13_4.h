#pragma once
#include <string>

#include "museum/rooms/Closeup.h"

namespace museum {

// The viewing table: one sheet at a time lies on its lit glass, and the light
// shows what is drawn through it. Laying another sheet gives the first back;
// the lever blueprint is taken back with an empty hand; every other sheet comes
// back when the closeup is closed.
class CloseupRoom13_4 : public Closeup {
public:
    explicit CloseupRoom13_4(rt::Runtime& runtime);

    // The item type of the sheet on the table ("" when none) and its picture.
    std::string currentSheet;
    rt::DisplayObject* currentPaint = nullptr;
    rt::DisplayObject* tableBtn = nullptr;

    // Gives the sheet on the table back to the inventory (the room's Back).
    void returnSheet();

private:
    void clickTable();
    rt::DisplayObject* pictureOf(const std::string& type) const;
};

}  // namespace museum
