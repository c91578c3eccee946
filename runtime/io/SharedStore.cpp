#include "runtime/io/SharedStore.h"

#include "runtime/io/Storage.h"

namespace rt {

SharedStore::SharedStore(Storage& storage, std::string name)
    : storage_(storage), name_(std::move(name)) {
    // Pairs stored by earlier runs stay, so they are read back before anything is set.
    if (auto bytes = storage_.read(fileName())) {
        auto stored = nlohmann::json::parse(*bytes, nullptr, false);
        if (stored.is_object()) data_ = std::move(stored);
    }
}

void SharedStore::set(const std::string& key, const nlohmann::json& value) {
    data_[key] = value;
}

nlohmann::json SharedStore::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? nlohmann::json() : *it;
}

bool SharedStore::flush() {
    const std::string text =
        data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return storage_.writeNow(fileName(), text);
}

}  // namespace rt
