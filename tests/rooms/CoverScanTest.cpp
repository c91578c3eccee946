// Covers that gate something (a door over an exit, a lid over switches, a
// laser barrier) must block every press while they are shown: the whole box
// of what they gate is scanned through the stage's own hit testing, so a
// gap in a cover's drawing or a glow drawn outside it is found as a point that
// reaches the gated object. Each case also checks that the scan is not empty:
// with the covers taken away, the gated object can be pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/rooms/Closeup.h"
#include "museum/SceneParts.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/display/Stage.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;

namespace {

struct CoverCase {
    const char* label;
    int room;
    int closeup;                       // 0: the room view
    std::vector<const char*> gated;    // objects that must not be reachable
    std::vector<const char*> covers;   // shown for the scan (in this order of checks)
    std::vector<const char*> hidden;   // other covers taken away for this case
    std::vector<const char*> shown = {};  // gated objects that play shows only later, shown for the scan
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.label; }

const CoverCase kCases[] = {
    {"room1_panel_cover", 1, 2, {"switch1", "switch2", "switch3", "switch4", "wireBtn"}, {"closed"}, {}},
    {"room2_strongbox_lid", 2, 4, {"switch1", "switch2", "switch3"}, {"lid"}, {}},
    {"room3_lasers_and_vent_door", 3, 0, {"exit_btn"}, {"lasers", "door"}, {}},
    {"room3_lasers_alone", 3, 0, {"exit_btn"}, {"lasers"}, {"door"}},
    {"room3_vent_door_alone", 3, 0, {"exit_btn"}, {"door"}, {"lasers"}},
    {"room4_door", 4, 0, {"exit_btn"}, {"door"}, {}},
    {"room5_cabinet_door", 5, 2, {"ladder"}, {"closedLocker"}, {}},
    {"room6_planks", 6, 5, {"door_exit"}, {"planks"}, {}},
    {"room8_locker_door", 8, 2, {"card"}, {"closed"}, {}},
    {"room9_bars", 9, 0, {"door_open"}, {"bars"}, {}},
    {"room9_fuse_box_lid", 9, 4, {"fuse", "wires"}, {"closed_box"}, {}},
    {"room10_leather_over_the_vent", 10, 5, {"vent"}, {"leather"}, {}},
    {"room11_door", 11, 0, {"door_open"}, {"door_btn"}, {}},
    {"room13_safe_door", 13, 6, {"paint_zone"}, {"safe"}, {}},
    {"room13_painting_board", 13, 6, {"leverOffBtn"}, {"paint_zone"}, {"safe", "s1", "s2", "s3", "s4"}},
    {"room14_door", 14, 0, {"doorDamaged"}, {"door"}, {}, {"doorDamaged"}},
    {"room14_rack_glass", 14, 0, {"closeup_btn_3"}, {"rackBtn"}, {}, {"closeup_btn_3"}},
    {"room12_glass_door", 12, 0, {"door_open"}, {"door_btn"}, {}, {"door_open"}},
    {"room12_ceiling_hatch", 12, 2, {"painting"}, {"hatchBtn"}, {}, {"painting"}},
    {"room15_grate_and_gate", 15, 0, {"door_btn"}, {"grate", "gate"}, {}},
    {"room15_grate_alone", 15, 0, {"door_btn"}, {"grate"}, {"gate"}},
    {"room15_gate_alone", 15, 0, {"door_btn"}, {"gate"}, {"grate"}},
    {"room16_door_wings", 16, 0, {"door_btn"}, {"door_left", "door_right"}, {}},
    {"room18_door", 18, 0, {"doorOpen"}, {"closeup_btn_6"}, {}, {"doorOpen"}},
    {"room17_door", 17, 0, {"openDoor"}, {"door"}, {}, {"openDoor", "door"}},
    {"room19_box_lid", 19, 0, {"closeup_btn_5"}, {"lidBtn"}, {}, {"closeup_btn_5"}},
    {"room19_vase_panel", 19, 4, {"handleBtn", "vaseBtn"}, {"vase"}, {}, {"vase"}},
    {"room19_toys_over_the_chair_leg", 19, 5, {"chairLeg"}, {"b5", "b4", "b3", "b2", "b1"}, {}},
    {"room20_cage_door", 20, 1, {"lampBtn", "pliersBtn"}, {"puzzleBtn"}, {"doorPuzzle"}, {"lampBtn", "pliersBtn"}},
    {"room20_bolt_panel", 20, 1, {"lampBtn", "pliersBtn"}, {"doorPuzzle"}, {"puzzleBtn"}, {"lampBtn", "pliersBtn", "doorPuzzle"}},
};

class CoverScanTest : public ::testing::TestWithParam<CoverCase> {
protected:
    void SetUp() override {
        const CoverCase& c = GetParam();
        h.saveRecord(R"({"saved":true,"curChapter":3,"music":1,"effects":1})");
        h.start();
        h.host().gotoGame();
        ASSERT_TRUE(h.host().game->gotoRoom(c.room));
        h.wait(1);
        room = h.host().game->room.get();
        ASSERT_NE(room, nullptr);
        // The narrator (tutorial, rating) would cover everything: out of the way.
        h.host().game->intro->setVisible(false);
        if (c.closeup > 0) {
            room->openCloseup(c.closeup);
            h.wait(0.1);
            scene = static_cast<rt::Container*>(room->closeups.at(c.closeup - 1).get());
        } else {
            scene = room;
        }
        for (const char* name : c.hidden) museum::part(*scene, name)->setVisible(false);
        for (const char* name : c.shown) museum::part(*scene, name)->setVisible(true);
    }

