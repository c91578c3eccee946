/*
 * Plays a script against a headless game, turning lines into pointer, key and frame calls or into
 * checks of the game's state. run() feeds lines to runLine(), which splits them into words for
 * execute(); a failed check or malformed line throws Stop, which runLine() turns into a message
 * and an exit code. Objects are looked up by dotted name, frontmost first, and pressed at a point
 * where the stage lets them be reached. Frames run only in drags, holds and waits. Sound and
 * address checks keep marks between lines, so their result depends on the lines before them.
 */
#include "backends/headless/ScriptDriver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "backends/headless/RecordingSoundPlayer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/io/UrlOpener.h"

namespace fs = std::filesystem;

namespace headless {

namespace {

// Step length in seconds for waits, holds and drags, so frame times come from the script and not
// from a real clock.
constexpr double kFrame = 1.0 / 60.0;

// Thrown to end the script: code 1 for a failed expectation, 2 for a bad script.
struct Stop {
    int code;
    std::string message;
};

// Both helpers leave by exception, so callers such as require() need no return after them.
[[noreturn]] void fail(const std::string& expected, const std::string& got) {
    throw Stop{1, "expected " + expected + ", got " + got};
}
[[noreturn]] void bad(const std::string& why) { throw Stop{2, why}; }

// Splits a line at white space. A # starts a comment only where a word would begin, so a#b stays
// one word. In quoted text a backslash takes the next character as it is: \" gives a quote and \n
// a plain n.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            std::string s;
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                s += line[i++];
            }
            if (i >= line.size()) bad("unterminated quoted text");
            ++i;
            // The marker stays on the word until unquote() takes it off; with it even "" yields a
            // non-empty word.
            out.push_back("\x01" + s);  // marks quoted text
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// %g keeps bounds short in messages: 3600 prints as 3600, the default 1e6 as 1e+06.
std::string fmtRange(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string unquote(const std::string& s) { return (!s.empty() && s[0] == '\x01') ? s.substr(1) : s; }

// A finite number in [lo, hi] (decimals allowed), or a bad script.
double number(const std::string& s, const char* what, double lo = -1e6, double hi = 1e6) {
    std::string t = unquote(s);
    // Decimal notation only: no hexadecimal, no words such as nan or inf.
    const bool plain = !t.empty() && t.find_first_not_of("0123456789.eE+-") == std::string::npos;
    if (!plain) bad(std::string(what) + " must be a number, not " + t);
    char* end = nullptr;
    // strtod() reports range errors by setting errno, so an old value has to be cleared first.
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    // strtod() may stop early on words the character check lets through: for 1-2 it reads 1 and
    // leaves -2, so the word is refused. ERANGE refuses values a double cannot hold, such as
    // 1e400.
    if (t.empty() || *end || std::isspace(static_cast<unsigned char>(t[0])) || errno == ERANGE || !std::isfinite(v))
        bad(std::string(what) + " must be a number, not " + t);
    if (v < lo || v > hi) bad(std::string(what) + " must be between " + fmtRange(lo) + " and " + fmtRange(hi) + ", not " + t);
    return v;
}

// A whole number in [lo, hi], or a bad script.
int whole(const std::string& s, const char* what, int lo, int hi) {
    // number() bounds v by two ints, so the cast below cannot overflow. 2.0 and 2e0 pass as 2; 2.5
    // is refused.
    double v = number(s, what, lo, hi);
    if (v != std::floor(v)) bad(std::string(what) + " must be a whole number, not " + unquote(s));
    return static_cast<int>(v);
}

// Prints up to three decimals without trailing zeros: 3 becomes 3.000 and then 3, while 100 keeps
// its own zeros because stripping stops at the point.
std::string fmt(double v) {
    // Without this a tiny negative value such as -0.0002 would print as -0.
    if (std::fabs(v) < 5e-4) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Splits a dotted path: menu.play gives menu and play. An empty path gives no parts, which
// resolve() answers with its root.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string p;
    while (std::getline(ss, p, '.')) parts.push_back(p);
    return parts;
}

// Objects named `name` under root, topmost first; onlyVisible skips hidden branches.
void collect(rt::DisplayObject* root, const std::string& name, bool onlyVisible,
             std::vector<rt::DisplayObject*>& out) {
    if (onlyVisible && !root->visible()) return;
    // Children go in before their parent and from the highest index down, so a nested object comes
    // before one of the same name that holds it.
    if (auto* c = root->asContainer()) {
        for (int i = c->numChildren() - 1; i >= 0; --i) collect(c->childAt(i), name, onlyVisible, out);
    }
    if (root->name() == name) out.push_back(root);
}

// Finds the object for parts[k] and onward. A part may match at any depth below the one before it,
// so menu.play finds a play several levels inside menu. If the first menu has no play below it,
// the next menu is tried.
rt::DisplayObject* resolve(rt::DisplayObject* root, const std::vector<std::string>& parts, std::size_t k,
                           bool onlyVisible) {
    if (k == parts.size()) return root;
    std::vector<rt::DisplayObject*> found;
    // The search starts at the children, so an object cannot match its own next part: a.a needs
    // one a inside another.
    if (auto* c = root->asContainer())
        for (int i = c->numChildren() - 1; i >= 0; --i) collect(c->childAt(i), parts[k], onlyVisible, found);
    for (auto* f : found)
        if (auto* r = resolve(f, parts, k + 1, onlyVisible)) return r;
    return nullptr;
}

// Like collect(), but goes by class name and always skips hidden branches; callers rely on the
// front to back order when they take the first hit.
void collectClass(rt::DisplayObject* root, const std::string& cls, std::vector<rt::DisplayObject*>& out) {
    if (!root->visible()) return;
    if (auto* c = root->asContainer())
        for (int i = c->numChildren() - 1; i >= 0; --i) collectClass(c->childAt(i), cls, out);
    if (root->className() == cls) out.push_back(root);
}

// Compared letter for letter with className(), so the spelling here has to be that of the classes.
const char* kScreens[] = {"MainMenu", "OptionsMenu", "ChapterMenu", "MoreMenu", "HowToPlay",
                          "EndScreen", "WalktroughScreen", "Game"};

}  // namespace

// Without a shots directory, relative shot paths start from the script's own directory. For a bare
// file name that is empty, so they stay relative to the working directory.
ScriptDriver::ScriptDriver(DriverContext ctx, std::string scriptPath, std::string shotsDir, std::ostream& out,
                           std::ostream& err)
    : ctx_(std::move(ctx)), path_(std::move(scriptPath)), shotsDir_(std::move(shotsDir)), out_(out), err_(err) {
    if (shotsDir_.empty()) shotsDir_ = fs::path(path_).parent_path().string();
}

// Takes one line at a time from pending and reads more only when it holds no full line. Returns 0
// at the end of the file or on a stop request, else the code of the first line that failed, after
// which no more lines run.
int ScriptDriver::run() {
    // Only a regular file, opened without waiting (a pipe or a device in its place is refused).
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string why = fd < 0 ? std::strerror(errno) : "not a regular file";
        if (fd >= 0) ::close(fd);
        err_ << "raroru: cannot read play script " << path_ << ": " << why << "\n";
        return 2;
    }
    std::string pending;  // bytes read past the lines handled so far
    char buf[65536];
    int lineNo = 0, rc = 0;
    bool eof = false;
    while (rc == 0 && !stopping()) {
        const std::size_t nl = pending.find('\n');
        const std::size_t len = nl == std::string::npos ? pending.size() : nl;
        // Tested before reading more, so a file without newlines is given up once pending passes
        // the limit and is not loaded whole. The message uses lineNo + 1 because lineNo counts
        // only lines already run.
        if (len > kMaxLineBytes) {  // never read a line beyond the bound
            err_ << path_ << ":" << lineNo + 1 << ": a line longer than " << kMaxLineBytes << " bytes\n";
            rc = 2;
            break;
        }
        if (nl == std::string::npos && !eof) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // A signal interrupted the read; going back to the loop head lets a stop request end
            // the run.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                err_ << "raroru: cannot read play script " << path_ << ": " << std::strerror(errno) << "\n";
                rc = 2;
                break;
            }
            // The end of the file does not leave the loop yet: a last line without a newline may
            // still be in pending and has to run.
            if (n == 0) eof = true;
            pending.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (pending.empty()) break;  // the end
        std::string line = pending.substr(0, len);
        pending.erase(0, nl == std::string::npos ? len : len + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rc = runLine(line, ++lineNo);
        if (rc == 0 && ctx_.afterLine) ctx_.afterLine(lineNo);
    }
    ::close(fd);
    return rc;
}

