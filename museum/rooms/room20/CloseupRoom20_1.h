#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The cage: a lamp and the pliers behind a door held by bolts. Three moves
// must bring the bolts into one of two figures; any other three start over.
class CloseupRoom20_1 : public Closeup {
public:
    explicit CloseupRoom20_1(rt::Runtime& runtime);

    static constexpr int kPositions = 12;
    static constexpr int kMoves = 3;
    static constexpr double kResetSeconds = 0.3;

    rt::DisplayObject* doorPuzzle = nullptr;
    int moves() const { return moves_; }
    bool solved() const { return solved_; }

private:
    struct Row {
        std::array<rt::Clip*, kPositions> bolt{};
        std::array<rt::DisplayObject*, kPositions> free{};
    };
    void clickBolt(int row, int pos);
    void clickFree(int row, int pos);
    void resetBolts();
    bool boltsAt(int row, std::initializer_list<int> positions) const;

    std::array<Row, 2> rows_;  // 0 horizontal, 1 vertical
    int selRow_ = -1, selPos_ = -1;
    int moves_ = 0;
    bool resetting_ = false;
    bool solved_ = false;
    rt::DisplayObject *puzzleBtn_, *open_, *bulbImage_, *lampBtn_, *lamp_, *pliersBtn_, *pliers_;
};

}  // namespace museum
