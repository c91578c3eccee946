#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace rt {
struct Runtime;
}

namespace museum {

// The save file "saveData.dat" in the application storage folder: a 2-byte big-endian
// byte count, then the progress record as JSON text in UTF-8, nothing after it.
class GameSave {
public:
    static constexpr const char* kFileName = "saveData.dat";

    // The record a first start plays with.
    static nlohmann::json defaultRecord();

    // Reads the record from the save file. A missing file is created empty; a file that
    // cannot be read or does not hold a JSON object gives the default record. Never throws.
    static nlohmann::json load(rt::Runtime& runtime);

    // Writes jsonText as the whole save file in the background and returns at once.
    // The file is replaced atomically: it always holds the old or the new record.
    static void save(rt::Runtime& runtime, const std::string& jsonText);
};

}  // namespace museum
