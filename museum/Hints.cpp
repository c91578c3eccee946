/*
 * Turns a room's hint text into steps and finds the first step the room has not yet met.
 * hintsFor() reads a file once per path and passes its text to parseHints(), which builds the
 * steps line by line. offeredStep() tests them through holds(), which asks the inventory or looks
 * up an object by its dotted path. No progress is stored: each call judges the room as it stands,
 * so a step is offered again if its conditions cease to hold.
 */
#include "museum/Hints.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "museum/Room.h"
#include "museum/rooms/Closeup.h"
#include "museum/ui/Inventory.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace museum {

namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;

// The set includes \r, so files with Windows line ends parse the same.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "word rest of the line" -> word, rest.
std::pair<std::string, std::string> head(const std::string& s) {
    auto sp = s.find_first_of(" \t");
    if (sp == std::string::npos) return {s, {}};
    return {s.substr(0, sp), trim(s.substr(sp + 1))};
}

// Fills why only on failure. For example, "frame door 3" gives kind Frame, what "door" and frame
// 3.
std::optional<Condition> parseCondition(const std::string& s, std::string& why) {
    auto [word, rest] = head(s);
    static const std::map<std::string, Condition::Kind> kinds = {
        {"visible", Condition::Kind::Visible}, {"hidden", Condition::Kind::Hidden},
        {"frame", Condition::Kind::Frame},     {"text", Condition::Kind::Text},
        {"item", Condition::Kind::Item},       {"no-item", Condition::Kind::NoItem},
        {"selected", Condition::Kind::Selected}};
    auto k = kinds.find(word);
    if (k == kinds.end()) {
        why = "unknown condition \"" + word + "\" (visible, hidden, frame, text, item, no-item, selected)";
        return std::nullopt;
    }
    Condition c{k->second, {}};
    auto [what, more] = head(rest);
    if (what.empty()) {
        why = word + " needs a name";
        return std::nullopt;
    }
    c.what = what;
    if (c.kind == Condition::Kind::Frame) {
        int n = 0;
        std::istringstream in(more);
        // The eof test refuses trailing characters: "3" passes, while "3x" stops before the x and
        // fails.
        if (!(in >> n) || n < 1 || !in.eof()) {
            why = "frame needs a name and a frame number";
            return std::nullopt;
        }
        c.frame = n;
    } else if (c.kind == Condition::Kind::Text) {
        // The size test comes first because a lone quote would be both front and back. A pair of
        // quotes with nothing between them is valid and asks for an empty text.
        if (more.size() < 2 || more.front() != '"' || more.back() != '"') {
            why = "text needs a name and a quoted text";
            return std::nullopt;
        }
        c.text = more.substr(1, more.size() - 2);
    } else if (!more.empty()) {
        why = word + " takes one name, not \"" + rest + "\"";
        return std::nullopt;
    }
    return c;
}

// Objects named `name` under root, hidden ones too, in child order.
void collect(rt::DisplayObject* root, const std::string& name, std::vector<rt::DisplayObject*>& out) {
    // Children are collected before the object itself, so of two nested objects with the same name
    // the inner one comes first.
    if (auto* c = root->asContainer())
        for (int i = 0; i < c->numChildren(); ++i) collect(c->childAt(i), name, out);
    if (root->name() == name) out.push_back(root);
}

// Each part may lie at any depth below the one before it, and a dead end makes the search go on.
// For "box.lid" with two boxes, of which only the second holds a lid, the first fails and the
// second gives the result.
rt::DisplayObject* resolve(rt::DisplayObject* root, const std::vector<std::string>& parts, std::size_t k) {
    if (k == parts.size()) return root;
    std::vector<rt::DisplayObject*> found;
    if (auto* c = root->asContainer())
        for (int i = 0; i < c->numChildren(); ++i) collect(c->childAt(i), parts[k], found);
    for (auto* f : found)
        if (auto* r = resolve(f, parts, k + 1)) return r;
    return nullptr;
}

// The object of a path in the room or one of its closeups, and the view it lies in.
std::pair<rt::DisplayObject*, const rt::DisplayObject*> find(const Room& room, const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string p; std::getline(ss, p, '.');) parts.push_back(p);
    // The search helpers take non-const pointers but only read.
    auto* self = const_cast<Room*>(&room);
    // The closeups first, open or not, so a name means the same thing whichever is open.
    for (auto& c : room.closeups)
        if (c)
            if (auto* o = resolve(c.get(), parts, 0)) return {o, c.get()};
    if (auto* o = resolve(self, parts, 0)) {
        // resolve() looks below its root, so a path starting with a closeup's own name misses in
        // the loop above. If that closeup hangs in the room, the path is found here, and the walk
        // up the parents still assigns the object to the closeup's view.
        for (const rt::DisplayObject* p = o; p && p != self; p = p->parent())
            for (auto& c : room.closeups)
                if (c.get() == p) return {o, p};
        return {o, self};
    }
    return {nullptr, nullptr};
}

