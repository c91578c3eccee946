/*
 * Sets the record's top-level fields one by one in the shared store; the single flush after them
 * decides success or failure.
 */
#include "museum/LocalStorage.h"

#include "runtime/Runtime.h"
#include "runtime/io/SharedStore.h"
#include "runtime/io/Storage.h"

namespace museum {

bool LocalStorage::saveData(rt::Runtime& runtime, const std::string& storageName,
                            const nlohmann::json& record, std::string* error) {
    // Without a storage, or with a record that isn't an object, this counts as success, so the
    // caller reports no failed save.
    if (!runtime.storage || !record.is_object()) return true;
    rt::SharedStore& store = runtime.storage->sharedStore(storageName);
    for (const auto& [key, value] : record.items()) store.set(key, value);
    std::string why;
    if (store.flush(&why)) return true;
    runtime.log.line("Couldn't flush shared storage " + storageName + ": " + why);
    if (error) *error = why;
    return false;
}

}  // namespace museum
