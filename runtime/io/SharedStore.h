#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class Storage;

// A named, persistent set of key-value pairs private to the application, kept as
// one JSON file in the storage folder. The file is read once, when the store is
// made, and from then on only written: flush() writes every pair at once.
class SharedStore {
public:
    // The largest store file that is read back. A larger one, or one that is not a
    // JSON object, is damaged: the store starts empty, says so on the storage's
    // report, and the damaged file is kept beside it before it is first replaced.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    SharedStore(Storage& storage, std::string name);
    void set(const std::string& key, const nlohmann::json& value);
    // The value stored under key, or null.
    nlohmann::json get(const std::string& key) const;
    // Writes every pair to persistent storage before returning; false on failure
    // (the reason in *error), and the file on disk is then untouched.
    bool flush(std::string* error = nullptr);
    const std::string& name() const { return name_; }
    std::string fileName() const { return name_ + ".kv"; }

private:
    Storage& storage_;
    std::string name_;
    nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace rt
