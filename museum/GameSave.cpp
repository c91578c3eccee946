/*
 * Loads the progress record as JSON and writes it back in the background. load() works down a
 * ladder: the text framed by the length prefix, then the bytes after that prefix, then the default
 * record, so its caller gets a JSON object whatever the disk holds. save() frames the text in
 * memory first and hands only finished bytes to the storage's writer. The two meet in the file
 * name and the framing and keep no state between calls.
 */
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

namespace {

// With exceptions off, a syntax error yields a discarded value, which is no object. Broken text
// and valid JSON of another kind, such as [1], therefore both come back as null.
nlohmann::json objectOrNull(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    return j.is_object() ? j : nlohmann::json();
}

}  // namespace

nlohmann::json GameSave::load(rt::Runtime& runtime) {
    std::optional<std::string> text;
    std::string damage;  // why the file on disk cannot be used, if it cannot
    rt::Storage* storage = runtime.storage;
    rt::ReadResult file;
    // Without a storage, text stays unset and damage empty, so the default record is used.
    if (storage) {
        if (!storage->exists(kFileName)) storage->createEmpty(kFileName);
        file = storage->read(kFileName, kMaxFileBytes);
        if (file.ok()) {
            try {
                rt::InputStream in(file.bytes);
                text = in.readUTF();
            } catch (const std::exception& e) {
                runtime.log.line(std::string("Couldn't load due to error: ") + e.what());
            }
            if (text && !text->empty() && objectOrNull(*text).is_object()) return objectOrNull(*text);
            // An empty file, or two bytes that read as empty text, is not damage. Bytes 00 00 7B
            // also read as empty text, but the leftover byte sends the file through the second
            // attempt.
            if (!file.bytes.empty() && !(text && text->empty() && file.bytes.size() == 2)) {
                // A length prefix that does not match, over a record that is whole.
                nlohmann::json whole = file.bytes.size() > 2 ? objectOrNull(file.bytes.substr(2)) : nlohmann::json();
                if (whole.is_object()) {
                    runtime.log.line("The save file's length prefix is wrong; its record reads whole");
                    return whole;
                }
                damage = file.bytes.size() < 2 ? "it ends inside its length prefix"
                         : text                ? "it does not hold a JSON object"
                                               : "it is shorter than its length prefix says";
            }
        } else if (file.status != rt::ReadResult::Status::Missing) {
            damage = file.reason;
        }
    }
    if (!damage.empty()) {
        const bool bytes = file.status == rt::ReadResult::Status::Ok || file.status == rt::ReadResult::Status::TooLarge;
        storage->report("The save file " + storage->pathOf(kFileName).string() + " cannot be used (" + damage +
                        "); the game starts from a new record" +
                        (bytes ? " and keeps the old file beside it at the first save" : ""));
        storage->keepBeforeReplacing(kFileName);
        // Drops text that was read but held no object, so the default below takes its place.
        text.reset();
    }
    if (!text || text->empty()) {
        text = defaultRecord().dump();
        runtime.log.line(*text);
    }
    nlohmann::json record = objectOrNull(*text);
    if (!record.is_object()) return defaultRecord();
    return record;
}

void GameSave::save(rt::Runtime& runtime, const std::string& jsonText,
                    std::function<void(const std::string&)> failed) {
    runtime.log.line("SAVING: " + jsonText);
    rt::Storage* storage = runtime.storage;
    // Without a storage the call ends here and failed is not called.
    if (!storage) return;
    rt::OutputStream out;
    try {
        out.writeUTF(jsonText);
    } catch (const std::length_error& e) {
        // The format cannot hold it; keep the last good file rather than write a broken one.
        runtime.log.line(std::string("Couldn't save, the old save file stays: ") + e.what());
        storage->report(std::string("Couldn't save progress: ") + e.what());
        // This callback runs inside save(), before it returns; a failed write reports through the
        // queue instead.
        if (failed) failed(e.what());
        return;
    }
    // The line goes out from the writer at once (the run may be ending); the caller
    // hears of it on the event thread.
    auto done = [storage, &queue = runtime.queue, failed](bool ok, const std::string& reason) {
        if (ok) return;
        storage->report("Couldn't save progress: " + reason);
        if (failed) queue.post([failed, reason] { failed(reason); });
    };
    // The callback holds the storage by pointer and the queue by reference, so both must outlive
    // the pending write.
    storage->writeLater(kFileName, out.bytes(), std::move(done));
}

}  // namespace museum
