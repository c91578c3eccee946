#pragma once
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class Storage;

// A named, persistent set of key-value pairs private to the application,
// kept as one JSON file in the storage folder. flush() writes it at once.
class SharedStore {
public:
    SharedStore(Storage& storage, std::string name);
    void set(const std::string& key, const nlohmann::json& value);
    // The value stored under key, or null.
    nlohmann::json get(const std::string& key) const;
    // Writes every pair to persistent storage before returning; false on failure.
    bool flush();
    const std::string& name() const { return name_; }
    std::string fileName() const { return name_ + ".kv"; }

private:
    Storage& storage_;
    std::string name_;
    nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace rt
