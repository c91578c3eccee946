/*
 * Loads a store's JSON file into data_ when the store is made, then serves set and get from
 * memory; changes reach the disk only when flush writes the whole object through Storage.
 */
#include "runtime/io/SharedStore.h"

#include "runtime/io/Storage.h"

namespace rt {

SharedStore::SharedStore(Storage& storage, std::string name)
    : storage_(storage), name_(std::move(name)) {
    // Pairs stored by earlier runs stay, so they are read back before anything is set.
    ReadResult r = storage_.read(fileName(), kMaxFileBytes);
    if (r.status == ReadResult::Status::Missing) return;
    std::string why = r.reason;
    if (r.ok()) {
        // Exceptions are off, so broken JSON gives a discarded value that fails is_object() like
        // any other non-object.
        auto stored = nlohmann::json::parse(r.bytes, nullptr, false);
        if (stored.is_object()) {
            data_ = std::move(stored);
            return;
        }
        if (r.bytes.empty()) return;  // nothing stored yet
        why = storage_.pathOf(fileName()).string() + " does not hold a JSON object";
    }
    storage_.report("The shared storage " + name_ + " is damaged (" + why + "); it starts empty");
    storage_.keepBeforeReplacing(fileName());
}

void SharedStore::set(const std::string& key, const nlohmann::json& value) {
    data_[key] = value;
}

nlohmann::json SharedStore::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? nlohmann::json() : *it;
}

bool SharedStore::flush(std::string* error) {
    // Text that is not valid UTF-8 is written with replacement characters; by default dump would
    // throw.
    const std::string text =
        data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return storage_.writeNow(fileName(), text, error);
}

}  // namespace rt