// Only Stop is caught; another exception passes through to the caller. Empty and comment lines
// return before execute(), so they do not end a run of sound checks.
int ScriptDriver::runLine(const std::string& line, int lineNo) {
    try {
        auto args = tokenize(line);
        if (args.empty()) return 0;
        execute(args);
        return 0;
    } catch (const Stop& s) {
        err_ << path_ << ":" << lineNo << ": " << s.message << "\n";
        return s.code;
    }
}

rt::DisplayObject* ScriptDriver::findVisible(const std::string& path) const {
    return resolve(ctx_.stage, split(path), 0, true);
}

// Prefers a visible match, so a hidden object of the same name in front of it does not win.
rt::DisplayObject* ScriptDriver::findAny(const std::string& path) const {
    if (auto* v = findVisible(path)) return v;
    return resolve(ctx_.stage, split(path), 0, false);
}

// A missing or hidden object counts as a failed expectation, code 1, not as a bad script. The
// second lookup only chooses the message.
rt::DisplayObject* ScriptDriver::require(const std::string& path) const {
    if (auto* o = findVisible(path)) return o;
    if (findAny(path)) fail("visible " + path, path + " hidden");
    fail("visible " + path, "no object of that name");
}

// Names an object for a message, walking up from o itself to the nearest one with a usable label.
// Where isContent() is true the name is passed over for the class name or the parent.
std::string ScriptDriver::describe(const rt::DisplayObject* o) const {
    if (!o) return "nothing";
    for (const rt::DisplayObject* p = o; p; p = p->parent()) {
        if (!p->name().empty() && !p->isContent()) return p->name();
        if (!p->className().empty()) return p->className();
    }
    return "an unnamed object";
}

