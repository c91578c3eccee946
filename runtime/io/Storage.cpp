/*
 * Keeps named files in one folder, read with a size bound and replaced whole. writeNow replaces a
 * file on the caller's thread, while writeLater queues a job that run() applies on the worker
 * thread; both go through replace, which sets a damaged file aside when asked and then swaps in a
 * synced temporary file. mutex_ guards the queue with its busy_ and stopping_ flags, and
 * keepMutex_ guards the names to set aside. The destructor lets the worker drain the queue before
 * joining it. InputStream and OutputStream stand apart from the folder and convert between strings
 * and length-prefixed bytes.
 */
#include "runtime/io/Storage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "runtime/io/SharedStore.h"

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
            // The shorter forms reach up to U+07FF, so E0 must be followed by A0 or more; ED
            // followed by A0 or more would encode a surrogate.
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

std::string errnoText(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Writes bytes to a fresh temporary file next to target, syncs it, and renames it
// over target. On any failure the temporary file is removed, target is untouched
// and *error says what went wrong.
bool replaceAtomically(const std::filesystem::path& target, const std::string& bytes, std::string* error) {
    auto failed = [&](const std::string& what, int err) {
        if (error) *error = errnoText(what, err);
        return false;
    };
    // The temporary file shares target's folder because rename works only within one file system.
    // mkstemp overwrites the six X characters in place, so tmpl then holds the real name.
    std::string tmpl = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return failed("cannot create a file in " + target.parent_path().string(), errno);
    int err = 0;
    std::string step;
    // mkstemp creates the file accessible to its owner only, hence the fchmod. The chain stops at
    // the first failure, and syncing before the rename keeps a crash from leaving target pointing
    // at incomplete bytes.
    if (::fchmod(fd, 0644) != 0) err = errno, step = "cannot set the permissions of " + tmpl;
    else if (!writeAll(fd, bytes)) err = errno, step = "cannot write " + tmpl;
    else if (::fsync(fd) != 0) err = errno, step = "cannot write " + tmpl + " to the disk";
    // close runs whatever happened before and may report a delayed write error, but an earlier
    // reason is kept.
    if (::close(fd) != 0 && !err) err = errno, step = "cannot write " + tmpl;
    if (!err && ::rename(tmpl.c_str(), target.c_str()) != 0) err = errno, step = "cannot replace " + target.string();
    if (err) {
        ::unlink(tmpl.c_str());
        return failed(step, err);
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

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A leftover of replaceAtomically for name: name + ".tmp-" + mkstemp's six characters.
bool isLeftoverOf(const std::string& file, const std::string& name) {
    const std::string stem = name + ".tmp-";
    if (file.size() != stem.size() + 6 || file.compare(0, stem.size(), stem) != 0) return false;
    for (std::size_t i = stem.size(); i < file.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(file[i]))) return false;
    }
    return true;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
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
    // The position moves only once the checks have passed: 00 03 followed by abc moves it by 5.
    pos_ += 2 + len;
    return text;
}

void OutputStream::writeUTF(const std::string& text) {
    if (text.size() > 0xFFFF) {
        throw std::length_error("A string of " + std::to_string(text.size()) +
                                " bytes is longer than 65535 bytes");
    }
    // High byte first, as readUTF expects: 300 bytes give 01 2C. The length check comes before
    // this, so a refused string leaves the buffer unchanged.
    bytes_.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    bytes_.push_back(static_cast<char>(text.size() & 0xFF));
    bytes_ += text;
}

Storage::Storage(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);  // a failure shows up as failed reads and writes
    // Started last, when the queue, mutexes and flags it uses are all constructed.
    worker_ = std::thread([this] { run(); });
}

Storage::~Storage() {
    // The stores refer back to this Storage, so they go first. Dropping them does not write them;
    // a change not flushed is lost.
    stores_.clear();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under mutex_ so that run() cannot miss it between testing its condition and going to
        // sleep.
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
    std::error_code ec;
    // O_EXCL makes creation fail where the name is taken, so an existing file is not truncated; a
    // regular file there counts as success.
    return errno == EEXIST && std::filesystem::is_regular_file(pathOf(name), ec);
}