    // Canvas points, on a 1-unit grid, over the object's whole box: its hit
    // rectangle and everything it draws (drawn parts take presses too).
    std::vector<rt::Point> boxPoints(const rt::DisplayObject& o) const {
        std::vector<rt::Point> out;
        rt::Rect b = o.bounds(nullptr);
        double x0 = std::max(0.0, std::floor(b.x)), y0 = std::max(0.0, std::floor(b.y));
        double x1 = std::min(rt::Stage::kWidth, b.x + b.w), y1 = std::min(rt::Stage::kHeight, b.y + b.h);
        for (double y = y0 + 0.5; y < y1; y += 1)
            for (double x = x0 + 0.5; x < x1; x += 1) out.push_back({x, y});
        return out;
    }
    // The first point of the object's hit area that a press reaches it at.
    bool reachable(const rt::DisplayObject& o, rt::Point* where) const {
        for (rt::Point p : boxPoints(o))
            if (h.stage().reaches(&o, p)) {
                if (where) *where = p;
                return true;
            }
        return false;
    }

    GameHarness h;
    museum::Room* room = nullptr;
    rt::Container* scene = nullptr;
};

TEST_P(CoverScanTest, NoPointOfAGatedObjectIsReachableWhileItsCoverIsShown) {
    const CoverCase& c = GetParam();
    for (const char* name : c.covers) ASSERT_TRUE(museum::part(*scene, name)->visible()) << name;
    for (const char* name : c.gated) {
        const rt::DisplayObject& gated = *museum::part(*scene, name);
        rt::Point p;
        EXPECT_FALSE(reachable(gated, &p)) << name << " is pressable at " << p.x << "," << p.y << " under "
                                           << c.covers.front();
    }
    // Without its covers every gated object can be pressed: the scan looks at real points.
    for (const char* name : c.covers) museum::part(*scene, name)->setVisible(false);
    for (const char* name : c.gated)
        EXPECT_TRUE(reachable(*museum::part(*scene, name), nullptr)) << name << " is unreachable even uncovered";
}

INSTANTIATE_TEST_SUITE_P(Rooms1To4, CoverScanTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CoverCase>& i) { return std::string(i.param.label); });

}  // namespace
