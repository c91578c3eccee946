/*
 * Keeps the window's size and place between runs as a small text file: a header line, then one
 * key=value line for each of five numbers. Reading is all or nothing, so a file with a missing,
 * repeated, unknown or out-of-range entry gives no placement instead of a partly filled one.
 * Problems go to the storage's report and never stop the program.
 */
#include "app/WindowMemory.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>

#include "runtime/io/Storage.h"

namespace app {

namespace {

constexpr const char* kHeader = "raroru-window 1";
constexpr int kLargest = 1 << 15;  // no screen is this many points across
constexpr std::size_t kMaxFileBytes = 4096;

std::optional<int> number(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    // from_chars skips no leading spaces and reports overflow through ec. Comparing ptr with end
    // also refuses trailing characters, so "640 " and "640px" both fail.
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || ptr != end || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

std::string formatPlacement(const WindowPlacement& p) {
    std::ostringstream out;
    out << kHeader << "\n"
        << "x=" << p.x << "\ny=" << p.y << "\nw=" << p.w << "\nh=" << p.h << "\nfullscreen=" << (p.fullscreen ? 1 : 0)
        << "\n";
    return out.str();
}

std::optional<WindowPlacement> parsePlacement(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    std::map<std::string, int> values;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        auto v = number(line.substr(eq + 1));
        // emplace does not replace an existing key, so its false result exposes a repeated one.
        if (!v || !values.emplace(line.substr(0, eq), *v).second) return std::nullopt;
    }
    for (const char* key : {"x", "y", "w", "h", "fullscreen"})
        if (!values.count(key)) return std::nullopt;
    WindowPlacement p{values["x"], values["y"], values["w"], values["h"], values["fullscreen"] == 1};
    // All five keys are known to be present here, so any other count means the file has an extra,
    // unknown key.
    if (values.size() != 5 || (values["fullscreen"] != 0 && values["fullscreen"] != 1)) return std::nullopt;
    if (p.w <= 0 || p.h <= 0 || p.w > kLargest || p.h > kLargest) return std::nullopt;
    if (std::abs(p.x) > kLargest || std::abs(p.y) > kLargest) return std::nullopt;
    return p;
}

std::optional<WindowPlacement> loadPlacement(rt::Storage& storage) {
    storage.removeLeftovers({kWindowFile});
    rt::ReadResult r = storage.read(kWindowFile, kMaxFileBytes);
    // No file is the normal case on a first run, so nothing is reported.
    if (r.status == rt::ReadResult::Status::Missing) return std::nullopt;
    std::optional<WindowPlacement> p;
    if (r.ok()) p = parsePlacement(r.bytes);
    if (!p) storage.report(std::string("The window file ") + kWindowFile + " could not be read (" +
                           (r.ok() ? std::string("damaged") : r.reason) + "); the window opens at its usual size");
    return p;
}

bool savePlacement(rt::Storage& storage, const WindowPlacement& p) {
    std::string error;
    if (storage.writeNow(kWindowFile, formatPlacement(p), &error)) return true;
    storage.report("The window's size and place were not kept: " + error);
    return false;
}

}  // namespace app
