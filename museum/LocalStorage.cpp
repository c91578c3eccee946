#include "museum/LocalStorage.h"

#include "runtime/Runtime.h"
#include "runtime/io/SharedStore.h"
#include "runtime/io/Storage.h"

namespace museum {

void LocalStorage::saveData(rt::Runtime& runtime, const std::string& storageName,
                            const nlohmann::json& record) {
    if (!runtime.storage || !record.is_object()) return;
    rt::SharedStore store(*runtime.storage, storageName);
    for (const auto& [key, value] : record.items()) store.set(key, value);
    if (!store.flush()) runtime.log.line("Couldn't flush shared storage " + storageName);
}

}  // namespace museum
