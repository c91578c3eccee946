#include "museum/ui/Inventory.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

Inventory* Inventory::_instance = nullptr;

RT_REGISTER_CLASS("museum.ui.Inventory", Inventory)

Inventory::Inventory(rt::Runtime& runtime) : rt_(runtime) {
    _instance = this;
    rt_.art->populate(*this, "Inventory");
}

Inventory::~Inventory() {
    if (_instance == this) _instance = nullptr;
}

// Items arrive with the item rules; until then the panel never holds any.
void Inventory::clearAll() {}

std::string Inventory::getSelectedType() { return "na"; }

std::vector<std::string> Inventory::heldTypes() { return {}; }

rt::DisplayObject* Inventory::objectOfType(const std::string&) { return nullptr; }

}  // namespace museum
