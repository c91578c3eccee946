#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace rt {
struct Runtime;
}

namespace museum {

// Mirrors the progress record into the platform's shared key-value storage.
// The mirror is only ever written; keys stored once stay even when a later record lacks them.
class LocalStorage {
public:
    // Copies every field of record into the storage named storageName and flushes it,
    // so the pairs are on persistent storage when the call returns. The storage is
    // read once per run, the first time it is used; a save only writes it. False if the
    // flush failed (the reason in *error).
    static bool saveData(rt::Runtime& runtime, const std::string& storageName,
                         const nlohmann::json& record, std::string* error = nullptr);
};

}  // namespace museum
