#include "runtime/io/Storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// True when bytes form well-formed UTF-8 (no overlong forms, no surrogates, <= U+10FFFF).
bool isUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (n - i < len) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes bytes to a fresh temporary file next to target, syncs it, and renames it
// over target. On any failure the temporary file is removed and target is untouched.
bool replaceAtomically(const std::filesystem::path& target, const std::string& bytes) {
    std::string tmpl = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmpl.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here does not undo the replacement.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

std::string InputStream::readUTF() {
    if (remaining() < 2) {
        throw std::runtime_error("End of file was encountered: a string length needs 2 bytes, " +
                                 std::to_string(remaining()) + " left");
    }
    const auto hi = static_cast<unsigned char>(bytes_[pos_]);
    const auto lo = static_cast<unsigned char>(bytes_[pos_ + 1]);
    const std::size_t len = (static_cast<std::size_t>(hi) << 8) | lo;
    if (remaining() - 2 < len) {
        throw std::runtime_error("End of file was encountered: the string announces " +
                                 std::to_string(len) + " bytes, " +
                                 std::to_string(remaining() - 2) + " left");
    }
    std::string text = bytes_.substr(pos_ + 2, len);
    if (!isUtf8(text)) {
        throw std::runtime_error("Malformed UTF-8 data in a string of " + std::to_string(len) +
                                 " bytes");
    }
    pos_ += 2 + len;
    return text;
}

void OutputStream::writeUTF(const std::string& text) {
    if (text.size() > 0xFFFF) {
        throw std::length_error("A string of " + std::to_string(text.size()) +
                                " bytes is longer than 65535 bytes");
    }
    bytes_.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    bytes_.push_back(static_cast<char>(text.size() & 0xFF));
    bytes_ += text;
}

Storage::Storage(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);  // a failure shows up as failed reads and writes
    worker_ = std::thread([this] { run(); });
}

Storage::~Storage() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    worker_.join();
}

bool Storage::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(pathOf(name), ec);
}

bool Storage::createEmpty(const std::string& name) {
    const int fd = ::open(pathOf(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST && std::filesystem::is_regular_file(pathOf(name));
}

std::optional<std::string> Storage::read(const std::string& name) const {
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;  // e.g. a folder in the file's place
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool Storage::writeNow(const std::string& name, const std::string& bytes) {
    return replaceAtomically(pathOf(name), bytes);
}

void Storage::writeLater(const std::string& name, std::string bytes,
                         std::function<void(bool)> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{name, std::move(bytes), std::move(done)});
    }
    cv_.notify_all();
}

void Storage::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void Storage::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything queued is written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool ok = replaceAtomically(pathOf(job.name), job.bytes);
        if (job.done) job.done(ok);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "raroru";
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (home && *home) {
        base = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = ".";
    }
    return base / ".local" / "share" / "raroru";
}

}  // namespace rt
