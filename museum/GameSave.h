#pragma once
#include <cstddef>
#include <functional>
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

    // The most a save file can hold: the 2-byte prefix and at most 65535 bytes of text.
    static constexpr std::size_t kMaxFileBytes = 2 + 0xFFFF;

    // The record a first start plays with.
    static nlohmann::json defaultRecord();

    // Reads the record from the save file. A missing file is created empty; a file that
    // cannot be read or does not hold a JSON object gives the default record. Never throws.
    // A file whose length prefix is wrong but whose text after it is a whole JSON object
    // gives that object. A damaged file (anything else but a missing or empty one) is
    // reported on the storage's report and kept beside the save file before the first
    // save replaces it.
    static nlohmann::json load(rt::Runtime& runtime);

    // Writes jsonText as the whole save file in the background and returns at once.
    // The file is replaced atomically: it always holds the old or the new record.
    // If the write fails, a line goes to the storage's report and failed (optional)
    // later gets the reason on the event thread.
    static void save(rt::Runtime& runtime, const std::string& jsonText,
                     std::function<void(const std::string& reason)> failed = nullptr);
};

}  // namespace museum
