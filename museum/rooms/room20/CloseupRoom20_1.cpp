/*
 * Runs a puzzle of sliding bolts and then hands out the lamp and pliers behind it. A click on a
 * bolt selects it, and a click on a free place in the same row moves it there; the third move is
 * checked against two figures. A miss puts everything back after a short wait, and a match opens
 * the cage here and in the room. Positions are numbered from 1 in the handlers but from 0 in the
 * arrays.
 */
#include "museum/rooms/room20/CloseupRoom20_1.h"

#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room20.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room20::CloseupRoom20_1", CloseupRoom20_1)

namespace {
// Both rows start from the same four positions.
bool startsBolted(int pos) { return pos == 4 || pos == 5 || pos == 7 || pos == 8; }
}  // namespace

CloseupRoom20_1::CloseupRoom20_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom20_1") {
    puzzleBtn_ = object("puzzleBtn");
    auto* door = part<rt::Container>(*this, "doorPuzzle");
    doorPuzzle = door;
    open_ = picture("open");
    bulbImage_ = picture("bulbImage");
    lamp_ = picture("lamp");
    pliers_ = picture("pliers");
    lampBtn_ = object("lampBtn");
    pliersBtn_ = object("pliersBtn");

    const char* prefix[2][2] = {{"rh", "ph"}, {"rv", "pv"}};
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < kPositions; ++i) {
            std::string n = std::to_string(i + 1);
            rows_[r].bolt[i] = part<rt::Clip>(*door, prefix[r][0] + n);
            rows_[r].free[i] = part(*door, prefix[r][1] + n);
            onClick(*rows_[r].bolt[i], [this, r, i](rt::Event&) { clickBolt(r, i + 1); });
            onClick(*rows_[r].free[i], [this, r, i](rt::Event&) { clickFree(r, i + 1); });
        }
    }
    // The door's face takes the presses that miss a bolt or a free place.
    onClick(*door, [](rt::Event&) {});
    // Needs the clips found by the loop above, and sets which of the two objects at each position
    // is shown.
    resetBolts();

    for (auto* o : {doorPuzzle, open_, bulbImage_, lampBtn_, lamp_, pliersBtn_, pliers_}) o->setVisible(false);

    onClick(*puzzleBtn_, [this](rt::Event&) {
        doorPuzzle->setVisible(true);
        puzzleBtn_->setVisible(false);
    });
    onClick(*lampBtn_, [this](rt::Event&) {
        // The lamp picture and the room's dark cage change only if the pick up succeeds.
        if (!pickUp(*lampBtn_, "ItemLamp", {}, {bulbImage_})) return;
        lamp_->setVisible(true);
        room<Room20>().cageLightOff->setVisible(true);
        play("SFXRoom20Bulb");
    });
    onClick(*pliersBtn_, [this](rt::Event&) {
        if (pickUp(*pliersBtn_, "ItemPliersRoom20")) pliers_->setVisible(true);
    });
}

void CloseupRoom20_1::resetBolts() {
    for (auto& row : rows_) {
        for (int i = 0; i < kPositions; ++i) {
            bool bolted = startsBolted(i + 1);
            row.bolt[i]->gotoAndStop(1);
            row.bolt[i]->setVisible(bolted);
            // Each position shows either its bolt or its free place, never both; clickFree() keeps
            // to this when it moves a bolt.
            row.free[i]->setVisible(!bolted);
        }
    }
    selRow_ = selPos_ = -1;
}

void CloseupRoom20_1::clickBolt(int row, int pos) {
    if (solved_ || resetting_) return;
    // Puts the earlier selection back to its plain frame, so one bolt at most is on frame 2.
    if (selRow_ >= 0) rows_[selRow_].bolt[selPos_ - 1]->gotoAndStop(1);
    selRow_ = row;
    selPos_ = pos;
    rows_[row].bolt[pos - 1]->gotoAndStop(2);
}

bool CloseupRoom20_1::boltsAt(int row, std::initializer_list<int> positions) const {
    for (int i = 0; i < kPositions; ++i) {
        bool want = false;
        for (int p : positions) want = want || p == i + 1;
        // The match is exact: an extra bolt fails it just as a lacking one does.
        if (rows_[row].bolt[i]->visible() != want) return false;
    }
    return true;
}

void CloseupRoom20_1::clickFree(int row, int pos) {
    // With nothing selected selRow_ is -1 and matches no row, so this test also guards the selPos_
    // - 1 index below. A free place in the other row is ignored and the selection stays.
    if (solved_ || resetting_ || selRow_ != row) return;
    Row& r = rows_[row];
    r.bolt[selPos_ - 1]->gotoAndStop(1);
    r.bolt[selPos_ - 1]->setVisible(false);
    r.bolt[pos - 1]->gotoAndStop(1);
    r.bolt[pos - 1]->setVisible(true);
    r.free[selPos_ - 1]->setVisible(true);
    r.free[pos - 1]->setVisible(false);
    selRow_ = selPos_ = -1;
    play("SFXRoom3Safe");
    if (++moves_ < kMoves) return;

    // Both figures are exactly three moves from the start 4, 5, 7, 8. In the first, row 0 stays
    // and row 1 keeps 5 while 4, 7 and 8 go to 2, 3 and 6; in the second, row 1 stays and row 0
    // keeps 8 while the others go to 9, 11 and 12.
    bool a = boltsAt(0, {4, 5, 7, 8}) && boltsAt(1, {2, 3, 5, 6});
    bool b = boltsAt(0, {8, 9, 11, 12}) && boltsAt(1, {4, 5, 7, 8});
    if (!a && !b) {
        moves_ = 0;
        // The door springs back; presses meanwhile count for nothing.
        resetting_ = true;
        after(kResetSeconds, [this] {
            resetting_ = false;
            resetBolts();
        });
        return;
    }
    // Set at once, before the half second wait, so no bolt can be moved away from the finished
    // figure.
    solved_ = true;
    for (auto& rw : rows_)
        for (int i = 0; i < kPositions; ++i) {
            rw.bolt[i]->setMouseEnabled(false);
            rw.free[i]->setMouseEnabled(false);
        }
    after(0.5, [this] {
        doorPuzzle->setVisible(false);
        bulbImage_->setVisible(true);
        open_->setVisible(true);
        room<Room20>().cageOpen->setVisible(true);
        pliersBtn_->setVisible(true);
        lampBtn_->setVisible(true);
        play("SFXRoom20Cage");
    });
}

}  // namespace museum
