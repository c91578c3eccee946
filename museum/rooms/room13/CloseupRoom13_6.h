#pragma once
#include <array>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

#include "museum/rooms/Closeup.h"

namespace rt {
class BitmapData;
class TextField;
}  // namespace rt

namespace museum {

class PictureSlices;

// The wall safe: four digit wheels open its door on a painting cut in six
// pieces, put back by swapping two at a time; the restored painting comes away
// from the lever behind it, which brings the ladder under the vent.
class CloseupRoom13_6 : public Closeup {
public:
    static constexpr const char* kCode[4] = {"6", "7", "2", "4"};
    static constexpr int kCols = 2, kRows = 3;
    static constexpr double kOpenDelay = 1.0;
    static constexpr double kRestoredDelay = 0.5;
    // The piece standing in each cell at the start, [column][row].
    static constexpr int kStart[kCols][kRows] = {{2, 4, 3}, {1, 5, 6}};

    explicit CloseupRoom13_6(rt::Runtime& runtime);
    ~CloseupRoom13_6() override;

    int pieceAt(int col, int row) const { return grid_[col][row]; }
    int selectedPiece() const { return selected_; }
    bool restored() const;

private:
    void clickWheel(int i);
    void buildBoard();
    void clickPiece(int n);
    void placePieces();
    void sendPainting();

    std::array<rt::TextField*, 4> wheels_{};
    rt::DisplayObject* safe_ = nullptr;
    rt::Container* board_ = nullptr;  // paint_zone
    rt::DisplayObject* leverOffBtn_ = nullptr;
    rt::DisplayObject* leverOff_ = nullptr;
    rt::DisplayObject* leverOn_ = nullptr;
    std::unique_ptr<PictureSlices> slices_;  // Part1..Part6 on paint_zone
    rt::Point origin_;                       // where the top-left cell lies on the board
    int grid_[kCols][kRows] = {};
    int selected_ = 0;  // 0: none
    bool done_ = false;  // restored: the pieces take no more swaps
};

}  // namespace museum
