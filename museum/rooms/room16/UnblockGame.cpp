/*
 * Runs a sliding-block game in which a block moves only along its length. A press selects a block
 * and starts a drag; dragStep() finds the free distance with limitSearch() and moves the block
 * within it; release() snaps it to the nearest cell. When the snap ends on a new cell, snapDone()
 * calls moveDone(), which checks whether the dynamite covers the exit and, if so, has levelOver()
 * tell the host. The blocks' boundaries are the shared state for collisions, so a drag or a snap
 * has to refresh them.
 */
#include "museum/rooms/room16/UnblockGame.h"

#include <algorithm>
#include <cmath>

#include "museum/rooms/room16/CloseupRoom16_5.h"
#include "runtime/Runtime.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/events/Event.h"

namespace museum {

namespace {
// The only level: type, length, column, row, dynamite.
const Block::Data kLevel[] = {
    {'v', 2, 1, 4, false}, {'v', 2, 6, 2, false}, {'v', 2, 6, 4, false}, {'v', 3, 4, 2, false}, {'v', 3, 5, 3, false},
    {'h', 3, 4, 1, false}, {'h', 3, 4, 6, false}, {'h', 2, 3, 5, false}, {'h', 3, 1, 3, true},
};
}  // namespace

int MathUtils::Orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    double v = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// An inside point lies on the same side of all four edges; Orientation() gives 0 on an edge, which
// fails. Blocks that only touch therefore do not collide.
bool MathUtils::PntInQuad(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4) {
    int a = Orientation(x1, y1, x2, y2, px, py);
    int b = Orientation(x2, y2, x3, y3, px, py);
    int c = Orientation(x3, y3, x4, y4, px, py);
    int d = Orientation(x4, y4, x1, y1, px, py);
    return a != 0 && a == b && b == c && c == d;
}

// --- Block -----------------------------------------------------------------

Block::Block(UnblockGame& game, rt::Runtime& runtime, const Data& entry, double cell)
    : dataObj(entry), game_(game), rt_(runtime), cell_(cell) {
    std::string art = entry.dynamite ? std::string("DynamiteBlock_") + entry.type
                                     : std::string("block_") + entry.type + "_" + std::to_string(entry.length);
    addChild(rt_.classes->create(art));
    setPosition((entry.x - 1) * cell, (entry.y - 1) * cell);
    dataObj.old_x = restX_ = entry.x;
    dataObj.old_y = restY_ = entry.y;
    width = horizontal() ? cell * entry.length : cell;
    height = horizontal() ? cell : cell * entry.length;
    setBoundaries();
}

// For a horizontal snap from x = 100 to 80 with width 160, the corners span 80 to 260: the
// target's left edge and the current right edge.
void Block::setBoundaries() {
    double left = x(), top = y(), right = x() + width, bottom = y() + height;
    if (snapping()) {
        if (horizontal()) {
            left = std::min(left, snapTo_);
            right = std::max(right, snapTo_ + width);
        } else {
            top = std::min(top, snapTo_);
            bottom = std::max(bottom, snapTo_ + height);
        }
    }
    boundaries = {left, top, right, top, right, bottom, left, bottom};
}

void Block::resetTween() {
    if (!snapTween) return;
    rt_.clock->clear(snapTween);
    // Cleared before setBoundaries(), which would otherwise still stretch the corners to the
    // abandoned target.
    snapTween = 0;
    setBoundaries();
}

void Block::snapToGrid() {
    resetTween();
    dataObj.old_x = dataObj.x;
    dataObj.old_y = dataObj.y;
    // Halves round up: a block let go half-way goes right or down (the slack
    // keeps a half reached through many small moves a half).
    constexpr double kSlack = 1e-9;
    // With 80-pixel cells, x = 120 gives floor(1.5 + 0.5) = 2, so column 3 and a target of 160; x
    // = 119 gives 1, so column 2.
    int cx = static_cast<int>(std::floor(x() / cell_ + 0.5 + kSlack));
    int cy = static_cast<int>(std::floor(y() / cell_ + 0.5 + kSlack));
    dataObj.x = cx + 1;
    dataObj.y = cy + 1;
    double from = horizontal() ? x() : y();
    snapTo_ = (horizontal() ? cx : cy) * cell_;
    // 40 pixels take 0.2 seconds; 10 would take 0.05 and are stretched to 0.1.
    double seconds = std::max(std::abs(snapTo_ - from) / kSpeed, kMinSnap);
    rt::TweenOptions o;
    o.ease = rt::Ease::Linear;
    o.guard = game_.guard();
    o.onComplete = [this] { snapDone(); };
    snapTween = rt_.clock->tweenValue(
        from, snapTo_, seconds, [this](double v) { horizontal() ? setX(v) : setY(v); }, o);
    // Run again now that snapTween is set, so the corners include the way to the target.
    setBoundaries();
}

void Block::snapDone() {
    snapTween = 0;
    setBoundaries();
    // A move counts from where the block last lay still: a snap that was
    // stopped by a new press and then finished later still reports it.
    bool moved = dataObj.x != restX_ || dataObj.y != restY_;
    restX_ = dataObj.x;
    restY_ = dataObj.y;
    if (moved) game_.moveDone(*this);
}

// --- UnblockGame -------------------------------------------------------------

UnblockGame::UnblockGame(CloseupRoom16_5& host) : host_(host), drag_(host.baseRoom()) {
    rt::Runtime& rt = host.baseRoom().runtime();
    setName("unblock");
    for (int c = 1; c <= kSize; ++c)
        for (int r = 1; r <= kSize; ++r) grid.cells[c][r] = {(c - 1) * kCell, (r - 1) * kCell};
    auto holder = std::make_shared<rt::Container>();
    holder->setName("block_holder");
    holder->setPosition(kHolderX, kHolderY);
    block_holder = holder.get();
    addChild(holder);
    int n = 0;
    for (const auto& entry : kLevel) {
        auto b = std::make_shared<Block>(*this, rt, entry, kCell);
        b->setName("block" + std::to_string(++n));
        b->setMouseChildren(false);
        block_holder->addChild(b);
        if (entry.dynamite) dynamite = b.get();
        blocks.push_back(std::move(b));
    }
    for (int i = 0; i < 2; ++i) {
        auto dot = rt.classes->create("Dot");
        dot->setMouseEnabled(false);
        dots.push_back(block_holder->addChild(dot));
    }
    gameState = State::Play;
}

UnblockGame::~UnblockGame() = default;

std::weak_ptr<void> UnblockGame::guard() const { return host_.baseRoom().guard(); }

void UnblockGame::pressBlock(Block& b, rt::Event& e) {
    if (gameState == State::Over) return;
    e.stopPropagation();
    drag_.start([this](double x, double y) { dragStep(x, y); }, [this] { release(); });
    drag_start = globalToLocal({e.stageX, e.stageY});
    dragging = true;
    selected = &b;
    b.resetTween();
}

// Walks one pixel at a time, starting one step beyond p, and returns the step before the first
// hit. The strict inside test lets the edges come flush: with a neighbour starting at 240, 241 is
// the first hit and 240 is returned.
rt::Point UnblockGame::limitSearch(const Block& moving, rt::Point p, int dx, int dy) const {
    for (int k = 1; k <= 1000; ++k) {
        rt::Point q{p.x + k * dx, p.y + k * dy};
        for (const auto& other : blocks)
            if (other.get() != &moving && other->visible() && other->boundaries.contains(q.x, q.y))
                return {q.x - dx, q.y - dy};
        if (q.y < grid.start_y || q.y > grid.end_y) return {q.x, q.y - dy};
        if (q.x < grid.start_x || q.x > grid.end_x) return {q.x - dx, q.y};
    }
    return p;
}

void UnblockGame::dragStep(double stageX, double stageY) {
    if (!dragging || !selected) return;
    Block& b = *selected;
    rt::Point pos = globalToLocal({stageX, stageY});
    double dxp = pos.x - drag_start.x, dyp = pos.y - drag_start.y;
    double X = b.x(), Y = b.y();
    rt::Point limit;
    if (b.horizontal()) {
        if (dxp > 0) {
            // At the start the dynamite spans 0 to 240 with a block at column 4, so the limit is
            // 240 and min(0 + 50, 240 - 240) keeps it at 0. The probe runs 30 pixels inside the
            // row, because on the row's edge the strict test could miss a block whose own edge
            // lies there.
            limit = limitSearch(b, {X + b.width, Y + kProbe}, 1, 0);
            b.setX(std::min(X + dxp, limit.x - b.width));
        } else {
            limit = limitSearch(b, {X, Y + kProbe}, -1, 0);
            b.setX(std::max(X + dxp, limit.x));
        }
        dots[0]->setPosition(limit.x, Y + kProbe);
    } else {
        if (dyp > 0) {
            limit = limitSearch(b, {X + kProbe, Y + b.height}, 0, 1);
            b.setY(std::min(Y + dyp, limit.y - b.height));
        } else {
            limit = limitSearch(b, {X + kProbe, Y}, 0, -1);
            b.setY(std::max(Y + dyp, limit.y));
        }
        dots[0]->setPosition(X + kProbe, limit.y);
    }
    // Moved along even when the block is held back, so a block at its limit follows as soon as the
    // pointer turns round.
    drag_start = pos;
    b.setBoundaries();
}

void UnblockGame::release() {
    if (!dragging) return;
    if (selected) selected->snapToGrid();
    dragging = false;
    selected = nullptr;
}

void UnblockGame::moveDone(Block& b) {
    host_.baseRoom().play(kMoveSound);
    if (&b != dynamite) return;
    const auto& d = b.dataObj;
    // With length 3 in row 3 the dynamite covers exit column 6 only from x = 4: 4 + 3 - 1 = 6.
    bool atExit = b.horizontal()
                      ? d.y == grid.exit_y && grid.exit_x >= d.x && grid.exit_x <= d.x + d.length - 1
                      : d.x == grid.exit_x && grid.exit_y >= d.y && grid.exit_y <= d.y + d.length - 1;
    if (atExit) levelOver();
}

void UnblockGame::levelOver() {
    if (gameState == State::Over) return;
    // Set before the host is told, so pressBlock() takes no further presses.
    gameState = State::Over;
    host_.solvePuzzle();
    if (dynamite) dynamite->setVisible(false);
}

}  // namespace museum
