/*
 * Runs a sliding block puzzle that opens the window, and beside it a lamp with a switch and some
 * things to pick up. The key must be used before any piece moves. A press measures the free way in
 * all four directions, the drag moves the piece within those limits, and the release snaps it to a
 * cell and tests for the goal. rects_ holds the settled places, and place() keeps it in step with
 * the pieces on screen.
 */
#include "museum/rooms/room20/CloseupRoom20_4.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room20.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room20::CloseupRoom20_4", CloseupRoom20_4)

CloseupRoom20_4::CloseupRoom20_4(rt::Runtime& runtime)
    : Closeup(runtime, "CloseupRoom20_4"), drag_(baseRoom()) {
    auto* panel = part<rt::Container>(*this, "puzzle");
    puzzle_ = panel;
    Room::picture(*panel, "frame");  // over the board, never in the way of a piece
    pieces_ = part<rt::Container>(*panel, "pieces");
    for (int k = 0; k < kPieces; ++k) {
        p_[k] = part(*pieces_, "p" + std::to_string(k + 1));
        rt::Rect b = p_[k]->bounds(pieces_);
        // Sizes are rounded to whole cells, so a piece drawn 1.9 cells wide counts as 2 and the
        // tests on neighbours stay on the grid.
        start_[k] = rects_[k] = {p_[k]->x(), p_[k]->y(), std::round(b.w / kCell) * kCell,
                                 std::round(b.h / kCell) * kCell};
        onPress(*p_[k], [this, k](rt::Event& e) { pressPiece(k, {e.stageX, e.stageY}); });
    }
    // Hidden by alpha, not by visibility, because it must still take the click that uses the key.
    p_[kKeyPiece - 1]->setAlpha(0);
    onClick(*p_[kKeyPiece - 1], [this](rt::Event&) {
        if (unlocked_ || !use("ItemKeyRoom20", Use::Consume, "SFXRoom6Open")) return;
        unlocked_ = true;
        p_[kKeyPiece - 1]->setAlpha(1);
    });
    onClick(*part(*panel, "reset"), [this](rt::Event&) {
        if (solved_) return;
        // The drag ends before the pieces go back, so a held piece is not pulled away from its
        // start.
        drag_.end();
        for (int k = 0; k < kPieces; ++k) place(k, start_[k].x, start_[k].y);
    });

    bulbBtn_ = object("bulbBtn");
    bulbOff_ = picture("bulbOff");
    bulb_ = picture("bulb");
    dark_ = picture("dark");
    dark2_ = picture("dark2");
    code_ = picture("code");
    goatLeg_ = object("goatLeg");
    bulbOff_->setVisible(false);
    dark2_->setVisible(false);
    code_->setVisible(false);
    goatLeg_->setAlpha(0);

    onClick(*bulbBtn_, [this](rt::Event&) {
        if (!use("ItemLamp", Use::Consume, "SFXRoom2Handle")) return;
        bulbOff_->setVisible(true);
        bulbBtn_->setMouseEnabled(false);
    });
    onClick("switchBtn", [this](rt::Event&) {
        // While bulb_ shows without bulbOff_, neither branch runs and only the sound plays. Once
        // the lamp is fitted and dark_ shows, presses alternate: the first hides all five
        // pictures, the next brings back all but dark_, and so code_ appears.
        if (bulbOff_->visible() && (dark_->visible() || dark2_->visible())) {
            room<Room20>().windowOpenLight->setVisible(true);
            for (auto* o : {bulbOff_, code_, bulb_, dark_, dark2_}) o->setVisible(false);
        } else if (!bulbOff_->visible() && !bulb_->visible() && !dark2_->visible()) {
            for (auto* o : {code_, bulb_, dark2_, bulbOff_}) o->setVisible(true);
        }
        play("SFXRoom20Switch");
    });
    onClick("tube", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemTube"); });
    onClick("penPaper", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemPenPaper"); });
    onClick(*goatLeg_, [this](rt::Event&) {
        if (!pickUp(*goatLeg_, "ItemGoatLeg")) return;
        // Taken: the empty hook it hung from shows where it was.
        goatLeg_->setVisible(true);
        goatLeg_->setAlpha(1);
    });
}

bool CloseupRoom20_4::blocked(int k, double px, double py) const {
    for (int j = 0; j < kPieces; ++j) {
        if (j == k) continue;
        const rt::Rect& r = rects_[j];
        // The right and bottom edges are left out, so pieces that only touch do not block each
        // other.
        if (px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h) return true;
    }
    return false;
}

// Looks one cell further at a time, up to three, and returns the last distance that was clear, so
// a piece cannot jump over another. With a block two cells away the result is kCell.
double CloseupRoom20_4::freeDistance(int k, Dir dir) const {
    const rt::Rect& r = rects_[k];
    double x = r.x, y = r.y, w = r.w, h = r.h;
    for (double d = kCell; d <= 3 * kCell; d += kCell) {
        double ax, ay, bx, by;
        bool off;
        switch (dir) {
            // The two points are the ends of the leading edge after a move of d, taken one unit
            // inside so that a neighbour's border does not count.
            case Left: ax = bx = x - d + 1; ay = y; by = y + h - 1; off = ax < 0; break;
            case Right: ax = bx = x + w + d - 1; ay = y; by = y + h - 1; off = ax > kBoard; break;
            case Up: ay = by = y - d + 1; ax = x; bx = x + w - 1; off = ay < 0; break;
            default: ay = by = y + h + d - 1; ax = x; bx = x + w - 1; off = ay > kBoard; break;
        }
        if (off || blocked(k, ax, ay) || blocked(k, bx, by)) return d - kCell;
    }
    return 3 * kCell;
}

void CloseupRoom20_4::pressPiece(int k, rt::Point stage) {
    if (!unlocked_ || solved_) return;
    dragged_ = k;
    // Kept in the board's own coordinates, so that drag distances compare directly with cell
    // sizes.
    pressAt_ = pieces_->globalToLocal(stage);
    pieceAt_ = {rects_[k].x, rects_[k].y};
    // Measured once for each press, which is enough because the other pieces stay still during a
    // drag.
    for (int d = Left; d <= Down; ++d) free_[d] = freeDistance(k, static_cast<Dir>(d));
    axis_ = -1;
    drag_.start([this](double sx, double sy) { movePiece({sx, sy}); }, [this] { releasePiece(); });
}

void CloseupRoom20_4::movePiece(rt::Point stage) {
    if (dragged_ < 0) return;
    rt::Point p = pieces_->globalToLocal(stage);
    double dx = p.x - pressAt_.x, dy = p.y - pressAt_.y;
    int axis = axis_;
    // A direction takes over once the pull passes kPull and there is room that way, with sideways
    // tried first. If none applies, the last axis and limits stay, so the piece can be brought
    // back to where it was pressed.
    if (free_[Left] > 0 && dx < -kPull) {
        axis = 0, lo_ = pieceAt_.x - free_[Left], hi_ = pieceAt_.x;
    } else if (free_[Right] > 0 && dx > kPull) {
        axis = 0, lo_ = pieceAt_.x, hi_ = pieceAt_.x + free_[Right];
    } else if (free_[Up] > 0 && dy < -kPull) {
        axis = 1, lo_ = pieceAt_.y - free_[Up], hi_ = pieceAt_.y;
    } else if (free_[Down] > 0 && dy > kPull) {
        axis = 1, lo_ = pieceAt_.y, hi_ = pieceAt_.y + free_[Down];
    }
    axis_ = axis;
    rt::DisplayObject* piece = p_[dragged_];
    // Along one axis only: the other coordinate stays at the press place, so a
    // piece that changes direction never settles askew.
    if (axis_ == 0) piece->setPosition(std::clamp(pieceAt_.x + dx, lo_, hi_), pieceAt_.y);
    if (axis_ == 1) piece->setPosition(pieceAt_.x, std::clamp(pieceAt_.y + dy, lo_, hi_));
}

void CloseupRoom20_4::releasePiece() {
    if (dragged_ < 0) return;
    int k = dragged_;
    dragged_ = -1;
    rt::DisplayObject* piece = p_[k];
    // Rounds to the nearest cell, so 1.6 cells settles at 2. Both limits of the drag lie on cells,
    // so the result never passes them.
    double col = std::floor(piece->x() / kCell + 0.5), row = std::floor(piece->y() / kCell + 0.5);
    place(k, col * kCell, row * kCell);
    play("SFXRoom6Open");
    // Exact comparison works because place() has just stored whole multiples of kCell.
    if (k != kKeyPiece - 1 || rects_[k].x != kGoalX || rects_[k].y != kGoalY) return;
    solved_ = true;
    for (auto* p : p_) p->setMouseEnabled(false);
    after(0.5, [this] {
        puzzle_->setVisible(false);
        room<Room20>().windowOpen->setVisible(true);
        play("SFXRoom3Safe");
    });
}

// Moves the picture and its stored rectangle together; if they parted, blocked() would test places
// the pieces have left.
void CloseupRoom20_4::place(int k, double x, double y) {
    p_[k]->setPosition(x, y);
    rects_[k].x = x;
    rects_[k].y = y;
}

}  // namespace museum