ReadResult Storage::read(const std::string& name, std::size_t maxBytes) const {
    ReadResult r;
    const std::string path = pathOf(name).string();
    // Non-blocking, so that a pipe in the file's place cannot stall the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
        r.reason = errnoText("cannot open " + path, errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = ReadResult::Status::Failed;
        r.reason = errnoText("cannot examine " + path, errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.status = ReadResult::Status::NotRegular;
        r.reason = path + " is " + kindOf(st.st_mode) + ", not a file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.status = ReadResult::Status::TooLarge;
        r.reason = path + " holds " + std::to_string(st.st_size) + " bytes, more than the " +
                   std::to_string(maxBytes) + " it may";
    }
    if (!r.reason.empty()) {
        ::close(fd);
        return r;
    }
    // One byte more than allowed tells a file that grew since fstat.
    std::string bytes(std::min<std::uintmax_t>(maxBytes, static_cast<std::uintmax_t>(st.st_size)) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // The buffer starts one byte above the reported size, so an unchanged file reaches its end
        // without enlarging it. A growing file doubles it up to maxBytes + 1: with a bound of 100
        // and 10 bytes reported, 11, 22, 44, 88, 101.
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadResult::Status::Failed;
            r.reason = errnoText("cannot read " + path, errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        r.status = ReadResult::Status::TooLarge;
        r.reason = path + " holds more than the " + std::to_string(maxBytes) + " bytes it may";
        return r;
    }
    bytes.resize(got);
    r.status = ReadResult::Status::Ok;
    r.bytes = std::move(bytes);
    return r;
}

// A temporary file of a replacement still under way matches too, so call this before such writes
// start.
int Storage::removeLeftovers(const std::vector<std::string>& names) {
    int removed = 0;
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return isLeftoverOf(file, n); }))
            continue;
        const auto type = it->symlink_status(ec).type();
        if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink)
            found.push_back(it->path());
    }
    // Removal waits until the listing is done, since changing a folder while it is being iterated
    // leaves unspecified what the iterator shows.
    for (const auto& p : found) {
        if (::unlink(p.c_str()) == 0) ++removed;
    }
    return removed;
}

void Storage::keepBeforeReplacing(const std::string& name) {
    std::lock_guard<std::mutex> lock(keepMutex_);
    keep_.insert(name);
}

// Runs at the start of a replacement, so possibly on the worker thread; a report sink has to cope
// with being called there.
void Storage::keepDamaged(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(keepMutex_);
        // Taking the name off the list gives one attempt per request, so a later replacement does
        // not set the good new file aside.
        if (!keep_.erase(name)) return;
    }
    const std::filesystem::path from = pathOf(name);
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // no bytes to keep
    // NAME.damaged-<UTC time>-<number within that second>: names sort by age.
    const std::string stem = name + ".damaged-";
    const std::string stamp = stem + utcStamp() + "-";
    std::error_code ec;
    int last = 0;
    for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // Numbers continue from the highest one within the same second: 001 and 002 present give
        // 003. The zero padding below keeps text order equal to numeric order up to 999.
        if (file.compare(0, stamp.size(), stamp) == 0) last = std::max(last, std::atoi(file.c_str() + stamp.size()));
    }
    char number[16];
    std::snprintf(number, sizeof number, "%03d", last + 1);
    const std::string kept = stamp + number;
    // A second name for the same bytes costs nothing; where links are refused, a copy.
    if (::link(from.c_str(), pathOf(kept).c_str()) != 0 &&
        !std::filesystem::copy_file(from, pathOf(kept), ec)) {
        report("Couldn't keep the damaged " + from.string() + " as " + kept + ": " + ec.message());
        return;
    }
    report("The damaged " + from.string() + " is kept as " + pathOf(kept).string());
    std::vector<std::string> all;
    for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.compare(0, stem.size(), stem) == 0) all.push_back(file);
    }
    std::sort(all.begin(), all.end());  // the stamp sorts by time
    // Removes from the front, the oldest: with 5 names and 3 kept, i takes 0 and 1.
    for (std::size_t i = 0; i + kDamagedKept < all.size(); ++i) ::unlink(pathOf(all[i]).c_str());
}

bool Storage::replace(const std::string& name, const std::string& bytes, std::string* error) {
    keepDamaged(name);
    return replaceAtomically(pathOf(name), bytes, error);
}

bool Storage::writeNow(const std::string& name, const std::string& bytes, std::string* error) {
    return replace(name, bytes, error);
}

SharedStore& Storage::sharedStore(const std::string& name) {
    // operator[] leaves a null pointer for a new name, filled in below. The store sits behind a
    // unique_ptr owned by the map, so the returned reference holds until this Storage is
    // destroyed. stores_ has no lock, so keep calls to one thread.
    auto& store = stores_[name];
    if (!store) store = std::make_unique<SharedStore>(*this, name);
    return *store;
}

void Storage::writeLater(const std::string& name, std::string bytes,
                         std::function<void(bool, const std::string&)> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The job owns its name and bytes, so the caller may drop its own at once.
        jobs_.push_back(Job{name, std::move(bytes), std::move(done)});
    }
    cv_.notify_all();
}

void Storage::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // busy_ covers the job already taken off the queue but not yet written. Called from a done
    // callback this would wait forever, because busy_ stays true until the callback returns.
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
        // The disk work and the callback run unlocked, so writeLater does not wait for them and
        // done may itself queue another write.
        lock.unlock();
        std::string error;
        const bool ok = replace(job.name, job.bytes, &error);
        if (job.done) job.done(ok, error);
        lock.lock();
        // Cleared after done has run, so flush() also waits for the callbacks.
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
    // Falls back from HOME to the user's passwd entry and then to the current folder; a HOME of
    // /home/a gives a folder under /home/a/.local/share.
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
