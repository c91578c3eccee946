#pragma once
#include <array>

#include "runtime/display/Geometry.h"

#include "museum/rooms/Closeup.h"

namespace museum {

// The picture in the wall: six tiles in two rows of three, one of them missing.
// A tile next to the gap slides into it; once the picture is in order the plate
// from the niche fills the gap and the left door wing opens.
class CloseupRoom16_1 : public Closeup {
public:
    static constexpr int kRows = 2, kCols = 3;
    static constexpr int kGap = 4;  // the missing tile
    static constexpr double kCloseDelay = 1.0;
    // The tile standing in each cell at the start, row by row.
    static constexpr int kStart[kRows][kCols] = {{3, 4, 1}, {2, 5, 6}};

    explicit CloseupRoom16_1(rt::Runtime& runtime);

    int pieceAt(int row, int col) const { return grid_[row][col]; }
    bool gridComplete() const { return gridComplete_; }
    bool filled() const { return filled_; }

private:
    void clickPiece(int n);
    void clickGap();
    void placePieces();

    std::array<rt::DisplayObject*, 6> pieces_{};  // p1..p6
    rt::Point origPos_[kRows][kCols];             // the home of each cell
    int grid_[kRows][kCols] = {};
    bool gridComplete_ = false;
    bool filled_ = false;
};

}  // namespace museum