// Finds a stage point where a press lands on obj. A candidate must lie on the object's shape
// (covers) and also reach it past whatever is in front (reaches), so a half covered button is
// pressed on its free part.
rt::Point ScriptDriver::pressPoint(rt::DisplayObject* obj, const std::string& what) const {
    rt::Rect b = obj->bounds(nullptr);
    // A hit area replaces the bounds as the region to press; it is in the object's own
    // coordinates, hence the matrix.
    if (obj->hitArea()) b = obj->stageMatrix().apply(*obj->hitArea());
    rt::Rect canvas{0, 0, rt::Stage::kWidth, rt::Stage::kHeight};
    rt::Rect area = b.intersected(canvas);
    if (area.empty()) fail("to press " + what, what + " lies outside the canvas");
    // Candidate points on a grid, nearest the middle first.
    std::vector<rt::Point> pts;
    // 16 by 16 points from 2% to 98% of each side: for a width of 100 at 2, 8.4, 14.8 and so on to
    // 98. An even count has no middle point, so mid is added on its own.
    const int n = 15;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            pts.push_back({area.x + area.w * (0.02 + 0.96 * i / n), area.y + area.h * (0.02 + 0.96 * j / n)});
    rt::Point mid{area.x + area.w / 2, area.y + area.h / 2};
    pts.insert(pts.begin(), mid);
    // The stable sort keeps points at equal distance in grid order, so the same scene gives the
    // same press point.
    std::stable_sort(pts.begin(), pts.end(), [&](rt::Point a, rt::Point c) {
        return std::hypot(a.x - mid.x, a.y - mid.y) < std::hypot(c.x - mid.x, c.y - mid.y);
    });
    const rt::DisplayObject* cover = nullptr;
    bool drawn = false;
    for (auto p : pts) {
        if (!rt::covers(*obj, p)) continue;
        // Separates the two failures below: no candidate on the shape, or on the shape but
        // covered. cover keeps what blocked the candidate nearest the middle.
        drawn = true;
        if (ctx_.stage->reaches(obj, p)) return p;
        if (!cover) cover = ctx_.stage->pick(p);
    }
    if (!drawn) fail("to press " + what, what + " has no drawing to press");
    fail("to press " + what, what + " is covered by " + describe(cover));
}

