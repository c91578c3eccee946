/*
 * Runs two puzzles in turn, a tune on the piano keys and then a jigsaw. Key clicks gather notes in
 * chain_, and the right tune shows open after a delay; clicking that brings up the jigsaw panel. A
 * press on a loose piece passes through grab, follow and drop, which share dragged_ and draggedN_,
 * while placed_ counts the pieces that have snapped home. Only when it reaches kLoose can fitGap
 * take the two missing pieces, and the second of them leads to the solved picture and the room's
 * panels.
 */
#include "museum/rooms/room17/CloseupRoom17_5.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "museum/SceneParts.h"
#include "museum/rooms/Room17.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room17::CloseupRoom17_5", CloseupRoom17_5)

CloseupRoom17_5::CloseupRoom17_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom17_5") {
    picture("blackKeys");
    // The note is the first letter in upper case, so e and e1 both play E.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "e1"}) {
        rt::DisplayObject* k = object(name);
        rt::DisplayObject* pressed = picture(std::string("f") + name);
        pressed->setVisible(false);
        keys_.push_back(k);
        const char note = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        onClick(*k, [this, k, pressed, note](rt::Event&) { key(*k, *pressed, note); });
    }
    open = object("open");
    puzzle = object("puzzle");
    solved = Room::picture(*puzzle->asContainer(), "solved");
    board = part<rt::Container>(*puzzle->asContainer(), "puzzle");
    open->setVisible(false);
    puzzle->setVisible(false);
    solved->setVisible(false);
    onClick(*open, [this](rt::Event&) { puzzle->setVisible(true); });

    // Homes must be read before shuffle() runs, while the pieces still stand in their finished
    // places.
    for (int n = 1; n <= kPieces; ++n) {
        rt::DisplayObject* p = part(*board, "s" + std::to_string(n));
        pieces_.push_back(p);
        homes_.push_back({p->x(), p->y()});
        done_.push_back(false);
    }
    gap6 = pieces_[5];
    gap19 = pieces_[18];
    for (int n = 1; n <= kPieces; ++n) {
        rt::DisplayObject* p = pieces_[n - 1];
        if (p == gap6 || p == gap19) continue;
        onPress(*p, [this, n](rt::Event& e) { grab(n, e.stageX, e.stageY); });
    }
    onClick(*gap6, [this](rt::Event&) { fitGap(*gap6, "ItemPieceRoom17"); });
    onClick(*gap19, [this](rt::Event&) { fitGap(*gap19, "ItemPiece2Room17"); });
    shuffle();
}

// A D restarts the chain, which works because kMelody has its only D at the front. After a wrong
// note nothing can match until the next D: D B C is lost however it goes on, while D B B B C E E
// matches on its last note.
void CloseupRoom17_5::key(rt::DisplayObject& k, rt::DisplayObject& pressed, char note) {
    pressed.setVisible(true);
    after(kKeyUpDelay, [&pressed] { pressed.setVisible(false); });
    play(std::string("SFXRoom17P") + note);
    if (note == 'D') {
        chain_ = "D";
        return;
    }
    chain_ += note;
    if (chain_ != kMelody) return;
    played_ = true;
    for (auto* each : keys_) each->setMouseEnabled(false);
    after(kOpenDelay, [this] {
        open->setVisible(true);
        room<Room17>().piano->setVisible(true);
        play("SFXRoom17Open");
    });
}

// The loose pieces leave their homes for a heap in the middle of the board;
// the two missing ones are dark sockets under everything.
void CloseupRoom17_5::shuffle() {
    for (auto* p : pieces_) {
        if (p == gap6 || p == gap19) continue;
        double x = 200 + 150 * rt_.random.next();
        double y = 80 + 250 * rt_.random.next();
        p->setX(x);
        p->setY(y);
    }
    for (auto* gap : {gap19, gap6}) {
        // Alpha 0 also marks the gap as unfilled; fitGap tests it and sets it to 1.
        gap->setAlpha(0);
        gap->setVisible(false);
        board->setChildIndex(gap, 0);
    }
}

void CloseupRoom17_5::grab(int n, double stageX, double stageY) {
    if (done_[n - 1]) return;
    drag_.end();  // a piece still held is let go first
    dragged_ = pieces_[n - 1];
    draggedN_ = n;
    board->setChildIndex(dragged_, board->numChildren() - 1);
    follow(stageX, stageY);
    drag_.start([this](double x, double y) { follow(x, y); }, [this] { drop(); });
}

// Puts the piece's origin at the pointer, but at least half its size from each edge: a piece 100
// wide keeps x between 50 and 533. The piece must not be larger than the board, since std::clamp
// needs its low bound no greater than its high one.
void CloseupRoom17_5::follow(double stageX, double stageY) {
    if (!dragged_) return;
    rt::Point p = board->globalToLocal({stageX, stageY});
    rt::Rect b = dragged_->bounds(dragged_);
    double hw = b.w / 2, hh = b.h / 2;
    dragged_->setX(std::clamp(p.x, hw, kBoardW - hw));
    dragged_->setY(std::clamp(p.y, hh, kBoardH - hh));
}

void CloseupRoom17_5::drop() {
    rt::DisplayObject* p = dragged_;
    const int n = draggedN_;
    dragged_ = nullptr;
    draggedN_ = 0;
    if (!p) return;
    rt::Point h = homes_[n - 1];
    // The distance must be under kSnap: 24 across and 32 down is exactly 40, so that piece stays
    // loose where it was dropped.
    if (std::hypot(p->x() - h.x, p->y() - h.y) >= kSnap) return;
    p->setX(h.x);
    p->setY(h.y);
    p->setMouseEnabled(false);
    board->setChildIndex(p, 0);
    done_[n - 1] = true;
    if (++placed_ < kLoose) return;
    gap6->setVisible(true);
    gap19->setVisible(true);
}

void CloseupRoom17_5::fitGap(rt::DisplayObject& gap, const char* type) {
    if (placed_ < kLoose || gap.alpha() >= 1) return;
    if (!use(type, Use::Consume, "SFXRoom3BoxClick")) return;
    gap.setAlpha(1);
    gap.setMouseEnabled(false);
    if (++fitted_ < 2) return;
    after(kSolvedDelay, [this] {
        play("SFXRoom16Statue");
        solved->setVisible(true);
        room<Room17>().showPanels();
    });
}

}  // namespace museum
