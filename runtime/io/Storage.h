#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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

// The application's private storage folder and its one background writer.
// Writes are applied in the order they were asked for; each replaces its file
// atomically (temporary file in the same folder, flushed, renamed over it).
class Storage {
public:
    explicit Storage(std::filesystem::path dir);
    ~Storage();  // finishes queued writes
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path pathOf(const std::string& name) const { return dir_ / name; }

    bool exists(const std::string& name) const;
    // Creates an empty file if none exists; false if that fails.
    bool createEmpty(const std::string& name);
    // Whole file content, or nullopt if it cannot be opened.
    std::optional<std::string> read(const std::string& name) const;
    // Synchronous atomic replacement; false on failure (old content kept). It does not
    // wait for the background writer, so keep a file to one of the two ways of writing.
    bool writeNow(const std::string& name, const std::string& bytes);
    // Queues an atomic replacement on the background writer and returns at once.
    // `done` (optional) is called on the writer thread with the result.
    void writeLater(const std::string& name, std::string bytes,
                    std::function<void(bool)> done = nullptr);
    // Blocks until every queued write has been applied.
    void flush();

private:
    struct Job {
        std::string name;
        std::string bytes;
        std::function<void(bool)> done;
    };
    void run();

    std::filesystem::path dir_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

// Default data folder: $XDG_DATA_HOME/raroru, else ~/.local/share/raroru.
std::filesystem::path defaultDataDir();

}  // namespace rt
