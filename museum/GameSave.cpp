#include "museum/GameSave.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "runtime/Runtime.h"
#include "runtime/io/Storage.h"

namespace museum {

nlohmann::json GameSave::defaultRecord() {
    return nlohmann::json{{"saved", true}, {"curChapter", 0}, {"music", 1}, {"effects", 1}};
}

nlohmann::json GameSave::load(rt::Runtime& runtime) {
    std::optional<std::string> text;
    if (rt::Storage* storage = runtime.storage) {
        if (!storage->exists(kFileName)) storage->createEmpty(kFileName);
        if (std::optional<std::string> bytes = storage->read(kFileName)) {
            try {
                rt::InputStream in(std::move(*bytes));
                text = in.readUTF();
            } catch (const std::exception& e) {
                runtime.log.line(std::string("Couldn't load due to error: ") + e.what());
            }
        }
    }
    if (!text || text->empty()) {
        text = defaultRecord().dump();
        runtime.log.line(*text);
    }
    nlohmann::json record = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!record.is_object()) return defaultRecord();
    return record;
}

void GameSave::save(rt::Runtime& runtime, const std::string& jsonText) {
    runtime.log.line("SAVING: " + jsonText);
    rt::Storage* storage = runtime.storage;
    if (!storage) return;
    rt::OutputStream out;
    try {
        out.writeUTF(jsonText);
    } catch (const std::length_error& e) {
        // The format cannot hold it; keep the last good file rather than write a broken one.
        runtime.log.line(std::string("Couldn't save, the old save file stays: ") + e.what());
        return;
    }
    storage->writeLater(kFileName, out.bytes());
}

}  // namespace museum
