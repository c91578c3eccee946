/*
 * Runs a sliding puzzle on a 2 x 3 grid. grid_ holds a piece number per cell and placePieces()
 * moves the pictures to match. clickPiece() swaps and checks the order; only when that sets
 * gridComplete_ does clickGap() accept the missing plate and open the left door.
 */
#include "museum/rooms/room16/CloseupRoom16_1.h"

#include <cstdlib>
#include <string>

#include "museum/rooms/Room16.h"
#include "museum/rooms/room16/CloseupRoom16_6.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room16::CloseupRoom16_1", CloseupRoom16_1)

CloseupRoom16_1::CloseupRoom16_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom16_1") {
    for (int n = 1; n <= 6; ++n) pieces_[n - 1] = object("p" + std::to_string(n));
    rt::DisplayObject* gap = pieces_[kGap - 1];
    // Transparent rather than hidden, because the gap itself has to take the click that brings the
    // plate.
    gap->setAlpha(0);
    onClick(*gap, [this](rt::Event&) { clickGap(); });
    for (int n = 1; n <= 6; ++n) onClick(*pieces_[n - 1], [this, n](rt::Event&) { clickPiece(n); });
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // Homes are read before placePieces() moves anything; later they would give the
            // shuffled places.
            const rt::DisplayObject* home = pieces_[r * kCols + c];
            origPos_[r][c] = {home->x(), home->y()};
            grid_[r][c] = kStart[r][c];
        }
    placePieces();
}

void CloseupRoom16_1::placePieces() {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) pieces_[grid_[r][c] - 1]->setPosition(origPos_[r][c].x, origPos_[r][c].y);
}

void CloseupRoom16_1::clickPiece(int n) {
    if (gridComplete_ || pieces_[n - 1]->alpha() <= 0) return;
    play("SFXRoom16Pieces");
    int pr = 0, pc = 0, gr = 0, gc = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (grid_[r][c] == n) pr = r, pc = c;
            if (grid_[r][c] == kGap) gr = r, gc = c;
        }
    // Only a direct neighbour moves: at the start tile 3 at (0,0) is 0 + 1 away from the gap at
    // (0,1) and swaps, while tile 2 at (1,0) is 1 + 1 away and stays.
    if (std::abs(pr - gr) + std::abs(pc - gc) == 1) std::swap(grid_[pr][pc], grid_[gr][gc]);
    placePieces();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (grid_[r][c] != r * kCols + c + 1) return;
    gridComplete_ = true;
}

void CloseupRoom16_1::clickGap() {
    if (filled_ || !gridComplete_ || !use("ItemPuzzlePiece", Use::Consume)) return;
    filled_ = true;
    pieces_[kGap - 1]->setAlpha(1);
    play("SFXRoom16Statue");
    auto& room = this->room<Room16>();
    room.doorLeft->setVisible(false);
    room.pictureDone->setVisible(true);
    room.closeup<CloseupRoom16_6>(6).doorLeft->setVisible(false);
    after(kCloseDelay, [this] {
        if (parent() == &baseRoom()) close();
    });
}

}  // namespace museum