// Moves the pointer first so that it is already in place when the press arrives; no frame runs
// between press and release.
void ScriptDriver::tapObject(rt::DisplayObject* obj, const std::string& what) {
    rt::Point p = pressPoint(obj, what);
    ctx_.stage->pointerMove(p.x, p.y);
    ctx_.stage->pointerDown(p.x, p.y);
    ctx_.stage->pointerUp(p.x, p.y);
}

// Looks only at direct children of the probe's host, from the front, and passes over visible ones
// whose class is not in kScreens.
std::string ScriptDriver::topScreen() const {
    rt::DisplayObject* host = ctx_.probe ? ctx_.probe->host() : nullptr;
    if (!host || !host->asContainer()) return "none";
    auto* c = host->asContainer();
    for (int i = c->numChildren() - 1; i >= 0; --i) {
        auto* ch = c->childAt(i);
        if (!ch->visible()) continue;
        for (auto* s : kScreens)
            if (ch->className() == s) return s;
    }
    return "none";
}

// Finds the button by the number in its child text field "num", compared as text, so 3 matches "3"
// but not "03". A button that exists but is hidden gives a failure.
rt::DisplayObject* ScriptDriver::carouselButton(const std::string& screen, const std::string& cls, int n) const {
    std::vector<rt::DisplayObject*> screens;
    collectClass(ctx_.stage, screen, screens);
    if (screens.empty()) fail(screen + " shown", screen + " hidden");
    std::vector<rt::DisplayObject*> buttons;
    collectClass(screens.front(), cls, buttons);
    for (auto* b : buttons) {
        auto* c = b->asContainer();
        auto* num = c ? dynamic_cast<rt::TextField*>(c->find("num")) : nullptr;
        if (num && num->text() == std::to_string(n)) return b;
    }
    fail("a shown " + cls + " numbered " + std::to_string(n), "none");
}

rt::DisplayObject* ScriptDriver::backButton() const {
    std::vector<rt::DisplayObject*> found;
    collectClass(ctx_.stage, "BackButton", found);
    for (auto* f : found)
        if (f->visibleOnStage()) return f;
    fail("a back button shown", "none");
}

// Ends a run of sound checks. The next window begins at soundEnd_, not at the current end of the
// events, so a sound recorded after the run's first check is not lost.
void ScriptDriver::closeSoundWindow() {
    if (inSoundRun_) {
        soundMark_ = soundEnd_;
        inSoundRun_ = false;
    }
}

// x, y, rotation and alpha are the object's own values, while stage and bounds are in stage
// coordinates. Objects that are no clip show frame=- and those without text an empty one, so the
// line keeps the same fields.
std::string ScriptDriver::showLine(const std::string& name, rt::DisplayObject* o) const {
    std::ostringstream s;
    rt::Point g = o->localToGlobal({0, 0});
    rt::Rect b = o->bounds(nullptr);
    auto* clip = dynamic_cast<rt::Clip*>(o);
    auto* tf = dynamic_cast<rt::TextField*>(o);
    s << "show " << name << " x=" << fmt(o->x()) << " y=" << fmt(o->y()) << " rotation=" << fmt(o->rotation())
      << " stage=" << fmt(g.x) << "," << fmt(g.y) << " bounds=" << fmt(b.x) << "," << fmt(b.y) << ","
      << fmt(b.w) << "," << fmt(b.h) << " frame=" << (clip ? std::to_string(clip->currentFrame()) : "-")
      << " visible=" << (o->visibleOnStage() ? 1 : 0) << " alpha=" << fmt(o->alpha()) << " text=\""
      << (tf ? tf->text() : "") << "\"";
    return s.str();
}

