// Every room the game declares builds inside a game, with a code class for each
// of its closeups and its names checked, and can be left again.
#include <gtest/gtest.h>

#include <string>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/rooms/Closeup.h"
#include "runtime/art/ClassRegistry.h"
#include "support/GameHarness.h"

// Runs one game through the room numbers 1 to kRooms, skips those with no class in the registry,
// and enters the rest one after another through gotoRoom. In each room it compares the closeup
// list with the registry's class names, with the lookup by 1-based number and with the closeup's
// own link back to its room. The log sink gathers the game's messages so that a failed entry can
// print them.
TEST(AllRoomsTest, EveryDeclaredRoomBuildsWithCodeClassesForItsCloseups) {
    testing_support::GameHarness h;
    std::string log;
    h.logSink = [&](std::string_view l) { log += std::string(l) + "\n"; };
    h.saveRecord(R"({"saved":true,"curChapter":20,"music":1,"effects":1})");
    h.start();
    h.host().gotoGame();
    int built = 0;
    for (int n = 1; n <= museum::Game::kRooms; ++n) {
        const std::string cls = "museum.rooms.Room" + std::to_string(n);
        if (!rt::ClassRegistry::declared().count(cls)) continue;
        ASSERT_TRUE(h.host().game->gotoRoom(n)) << cls << "\n" << log;
        museum::Room& room = *h.host().game->room;
        EXPECT_EQ(room.id(), n);
        ASSERT_FALSE(room.closeups.empty()) << cls;
        for (std::size_t k = 1; k <= room.closeups.size(); ++k) {
            const std::string c = "museum.rooms.room" + std::to_string(n) + "::CloseupRoom" + std::to_string(n) + "_" +
                                  std::to_string(k);
            EXPECT_TRUE(rt::ClassRegistry::declared().count(c)) << c;
            EXPECT_EQ(room.closeupAt(static_cast<int>(k)), room.closeups[k - 1].get());
            EXPECT_EQ(&room.closeups[k - 1]->baseRoom(), &room) << c;
        }
        EXPECT_FALSE(room.itemTypes().empty()) << cls << " declares no items";
        EXPECT_FALSE(room.soundNames().empty()) << cls << " declares no sounds";
        h.wait(1);
        ++built;
    }
    // Undeclared numbers are skipped above, so without this floor the test would pass with no room
    // built.
    EXPECT_GE(built, 4);
}
