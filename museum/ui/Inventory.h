#pragma once
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// The inventory panel at the right edge of the play screen. The items and
// their combinations grow here; the game controller needs the panel, its
// background, its room number and emptying it between rooms.
class Inventory : public rt::Container {
public:
    static Inventory* _instance;
    explicit Inventory(rt::Runtime& runtime);
    ~Inventory() override;
    // Removes every item (between rooms).
    void clearAll();
    // The selected item's type, "na" when none.
    static std::string getSelectedType();
    // The types held, in slot order.
    static std::vector<std::string> heldTypes();
    // The shown item of a type, or nullptr.
    static rt::DisplayObject* objectOfType(const std::string& type);

private:
    rt::Runtime& rt_;
};

}  // namespace museum
