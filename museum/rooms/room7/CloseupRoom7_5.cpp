/*
 * Runs a swapping puzzle on a picture cut into a grid of pieces. The constructor cuts, shuffles
 * and lays out the pieces, and pressPiece then alternates between selecting one and swapping it
 * with the next one pressed. After each swap the room receives a fresh snapshot, so its small
 * painting follows the board. The swap that solves the puzzle ends the presses and reveals the
 * plate.
 */
#include "museum/rooms/room7/CloseupRoom7_5.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room7.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room7::CloseupRoom7_5", CloseupRoom7_5)

namespace {
constexpr rt::Point kOrigin{1, 0};  // where the first place of the board lies
constexpr double kMark = 5;         // width of the gold frame around the selected piece
}

CloseupRoom7_5::CloseupRoom7_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom7_5") {
    paintZone_ = part<rt::Container>(*this, "paint_zone");
    openPainting_ = picture("open_painting");
    codeBtn_ = object("code_btn");
    codeHint_ = object("code_hint");
    for (rt::DisplayObject* o : {openPainting_, codeHint_, codeBtn_}) o->setVisible(false);

    // Without a stage the pieces are cut at a scale of 1.
    double scale = rt_.stage ? rt_.stage->outputScale() : 1.0;
    slices_ = std::make_unique<PictureSlices>(*paintZone_, kCols, kRows, scale);
    bitmaps = slices_->pieces();
    // The shuffle has to come before layOut, which places the pieces in the order of this vector.
    PictureSlices::shuffle(bitmaps, rt_.random);
    slices_->layOut(bitmaps, kOrigin);
    for (auto& piece : bitmaps) {
        // The handler keeps a raw pointer; the shared pointers in bitmaps keep the piece alive for
        // it.
        rt::Container* p = piece.get();
        onClick(*p, [this, p](rt::Event&) { pressPiece(*p); });
    }

    // The selected piece wears a gold frame; it takes no clicks.
    mark_ = std::make_shared<rt::Shape>();
    mark_->setName("selection");
    double w = slices_->pieceWidth(), h = slices_->pieceHeight();
    auto& g = mark_->graphics();
    g.fillRect(0, 0, w, kMark, 0xffd24a);
    g.fillRect(0, h - kMark, w, kMark, 0xffd24a);
    // The side bars fit between the top and bottom ones: for a piece 100 high they start at 5 and
    // are 90 tall.
    g.fillRect(0, kMark, kMark, h - 2 * kMark, 0xffd24a);
    g.fillRect(w - kMark, kMark, kMark, h - 2 * kMark, 0xffd24a);
    mark_->setMouseEnabled(false);
    mark_->setVisible(false);

    // The room shows the shuffled picture from the start, before any piece is pressed.
    room<Room7>().setPainting(slices_->snapshot());

    onClick(*codeBtn_, [this](rt::Event&) {
        // The glass is used with Keep, unlike the items consumed elsewhere.
        if (use("ItemGlass", Use::Keep)) codeHint_->setVisible(true);
    });
}

void CloseupRoom7_5::markSelected(rt::Container* piece) {
    if (!piece) {
        // The shared pointer mark_ keeps the frame alive off the board, ready for the next
        // selection.
        mark_->removeFromParent();
        mark_->setVisible(false);
        return;
    }
    mark_->setPosition(piece->x(), piece->y());
    mark_->setVisible(true);
    paintZone_->addChild(mark_);
}

void CloseupRoom7_5::pressPiece(rt::Container& piece) {
    if (solved_) return;
    if (!selected_) {
        selected_ = &piece;
        // The piece is added again before markSelected adds the frame, so the frame goes in last.
        paintZone_->addChild(piece.self());
        markSelected(&piece);
        return;
    }
    // Pressing the selected piece again also lands here, with the same piece on both sides, and
    // the selection is dropped.
    PictureSlices::swapPictures(piece, *selected_);
    selected_ = nullptr;
    markSelected(nullptr);
    auto& room = this->room<Room7>();
    room.setPainting(slices_->snapshot());
    play("SFXRoom6Open");
    if (!PictureSlices::solved(bitmaps)) return;

    solved_ = true;
    for (auto& p : bitmaps) p->setMouseEnabled(false);
    play("SFXRoom7Painting");
    openPainting_->setVisible(true);
    room.openPainting->setVisible(true);
    codeBtn_->setVisible(true);
    // This replaces the snapshot set a few steps earlier, now that the room shows its open
    // painting.
    room.setPainting(nullptr);
}

}  // namespace museum