void ScriptDriver::advance(double seconds) {
    // The small addend stops rounding from losing a frame: a quotient of 5.9999999999 counts as 6.
    const long steps = static_cast<long>(std::floor(seconds / kFrame + 1e-9));
    for (long i = 0; i < steps; ++i) {
        if (stopping()) return;
        ctx_.frame(kFrame);
    }
    const double rest = seconds - steps * kFrame;
    // A remainder that is only rounding noise adds no near-zero frame.
    if (rest > 1e-9 && !stopping()) ctx_.frame(rest);
}

void ScriptDriver::execute(const std::vector<std::string>& a) {
    const std::string& cmd = a[0];
    auto need = [&](std::size_t n) {
        if (a.size() != n + 1) bad(cmd + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
    };
    // Consecutive sound checks share one window. Any other command closes it before it runs, so
    // the sounds it starts belong to the next window.
    bool soundCmd = cmd == "expect" && a.size() >= 2 && (a[1] == "sound" || a[1] == "no-sound");
    if (!soundCmd) closeSoundWindow();

    if (cmd == "tap") {
        need(1);
        tapObject(require(a[1]), a[1]);
    } else if (cmd == "press") {
        need(1);
        rt::Point p = pressPoint(require(a[1]), a[1]);
        ctx_.stage->pointerMove(p.x, p.y);
        ctx_.stage->pointerDown(p.x, p.y);
    } else if (cmd == "release") {
        need(0);
        // Releases where the pointer was last, so a move-to between press and release decides
        // where the gesture ends.
        rt::Point p = ctx_.stage->pointer();
        ctx_.stage->pointerUp(p.x, p.y);
    } else if (cmd == "drag" || cmd == "drag-to") {
        need(3);
        // Parsed before the press, so a bad number ends the script without touching the game.
        double dx = number(a[2], cmd == "drag" ? "DX" : "X"), dy = number(a[3], cmd == "drag" ? "DY" : "Y");
        rt::Point p = pressPoint(require(a[1]), a[1]);
        if (cmd == "drag-to") {
            // From here on dx and dy are offsets: drag-to an X of 300 from a press at 120 becomes
            // a dx of 180.
            dx -= p.x;
            dy -= p.y;
        }
        ctx_.stage->pointerMove(p.x, p.y);
        ctx_.stage->pointerDown(p.x, p.y);
        // Ten equal moves with a frame before each, so the game runs while the pointer travels: a
        // dx of 100 goes 10 at a time over 10/60 s. A stop request leaves at once, with the
        // pointer still down.
        for (int i = 1; i <= 10; ++i) {
            if (stopping()) return;
            ctx_.frame(kFrame);
            ctx_.stage->pointerMove(p.x + dx * i / 10, p.y + dy * i / 10);
        }
        ctx_.stage->pointerUp(p.x + dx, p.y + dy);
    } else if (cmd == "tap-at" || cmd == "press-at" || cmd == "move-to") {
        need(2);
        double x = number(a[1], "X"), y = number(a[2], "Y");
        ctx_.stage->pointerMove(x, y);
        // No object is looked up for these three commands, so the point may hit whatever is there
        // or lie outside the canvas.
        if (cmd != "move-to") ctx_.stage->pointerDown(x, y);
        if (cmd == "tap-at") ctx_.stage->pointerUp(x, y);
    } else if (cmd == "item") {
        need(1);
        auto* o = ctx_.probe ? ctx_.probe->itemObject(a[1]) : nullptr;
        if (!o) fail("item " + a[1] + " in the inventory", "none");
        tapObject(o, a[1]);
    } else if (cmd == "key") {
        need(1);
        static const char* const kKeys[] = {"Escape", "AndroidBack"};
        auto k = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* n) { return a[1] == n; });
        if (k == std::end(kKeys)) bad("unknown key " + a[1] + " (keys: Escape, AndroidBack)");
        ctx_.stage->keyDown(*k);
    } else if (cmd == "hold-item") {
        need(2);
        double seconds = number(a[2], "SECONDS", 0, kMaxWaitSeconds);
        auto* o = ctx_.probe ? ctx_.probe->itemObject(a[1]) : nullptr;
        if (!o) fail("item " + a[1] + " in the inventory", "none");
        rt::Point p = pressPoint(o, a[1]);
        ctx_.stage->pointerMove(p.x, p.y);
        ctx_.stage->pointerDown(p.x, p.y);
        // Frames run between press and release to make the hold. On a stop request advance()
        // returns early and the release still follows.
        advance(seconds);
        rt::Point at = ctx_.stage->pointer();
        ctx_.stage->pointerUp(at.x, at.y);
    } else if (cmd == "back") {
        need(0);
        tapObject(backButton(), "the back button");
    } else if (cmd == "chapter" || cmd == "movie") {
        need(1);
        // N outside 1 to 20 is a bad script, code 2; a number in range whose button is not shown
        // is a failed expectation, code 1.
        int n = whole(a[1], "N", 1, kRooms);
        bool chapter = cmd == "chapter";
        auto* b = carouselButton(chapter ? "ChapterMenu" : "WalktroughScreen", chapter ? "ChapterButton" : "MovieButton", n);
        tapObject(b, cmd + " " + std::to_string(n));
    } else if (cmd == "wait") {
        need(1);
        advance(number(a[1], "SECONDS", 0, kMaxWaitSeconds));
    } else if (cmd == "show") {
        need(1);
        auto* o = findAny(a[1]);
        if (!o) fail("an object " + a[1], "none");
        out_ << showLine(a[1], o) << std::endl;
    } else if (cmd == "shot") {
        need(1);
        fs::path p = unquote(a[1]);
        if (p.is_relative()) p = fs::path(shotsDir_) / p;
        std::string error;
        // A shot that cannot be written counts as a bad script, not as a failed expectation.
        if (!ctx_.shot || !ctx_.shot(p.string(), error)) bad("cannot write " + p.string() + ": " + error);
    } else if (cmd == "expect") {
        if (a.size() < 2) bad("expect needs what to expect");
        const std::string& what = a[1];
        if (what == "visible" || what == "hidden") {
            need(2);
            // One visible object of that name is enough for visible; hidden also holds when no
            // such object exists.
            bool shown = findVisible(a[2]) != nullptr;
            if (what == "visible" && !shown) fail("visible " + a[2], findAny(a[2]) ? "hidden" : "no object of that name");
            if (what == "hidden" && shown) fail("hidden " + a[2], "visible");
        } else if (what == "frame") {
            need(3);
            // Hidden clips count too. The cast gives null both for a missing object and for one
            // that is no clip; the message tells them apart.
            auto* clip = dynamic_cast<rt::Clip*>(findAny(a[2]));
            if (!clip) fail("a clip " + a[2], findAny(a[2]) ? "an object without frames" : "none");
            int n = whole(a[3], "N", 1, 1000000);
            if (clip->currentFrame() != n) fail("frame " + std::to_string(n) + " of " + a[2], "frame " + std::to_string(clip->currentFrame()));
        } else if (what == "text") {
            need(3);
            auto* tf = dynamic_cast<rt::TextField*>(findAny(a[2]));
            if (!tf) fail("a text field " + a[2], "none");
            std::string want = unquote(a[3]);
            if (tf->text() != want) fail("text \"" + want + "\" in " + a[2], "\"" + tf->text() + "\"");
        } else if (what == "item" || what == "no-item") {
            need(2);
            auto items = ctx_.probe ? ctx_.probe->items() : std::vector<std::string>{};
            bool has = std::find(items.begin(), items.end(), a[2]) != items.end();
            std::string held;
            for (auto& i : items) held += (held.empty() ? "" : " ") + i;
            if (held.empty()) held = "none";
            if (what == "item" && !has) fail("item " + a[2], "items " + held);
            if (what == "no-item" && has) fail("no item " + a[2], "items " + held);
        } else if (what == "selected") {
            need(2);
            std::string sel = ctx_.probe ? ctx_.probe->selectedItem() : "na";
            if (sel != a[2]) fail("selected " + a[2], sel);
        } else if (what == "examining") {
            need(2);
            std::string type = ctx_.probe ? ctx_.probe->examining() : "none";
            if (type != a[2]) fail("examining " + a[2], type);
        } else if (what == "room") {
            need(2);
            auto room = ctx_.probe ? ctx_.probe->currentRoom() : std::nullopt;
            int n = whole(a[2], "N", 1, kRooms);
            if (!room) fail("room " + std::to_string(n), "no game");
            if (*room != n) fail("room " + std::to_string(n), "room " + std::to_string(*room));
        } else if (what == "chapter") {
            need(2);
            // The range is one wider at both ends than the room numbers. The -1 used without a
            // probe lies outside it and so cannot match.
            int n = whole(a[2], "N", 0, kRooms + 1);
            int c = ctx_.probe ? ctx_.probe->curChapter() : -1;
            if (c != n) fail("chapter " + std::to_string(n), "chapter " + std::to_string(c));
        } else if (what == "screen") {
            need(2);
            std::string top = topScreen();
            if (top != a[2]) fail("screen " + a[2], top);
        } else if (what == "sound" || what == "no-sound") {
            need(2);
            if (!ctx_.sound) bad("no sound recorder");
            // The first check of a run fixes the end of the window, so the checks after it judge
            // the same sounds in whatever order they stand. With the mark at 5 and 8 events
            // recorded, the window is events 5 to 7, and the next other command moves the mark to
            // 8.
            if (!inSoundRun_) {
                inSoundRun_ = true;
                soundEnd_ = ctx_.sound->events().size();
            }
            auto& ev = ctx_.sound->events();
            std::vector<std::string> started;
            // Refused starts count too: the game asked for the sound even though no channel was
            // free.
            for (std::size_t i = soundMark_; i < soundEnd_ && i < ev.size(); ++i)
                if (ev[i].kind == rt::SoundEvent::Kind::Start || ev[i].kind == rt::SoundEvent::Kind::Refused)
                    started.push_back(ev[i].name);
            bool has = std::find(started.begin(), started.end(), a[2]) != started.end();
            std::string heard;
            for (auto& s : started) heard += (heard.empty() ? "" : " ") + s;
            if (heard.empty()) heard = "no sound";
            if (what == "sound" && !has) fail("sound " + a[2], heard);
            if (what == "no-sound" && has) fail("no sound " + a[2], heard);
        } else if (what == "spots") {
            need(2);
            int n = whole(a[2], "N", 0, 1000);
            int shown = ctx_.probe ? ctx_.probe->spots() : 0;
            if (shown != n) fail(std::to_string(n) + " spots", std::to_string(shown));
        } else if (what == "opened") {
            need(2);
            if (!ctx_.opener) bad("no address recorder");
            auto& opened = ctx_.opener->opened;
            std::string text = unquote(a[2]);
            bool found = false;
            std::string seen;
            for (std::size_t i = openedMark_; i < opened.size(); ++i) {
                if (opened[i].find(text) != std::string::npos) found = true;
                seen += (seen.empty() ? "" : " ") + opened[i];
            }
            // Unlike sounds, addresses are used up by each check, even a failing one: a second
            // check right after this sees only addresses opened since.
            openedMark_ = opened.size();
            if (!found) fail("an opened address containing " + text, seen.empty() ? "nothing opened" : seen);
        } else {
            bad("unknown expectation " + what);
        }
    } else {
        bad("unknown command " + cmd);
    }
}

}  // namespace headless
