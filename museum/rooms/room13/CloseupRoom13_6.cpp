/*
 * Runs three stages in order: the wheels open the door, the board under it takes swaps, and the
 * restored board gives way to the lever. The room's own wheels, door, painting and lever are
 * switched alongside. grid_ holds the arrangement; the pieces are placed from it, and a snapshot
 * goes to the room after each swap.
 */
#include "museum/rooms/room13/CloseupRoom13_6.h"

#include <cstdlib>
#include <string>

#include "museum/PictureSlices.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room13.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room13::CloseupRoom13_6", CloseupRoom13_6)

CloseupRoom13_6::CloseupRoom13_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom13_6") {
    safe_ = object("safe");
    board_ = part<rt::Container>(*this, "paint_zone");
    leverOffBtn_ = object("leverOffBtn");
    leverOff_ = picture("leverOff");
    leverOn_ = picture("leverOn");
    leverOn_->setVisible(false);
    leverOff_->setVisible(false);

    for (int i = 0; i < 4; ++i) {
        wheels_[i] = part<rt::TextField>(*this, "s" + std::to_string(i + 1));
        onClick(*wheels_[i], [this, i](rt::Event&) { clickWheel(i); });
    }
    // The door takes every press over the board until it opens.
    onClick(*safe_, [](rt::Event&) {});

    buildBoard();

    onClick(*leverOffBtn_, [this](rt::Event&) {
        play("SFXRoom13Lever");
        leverOffBtn_->setVisible(false);
        leverOff_->setVisible(false);
        leverOn_->setVisible(true);
        auto& r = room<Room13>();
        r.ladder->setVisible(false);
        r.closeupBtn5->setVisible(true);
        r.leverDown->setVisible(true);
    });
}

CloseupRoom13_6::~CloseupRoom13_6() = default;

// A wheel turns forward only, and 9 wraps to 0 because (9 + 1) % 10 is 0. All four are compared
// after each turn, so they can be set in any order.
void CloseupRoom13_6::clickWheel(int i) {
    rt::TextField& w = *wheels_[i];
    const std::string& t = w.text();
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (t.empty() || *end != '\0') v = 0;  // no number: counts as 0
    std::string next = std::to_string((v + 1) % 10);
    w.setText(next);
    auto& r = room<Room13>();
    r.wheels[i]->setText(next);
    play("SFXRoom3Button");

    for (int k = 0; k < 4; ++k)
        if (wheels_[k]->text() != kCode[k]) return;
    // Frozen at once, so the code can't be turned away, nor a second opening queued, while the
    // delay runs.
    for (auto* f : wheels_) f->setMouseEnabled(false);
    after(kOpenDelay, [this] {
        auto& r = room<Room13>();
        for (int k = 0; k < 4; ++k) {
            wheels_[k]->setVisible(false);
            r.wheels[k]->setVisible(false);
        }
        safe_->setVisible(false);
        r.safe->setVisible(false);
        if (r.painting()) r.painting()->setVisible(true);
        r.lever->setVisible(false);
        play("SFXRoom3Safe");
    });
}

// --- The painting board --------------------------------------------------

void CloseupRoom13_6::buildBoard() {
    slices_ = std::make_unique<PictureSlices>(*board_, kCols, kRows, rt_.stage ? rt_.stage->outputScale() : 1.0);
    // Read before placePieces() moves anything; afterwards the first piece would no longer mark
    // the board's origin.
    origin_ = {slices_->pieces().front()->x(), slices_->pieces().front()->y()};
    for (auto& piece : slices_->pieces()) {
        rt::Container* p = piece.get();
        onClick(*p, [this, p](rt::Event&) { clickPiece(PictureSlices::number(*p)); });
    }
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) grid_[c][r] = kStart[c][r];
    placePieces();
    // This must come before the next line, which dereferences the room's painting. It then stays
    // hidden until the safe opens.
    sendPainting();
    room<Room13>().painting()->setVisible(false);
}

// Cells hold numbers from 1 but pieces() is indexed from 0: grid_[0][0] starts as 2, so
// pieces()[1] goes into that cell.
void CloseupRoom13_6::placePieces() {
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            slices_->place(*slices_->pieces()[grid_[c][r] - 1], slices_->cell(c, r), origin_);
}

// Numbers run down the columns: 1, 2, 3 in column 0 and 4, 5, 6 in column 1. From kStart, swapping
// 1 with 2 and then 2 with 4 gets there.
bool CloseupRoom13_6::restored() const {
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            if (grid_[c][r] != c * kRows + r + 1) return false;
    return true;
}

void CloseupRoom13_6::sendPainting() { room<Room13>().setPainting(slices_->snapshot()); }

void CloseupRoom13_6::clickPiece(int n) {
    if (done_ || n < 1 || n > kCols * kRows) return;
    if (selected_ == 0) {
        selected_ = n;
        // The last child is drawn on top, so the selected piece shows over its neighbours.
        board_->setChildIndex(slices_->pieces()[n - 1].get(), static_cast<int>(board_->children().size()) - 1);
        return;
    }
    if (selected_ == n) {
        selected_ = 0;
        return;
    }
    play("SFXRoom6Open");
    // grid_ holds each number from 1 to 6 exactly once and swaps keep it so; both pointers are
    // therefore set before they are used.
    int *a = nullptr, *b = nullptr;
    for (auto& col : grid_)
        for (int& cell : col) {
            if (cell == selected_) a = &cell;
            if (cell == n) b = &cell;
        }
    std::swap(*a, *b);
    placePieces();
    selected_ = 0;
    if (restored()) {
        done_ = true;  // the pieces still cover the lever until the board goes
        after(kRestoredDelay, [this] {
            board_->setVisible(false);
            leverOff_->setVisible(true);
            auto& r = room<Room13>();
            r.lever->setVisible(true);
            if (r.painting()) r.painting()->setVisible(false);
            play("SFXRoom3Safe");
        });
    }
    // Sent after the final swap too, so the room has the whole picture until the delayed step
    // hides it.
    sendPainting();
}

}  // namespace museum
