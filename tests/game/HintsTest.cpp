// The offline hints: the hints file a writer edits, and each room's hints
// following its solution as a new player plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "museum/Game.h"
#include "museum/Hints.h"
#include "museum/Room.h"
#include "runtime/art/ClassRegistry.h"
#include "support/TempDir.h"

namespace {

// Both paths are joined to RARORU_TEST_DIR by literal concatenation, so the macro has to expand to
// a quoted string.
const std::string kAssets = RARORU_TEST_DIR "/../assets";
const std::string kPlay = RARORU_TEST_DIR "/play";

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(HintsTest, AHintsFileIsReadStepByStepAndAFaultNamesItsLine) {
    std::string error;
    auto book = museum::parseHints(
        "# a comment\n\nstep\ndone hidden handle\ndone item ItemKey or visible door_open\n"
        "nudge A nudge.\nwhere Where.\nanswer The answer.\n"
        "step\ndone frame dial 3\ndone text screen \"7 5 1 0\"\nnudge n\nwhere w\nanswer a\n",
        &error);
    ASSERT_TRUE(book) << error;
    ASSERT_EQ(book->steps.size(), 2u);
    const auto& first = book->steps[0];
    EXPECT_EQ(first.line, 3);
    // Each done line adds one entry to done, and that entry is itself a list. The plain "hidden
    // handle" makes a list of one, while the line with "or" makes a list of two.
    ASSERT_EQ(first.done.size(), 2u);
    EXPECT_EQ(first.done[1].size(), 2u) << "the parts of an or";
    EXPECT_EQ(first.done[1][1].kind, museum::Condition::Kind::Visible);
    EXPECT_EQ(first.done[1][1].what, "door_open");
    EXPECT_EQ(first.answer, "The answer.");
    // The frame number is stored as a number, and the quotes around a text are dropped while the
    // spaces inside it stay.
    EXPECT_EQ(book->steps[1].done[0][0].frame, 3);
    EXPECT_EQ(book->steps[1].done[1][0].text, "7 5 1 0");

    struct Case {
        const char* text;
        // Matched as a part of the message, so a row may leave out the line number, as the one
        // about a missing answer does.
        const char* error;
    };
    const Case damaged[] = {
        {"", "line 0: no steps"},
        {"nudge early\n", "line 1: \"nudge\" before the first step"},
        {"step\ndone hiden x\n", "line 2: unknown condition \"hiden\""},
        {"step\ndone frame dial three\n", "line 2: frame needs a name and a frame number"},
        {"step\ndone text screen 7510\n", "line 2: text needs a name and a quoted text"},
        {"step\ndone item\n", "line 2: item needs a name"},
        {"step\ndone hidden a b\n", "line 2: hidden takes one name"},
        {"step\ndone hidden a\nnudge n\nwhere w\n", "needs a nudge, a where and an answer"},
        {"step\nnudge n\nwhere w\nanswer a\nstep\n", "line 5: the step of line 1 has no done condition"},
        {"step\ndone hidden a\nnudge n\nnudge again\n", "line 4: a second nudge in one step"},
        {"step\ndone hidden a\nhint what\n", "line 3: unknown line \"hint\""},
    };
    for (const auto& c : damaged) {
        // Emptied for each row, so that the message of the row before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(museum::parseHints(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// Every built room has a hints file, and playing the room's own solution script
// from the chapter carousel moves the offered step on, never back, until every
// step is done before the room is left.
TEST(HintsTest, EveryRoomsHintsFollowItsSolution) {
    // Rooms without hints are gathered instead of failing at once, so that one run names them all.
    std::vector<int> missing;
    for (int n = 1; n <= museum::Game::kRooms; ++n) {
        // A room number whose class is not declared is passed over, not counted as missing.
        if (!rt::ClassRegistry::declared().count("museum.rooms.Room" + std::to_string(n))) continue;
        const std::string script = kPlay + "/room" + std::to_string(n) + ".play";
        if (!std::filesystem::exists(museum::hintsPath(kAssets, n))) {
            missing.push_back(n);
            continue;
        }
        std::string error;
        auto book = museum::parseHints(readAll(museum::hintsPath(kAssets, n)), &error);
        ASSERT_TRUE(book) << "room " << n << ": " << error;
        ASSERT_TRUE(std::filesystem::exists(script)) << script;

        // A fresh folder for each room, so no progress carries over from the room before. It is
        // declared ahead of the game and so outlives it.
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir / "data");
        // A room may bring its own starting record. It has to be in place under the game's file
        // name before the App is built; the other rooms start from an empty data folder.
        const std::string save = kPlay + "/room" + std::to_string(n) + ".save";
        if (std::filesystem::exists(save)) std::filesystem::copy_file(save, dir / "data" / "saveData.dat");
        app::Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.shotsDir = (dir / "shots").string();
        o.assetsDir = kAssets;
        o.script = script;
        o.seed = 1;
        std::filesystem::create_directories(dir / "shots");
        app::App game(o);
        game.start();

        // offeredStep gives the index of the step on offer, or the number of steps when all are
        // done: with 5 steps, 0 to 4 are steps and 5 means finished. offered is the last value
        // seen, reached the highest.
        std::size_t offered = 0, reached = 0;
        int backAt = 0;
        bool namesChecked = false;
        auto follow = [&](int lineNo) {
            auto* g = museum::Game::_instance;
            // Nothing is measured outside the room's own play. Once the room is left, the last
            // values stand, so a step that would only be met after leaving counts as undone.
            if (!g || g->currentRoom != n || !g->room || !g->room->playing()) return;
            // The names can only be checked against a live room, so this waits for the first call
            // in which the room is playing, and is done once.
            if (!namesChecked) {
                namesChecked = true;
                for (const auto& step : book->steps)
                    for (const auto& line : step.done)
                        for (const auto& c : line)
                            EXPECT_TRUE(museum::namesSomething(c, *g->room))
                                << "room " << n << ": the step of line " << step.line << " of its hints names \""
                                << c.what << "\", which the room does not have";
            }
            std::size_t now = museum::offeredStep(*book, *g->room);
            // Only the first step back is recorded, as that is the line to look at; 0 stands for
            // none.
            if (now < offered && !backAt) backAt = lineNo;
            offered = now;
            reached = std::max(reached, now);
        };
        ASSERT_EQ(game.runScript(follow), 0) << script;
        EXPECT_EQ(backAt, 0) << "room " << n << ": the offered step went back at line " << backAt << " of " << script;
        EXPECT_EQ(reached, book->steps.size())
            << "room " << n << ": the solution left step " << reached + 1 << " (line "
            << (reached < book->steps.size() ? book->steps[reached].line : 0) << " of its hints) undone";
    }
    std::string list;
    for (int n : missing) list += " " + std::to_string(n);
    EXPECT_TRUE(missing.empty()) << "rooms without a hints file (assets/hints/roomN.txt):" << list;
}

}  // namespace
