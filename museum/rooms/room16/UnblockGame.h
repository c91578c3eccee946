#pragma once
#include <memory>
#include <string>
#include <vector>

#include "museum/Puzzles.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/time/Clock.h"

namespace rt {
class Event;
struct Runtime;
}  // namespace rt

namespace museum {

class CloseupRoom16_5;
class UnblockGame;

// Geometry for the board's collision search.
struct MathUtils {
    // The sign of (b - a) x (c - a): +1, -1, or 0 when the three lie on one line.
    static int Orientation(double ax, double ay, double bx, double by, double cx, double cy);
    // A point strictly inside the quadrilateral of four corners given in order
    // around it (either winding); a point on an edge is outside.
    static bool PntInQuad(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4);
};

// One block of the board: its level entry, its picture and its corners.
class Block : public rt::Container {
public:
    static constexpr double kSpeed = 200;    // pixels a second while snapping
    static constexpr double kMinSnap = 0.1;  // seconds

    struct Data {
        char type = 'h';  // 'h' horizontal, 'v' vertical
        int length = 2;
        int x = 1, y = 1;  // the cell of the top-left end (1-based column, row)
        bool dynamite = false;
        int old_x = 1, old_y = 1;  // the cell before the last release
    };
    struct Corners {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
        bool contains(double px, double py) const {
            return MathUtils::PntInQuad(px, py, x1, y1, x2, y2, x3, y3, x4, y4);
        }
    };

    Block(UnblockGame& game, rt::Runtime& runtime, const Data& entry, double cell);

    Data dataObj;
    double width = 0, height = 0;
    Corners boundaries;
    rt::Clock::Id snapTween = 0;

    bool horizontal() const { return dataObj.type == 'h'; }
    bool snapping() const { return snapTween != 0; }
    // The cell where the block last came to rest.
    int restX() const { return restX_; }
    int restY() const { return restY_; }

    void snapToGrid();
    // Stops a running snap where it is (its move is not reported).
    void resetTween();
    // The corners from the block's position; while a snap runs they cover the
    // way it still has to go as well, so no other block can slide into it.
    void setBoundaries();

private:
    void snapDone();
    UnblockGame& game_;
    rt::Runtime& rt_;
    double cell_;
    double snapTo_ = 0;  // the pixel the snap heads for (X or Y)
    int restX_ = 1, restY_ = 1;
};

// The sliding-block board: nine blocks on 6 x 6 cells, dragged along their own
// length; the dynamite block slid onto the exit cell wins.
class UnblockGame : public rt::Container {
public:
    static constexpr int kSize = 6;
    static constexpr double kCell = 80;
    static constexpr double kHolderX = 163, kHolderY = 30;
    static constexpr double kProbe = 30;  // the probe line's distance into the block
    static constexpr const char* kMoveSound = "SFXRoom8Handle";

    enum class State { Init, Play, Over };
    struct Grid {
        int size = kSize;
        double start_x = 0, start_y = 0, dimensions = kCell;
        double end_x = kSize * kCell, end_y = kSize * kCell;
        rt::Point cells[kSize + 1][kSize + 1] = {};  // [column][row], 1-based
        int exit_x = 6, exit_y = 3;
    };

    explicit UnblockGame(CloseupRoom16_5& host);
    ~UnblockGame() override;

    std::vector<std::shared_ptr<Block>> blocks;  // level order: block1..block9
    Grid grid;
    bool dragging = false;
    Block* selected = nullptr;
    State gameState = State::Init;
    Block* dynamite = nullptr;
    rt::Point drag_start;
    rt::Container* block_holder = nullptr;
    std::vector<rt::DisplayObject*> dots;

    // A press on a block (bound by the host closeup).
    void pressBlock(Block& b, rt::Event& e);
    // A snap that changed the block's cell.
    void moveDone(Block& b);
    // The last free point from p stepping by (dx, dy): before another block's
    // corners or the board edge.
    rt::Point limitSearch(const Block& moving, rt::Point p, int dx, int dy) const;
    // Ties the snap animations to the room: they end when it is left.
    std::weak_ptr<void> guard() const;

private:
    void dragStep(double stageX, double stageY);
    void release();
    void levelOver();

    CloseupRoom16_5& host_;
    PointerDrag drag_;
};

}  // namespace museum