// Shown within its own view: it and every parent up to the room or closeup.
bool shownInView(const rt::DisplayObject* o, const rt::DisplayObject* view) {
    // The walk stops short of the view, whose own visibility and alpha do not count. A lamp in a
    // closed closeup can thus still count as shown.
    for (const rt::DisplayObject* p = o; p && p != view; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

}  // namespace

// Gives the whole book or nothing: the first bad line ends the parse, and error, if given,
// receives its number and the reason.
std::optional<HintBook> parseHints(const std::string& text, std::string* error) {
    HintBook book;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<HintBook> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // No line marks the end of a step, so the last one is checked when the next begins and once
    // more after the loop. The message names the step's own line, since fail() puts the line
    // reached by then in front.
    auto finish = [&]() -> std::string {
        if (book.steps.empty()) return {};
        const HintStep& s = book.steps.back();
        if (s.done.empty()) return "the step of line " + std::to_string(s.line) + " has no done condition";
        if (s.nudge.empty() || s.where.empty() || s.answer.empty())
            return "the step of line " + std::to_string(s.line) + " needs a nudge, a where and an answer";
        return {};
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        // A # starts a comment only at the beginning of a line; later in a line it belongs to the
        // text.
        if (line.empty() || line[0] == '#') continue;
        auto [word, rest] = head(line);
        if (word == "step") {
            if (!rest.empty()) return fail("step takes nothing after it");
            if (auto why = finish(); !why.empty()) return fail(why);
            book.steps.push_back({});
            book.steps.back().line = lineNo;
            continue;
        }
        if (book.steps.empty()) return fail("\"" + word + "\" before the first step");
        HintStep& s = book.steps.back();
        if (word == "done") {
            std::vector<Condition> any;
            std::string part, why;
            std::size_t from = 0;
            // "visible a or hidden b" splits into "visible a" and "hidden b"; the 4 below is the
            // length of " or ". A bare done still runs once, with an empty part that
            // parseCondition() refuses.
            while (from <= rest.size()) {
                std::size_t at = rest.find(" or ", from);
                part = trim(rest.substr(from, at == std::string::npos ? std::string::npos : at - from));
                auto c = parseCondition(part, why);
                if (!c) return fail(why);
                any.push_back(*c);
                if (at == std::string::npos) break;
                from = at + 4;
            }
            // One done line becomes one list of alternatives: one of them is enough, but every
            // done line of the step must be met.
            s.done.push_back(std::move(any));
        } else if (word == "nudge" || word == "where" || word == "answer") {
            std::string& field = word == "nudge" ? s.nudge : word == "where" ? s.where : s.answer;
            if (rest.empty()) return fail(word + " needs its text");
            if (!field.empty()) return fail("a second " + word + " in one step");
            field = rest;
        } else {
            return fail("unknown line \"" + word + "\" (step, done, nudge, where, answer)");
        }
    }
    if (auto why = finish(); !why.empty()) return fail(why);
    // finish() accepts an empty book, so a file with nothing but comments is refused here.
    if (book.steps.empty()) return fail("no steps");
    return book;
}

bool holds(const Condition& c, const Room& room) {
    using K = Condition::Kind;
    switch (c.kind) {
    // Item kinds are settled before the path search, because their name is an item type and not an
    // object in the room.
    case K::Item:
    case K::NoItem: {
        auto held = Inventory::heldTypes();
        bool has = std::find(held.begin(), held.end(), c.what) != held.end();
        return c.kind == K::Item ? has : !has;
    }
    case K::Selected:
        return Inventory::getSelectedType() == c.what;
    default:
        break;
    }
    auto [o, view] = find(room, c.what);
    switch (c.kind) {
    case K::Visible:
        return o && shownInView(o, view);
    case K::Hidden:
        // An object that does not exist counts as hidden, so this also holds for a name found
        // nowhere; namesSomething() tells the two apart.
        return !o || !shownInView(o, view);
    case K::Frame: {
        // The cast gives null for a missing object as well as for one of another type, and the
        // condition is then false.
        auto* clip = dynamic_cast<rt::Clip*>(o);
        return clip && clip->currentFrame() == c.frame;
    }
    case K::Text: {
        auto* tf = dynamic_cast<rt::TextField*>(o);
        return tf && tf->text() == c.text;
    }
    default:
        return false;
    }
}

// Item kinds pass unchecked, so true says nothing about whether such an item type exists.
bool namesSomething(const Condition& c, const Room& room) {
    using K = Condition::Kind;
    if (c.kind == K::Item || c.kind == K::NoItem || c.kind == K::Selected) return true;
    return find(room, c.what).first != nullptr;
}

// The index counts from 0 and equals the number of steps when all are done. If the first and third
// steps are done but not the second, the result is 1: later steps are not looked at.
std::size_t offeredStep(const HintBook& book, const Room& room) {
    for (std::size_t i = 0; i < book.steps.size(); ++i) {
        bool done = true;
        for (const auto& line : book.steps[i].done) {
            bool any = false;
            for (const auto& c : line) any = any || holds(c, room);
            done = done && any;
        }
        if (!done) return i;
    }
    return book.steps.size();
}

const HintBook* hintsFor(rt::Runtime& rt, int roomId) {
    // Failures are kept too, as an empty entry, so a bad file is logged once and a changed file is
    // not read again in the same run.
    static std::map<std::string, std::optional<HintBook>> read;
    const std::string path = hintsPath(rt.assetsDir, roomId);
    auto it = read.find(path);
    if (it != read.end()) return it->second ? &*it->second : nullptr;
    std::optional<HintBook> book;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) <= kMaxFileBytes && !ec) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        std::string error;
        book = parseHints(text.str(), &error);
        if (!book) rt.log.line("The hints of room " + std::to_string(roomId) + " could not be read: " + path + " " + error);
    } else if (std::filesystem::exists(path, ec)) {
        rt.log.line("The hints of room " + std::to_string(roomId) + " could not be read: " + path +
                    " is not a regular file of at most 256 KiB");
    }
    auto& slot = read[path] = std::move(book);
    // The pointer stays good for later callers: entries are not erased, and a map does not move
    // its elements when it grows.
    return slot ? &*slot : nullptr;
}

// With the folder "assets", room 3 gives "assets/hints/room3.txt", which also serves as the key in
// hintsFor().
std::string hintsPath(const std::string& assetsDir, int roomId) {
    return assetsDir + "/hints/room" + std::to_string(roomId) + ".txt";
}

}  // namespace museum
