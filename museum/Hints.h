#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
struct Runtime;
}

namespace museum {

class Room;

// The offline hints of a room, read from a plain-text file a writer can edit
// (assets/hints/roomN.txt):
//
//     # comments and blank lines are skipped
//     step                          (a new step of the solution)
//     done hidden handle            (when it counts as done: every done line must hold;
//     done item ItemKey or visible door_open      a line holds when any of its parts does)
//     nudge Something on the floor could turn the socket.
//     where Look at the floor by the table.
//     answer Take the handle from the floor and put it into the case's socket.
//
// Conditions use the play scripts' words: `visible NAME`, `hidden NAME`,
// `frame NAME N`, `text NAME "..."`, `item TYPE`, `no-item TYPE`, `selected TYPE`.
// Names are found in the closeups first (open or not, in their order), then in the
// room itself; NAME may be a
// dotted path (`box.lid`). A condition says whether a step is done, so it should
// stay true once the step is done (the lid hidden for good, not the key in hand).
struct Condition {
    enum class Kind { Visible, Hidden, Frame, Text, Item, NoItem, Selected };
    Kind kind;
    std::string what;   // the object's path or the item type
    int frame = 0;      // Frame
    std::string text;   // Text
};

struct HintStep {
    std::vector<std::vector<Condition>> done;  // every line holds, each by one of its parts
    std::string nudge, where, answer;
    int line = 0;  // where the step begins in its file
};

struct HintBook {
    std::vector<HintStep> steps;
};

// Reads a hints file's text; on a fault, nothing and *error says which line and why.
std::optional<HintBook> parseHints(const std::string& text, std::string* error);

// Does the condition hold in this room now?
bool holds(const Condition& c, const Room& room);
// Does the object the condition names exist in the room or its closeups? (A
// misspelt name would make `hidden NAME` hold from the start.) Items always do.
bool namesSomething(const Condition& c, const Room& room);
// The first step of the book not done yet in the room (steps.size() when every one is).
std::size_t offeredStep(const HintBook& book, const Room& room);

// The hints of a room as the game reads them from its assets: a missing file gives
// nothing; a damaged one gives nothing and says why on the log. Read once a run.
const HintBook* hintsFor(rt::Runtime& rt, int roomId);
// Where a room's hints file lies.
std::string hintsPath(const std::string& assetsDir, int roomId);

}  // namespace museum
