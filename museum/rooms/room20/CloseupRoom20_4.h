#pragma once
#include <array>
#include <memory>

#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"
#include "runtime/display/Geometry.h"

namespace museum {

// The window wall in the dark. A sliding lock of eight pieces on a four by four
// board holds the window; the key from the chimney brings the key piece in.
// The lamp socket and the switch light the wall, and the dark after the light
// shows the glowing figures of the telescope's code.
class CloseupRoom20_4 : public Closeup {
public:
    explicit CloseupRoom20_4(rt::Runtime& runtime);

    static constexpr int kPieces = 8;
    static constexpr double kCell = 112;
    static constexpr double kBoard = 448;
    static constexpr double kPull = 20;
    static constexpr int kKeyPiece = 5;  // p5, 1-based
    static constexpr double kGoalX = 0, kGoalY = 224;

    enum Dir { Left, Right, Up, Down };

    // The free distance of piece k (0-based) in a direction: 0 to 336.
    double freeDistance(int k, Dir d) const;
    const rt::Rect& rect(int k) const { return rects_[k]; }
    bool unlocked() const { return unlocked_; }
    bool solved() const { return solved_; }

private:
    void pressPiece(int k, rt::Point stage);
    void movePiece(rt::Point stage);
    void releasePiece();
    bool blocked(int k, double px, double py) const;
    void place(int k, double x, double y);

    rt::Container* pieces_ = nullptr;
    rt::DisplayObject* puzzle_ = nullptr;
    std::array<rt::DisplayObject*, kPieces> p_{};
    std::array<rt::Rect, kPieces> start_{}, rects_{};
    bool unlocked_ = false, solved_ = false;

    PointerDrag drag_;
    int dragged_ = -1;
    rt::Point pressAt_{};    // in board space
    rt::Point pieceAt_{};    // the piece's place at the press
    std::array<double, 4> free_{};
    int axis_ = -1;          // -1 none, 0 horizontal, 1 vertical
    double lo_ = 0, hi_ = 0; // the range along the axis

    rt::DisplayObject *bulbBtn_, *bulbOff_, *bulb_, *dark_, *dark2_, *code_, *goatLeg_;
};

}  // namespace museum
