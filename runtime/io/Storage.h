#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rt {

// Reads a byte buffer as a sequence of length-prefixed UTF-8 strings
// (2-byte big-endian byte count, then the bytes).
class InputStream {
public:
    explicit InputStream(std::string bytes) : bytes_(std::move(bytes)) {}
    // Throws std::runtime_error with a readable text when the data ends early or the
    // bytes are not well-formed UTF-8 (the read position then stays where it was).
    std::string readUTF();
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

// Builds bytes for length-prefixed UTF-8 strings. Throws std::length_error for
// strings longer than 65535 bytes (the format cannot hold them).
class OutputStream {
public:
    void writeUTF(const std::string& text);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// What reading a file of the storage folder gave.
struct ReadResult {
    enum class Status {
        Ok,          // bytes holds the whole file
        Missing,     // no file of that name
        NotRegular,  // a folder, a device, a pipe or another special file in its place
        TooLarge,    // longer than the bound asked for (bytes is empty)
        Failed,      // it could not be opened or read (a link loop, no permission, ...)
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string reason;  // readable, when status is not Ok
    bool ok() const { return status == Status::Ok; }
};

class SharedStore;

// The application's private storage folder and its one background writer.
// Writes are applied in the order they were asked for; each replaces its file
// atomically (temporary file in the same folder, flushed, renamed over it).
// Reads take regular files only, never block, and stop at a bound.
class Storage {
public:
    using Report = std::function<void(std::string_view)>;
    // Damaged files set aside before they are replaced: this many are kept per file.
    static constexpr int kDamagedKept = 3;

    explicit Storage(std::filesystem::path dir);
    ~Storage();  // finishes queued writes
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path pathOf(const std::string& name) const { return dir_ / name; }

    // Lines a player should see whatever the debug log does (a save that failed, a
    // damaged file); the app sends them to stderr. Without a sink they go nowhere.
    void setReport(Report report) { report_ = std::move(report); }
    void report(std::string_view line) const {
        if (report_) report_(line);
    }

    bool exists(const std::string& name) const;
    // Creates an empty file if none exists; false if that fails or something else
    // than a regular file is in its place.
    bool createEmpty(const std::string& name);
    // The file's content if it is a regular file of at most maxBytes bytes. Opening
    // never waits (a pipe in the file's place is refused, not read).
    ReadResult read(const std::string& name, std::size_t maxBytes) const;
    // Removes temporary files that an atomic replacement of one of these files left
    // behind when the program was killed mid-write (only the writer's own naming:
    // NAME.tmp- and six characters). Returns how many went.
    int removeLeftovers(const std::vector<std::string>& names);
    // The next replacement of name (by either way of writing) first keeps the
    // file's present bytes beside it as NAME.damaged-<time>; of those, the newest
    // kDamagedKept stay.
    void keepBeforeReplacing(const std::string& name);

    // Synchronous atomic replacement; false on failure (old content kept, the reason
    // in *error). It does not wait for the background writer, so keep a file to one
    // of the two ways of writing.
    bool writeNow(const std::string& name, const std::string& bytes, std::string* error = nullptr);
    // Queues an atomic replacement on the background writer and returns at once.
    // `done` (optional) is called on the writer thread with the result and, on
    // failure, a readable reason.
    void writeLater(const std::string& name, std::string bytes,
                    std::function<void(bool ok, const std::string& error)> done = nullptr);
    // Blocks until every queued write has been applied.
    void flush();

    // The named shared key-value store of this folder, read from its file the first
    // time it is asked for and kept in memory for the rest of the run.
    SharedStore& sharedStore(const std::string& name);

private:
    struct Job {
        std::string name;
        std::string bytes;
        std::function<void(bool, const std::string&)> done;
    };
    void run();
    bool replace(const std::string& name, const std::string& bytes, std::string* error);
    void keepDamaged(const std::string& name);

    std::filesystem::path dir_;
    Report report_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::mutex keepMutex_;
    std::set<std::string> keep_;  // names to set aside before their next replacement
    std::map<std::string, std::unique_ptr<SharedStore>> stores_;
    std::thread worker_;
};

// Default data folder: $XDG_DATA_HOME/raroru, else ~/.local/share/raroru.
std::filesystem::path defaultDataDir();

}  // namespace rt
