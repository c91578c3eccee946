#pragma once
#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// One item in an inventory slot: a click area and the item's picture, centred
// on the item's origin (the slot centre).
class InventoryItem : public rt::Container {
public:
    InventoryItem(rt::Runtime& runtime, std::string type, int slot);
    std::string type;
    int slot;
    std::shared_ptr<rt::DisplayObject> clickArea;
    std::shared_ptr<rt::Bitmap> picture;
};

}  // namespace museum
