/*
 * Renders a board's picture once, cuts it into named pieces and keeps the grid arithmetic that
 * turns a cell index into a position. The constructor does the cutting; afterwards callers reorder
 * a list of pieces or swap two pictures, lay them out, and test the names against the list order.
 * A snapshot of the board can then be handed to the live copy, which stretches it over a button in
 * the room.
 */
#include "museum/PictureSlices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace museum {

PictureSlices::PictureSlices(rt::Container& board, int cols, int rows, double pixelScale)
    : board_(board), cols_(cols), rows_(rows), scale_(pixelScale > 0 ? pixelScale : 1.0) {
    if (cols < 1 || rows < 1) throw std::invalid_argument("a picture board needs at least one column and row");
    if (board.numChildren() == 0) throw std::invalid_argument("picture board '" + board.name() + "' has no picture");
    rt::DisplayObject& picture = *board.childAt(0);

    // The picture as it stands on the board, drawn from its own top-left corner.
    rt::Rect box = picture.bounds(&board);
    // Sizes are cut to whole units but never below 1: a box of 300.7 x 0.4 gives a 300 x 1 bitmap.
    int w = std::max(1, static_cast<int>(std::floor(box.w))), h = std::max(1, static_cast<int>(std::floor(box.h)));
    pictureBox_ = {box.x, box.y, double(w), double(h)};
    auto whole = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000, scale_);
    // The right-hand matrix applies first: the picture goes into board space, then its box's
    // corner moves to (0, 0) of the bitmap.
    whole->draw(picture, rt::Matrix::translate(-box.x, -box.y) * picture.localMatrix());
    picture.setVisible(false);

    // A width of 302 in 4 columns gives pieces 75 wide; the last 2 units belong to no piece.
    pieceW_ = std::floor(double(w) / cols);
    pieceH_ = std::floor(double(h) / rows);
    int pw = std::max(1, static_cast<int>(pieceW_)), ph = std::max(1, static_cast<int>(pieceH_));
    // Columns must be the outer loop, so that a piece's index in pieces_ equals its cell. With 3
    // rows, column 1, row 2 is cell 5 and becomes "Part6".
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row < rows; ++row) {
            auto cut = std::make_shared<rt::BitmapData>(pw, ph, true, 0x00000000, scale_);
            cut->copyPixels(*whole, {double(col * pw), double(row * ph), double(pw), double(ph)}, {0, 0});
            auto pic = std::make_shared<rt::Bitmap>(cut, true);
            pic->setName("picture");
            auto piece = std::make_shared<rt::Container>();
            piece->setName(nameOf(cell(col, row) + 1));
            piece->addChild(pic);
            piece->setMouseChildren(false);
            piece->setHitArea(rt::Rect{0, 0, double(pw), double(ph)});
            board.addChild(piece);
            pieces_.push_back(piece);
        }
    layOut(pieces_, {pictureBox_.x, pictureBox_.y});
}

// Only digits may follow the prefix: "Part12" gives 12, while "Part" and "Part3b" give 0.
int PictureSlices::number(const rt::DisplayObject& piece) {
    const std::string& n = piece.name();
    if (n.size() <= 4 || n.compare(0, 4, "Part") != 0) return 0;
    int v = 0;
    for (std::size_t i = 4; i < n.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(n[i]))) return 0;
        v = v * 10 + (n[i] - '0');
    }
    return v;
}

void PictureSlices::place(rt::DisplayObject& piece, int c, rt::Point origin) const {
    piece.setPosition(origin.x + colOf(c) * pieceW_, origin.y + rowOf(c) * pieceH_);
}

void PictureSlices::layOut(const std::vector<std::shared_ptr<rt::Container>>& order, rt::Point origin) const {
    for (std::size_t i = 0; i < order.size(); ++i) place(*order[i], static_cast<int>(i), origin);
}

// The names travel with the pictures because solved() reads names only; the containers keep their
// slots in the caller's list.
void PictureSlices::swapPictures(rt::Container& a, rt::Container& b) {
    if (&a == &b) return;
    auto* pa = dynamic_cast<rt::Bitmap*>(a.getChildByName("picture"));
    auto* pb = dynamic_cast<rt::Bitmap*>(b.getChildByName("picture"));
    if (pa && pb) {
        auto da = pa->bitmapData();
        pa->setBitmapData(pb->bitmapData());
        pb->setBitmapData(da);
    }
    std::string na = a.name();
    a.setName(b.name());
    b.setName(na);
}

bool PictureSlices::solved(const std::vector<std::shared_ptr<rt::Container>>& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->name() != nameOf(static_cast<int>(i) + 1)) return false;
    return true;
}

// The size runs from the board's origin to its right and bottom edges, rounded up: a right edge of
// 310.2 gives a width of 311. Anything left of or above the origin falls outside.
std::shared_ptr<rt::BitmapData> PictureSlices::snapshot() const {
    rt::Rect b = board_.bounds(&board_);
    int w = std::max(1, static_cast<int>(std::ceil(std::max(0.0, b.right()))));
    int h = std::max(1, static_cast<int>(std::ceil(std::max(0.0, b.bottom()))));
    auto shot = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000, scale_);
    shot->draw(board_);
    return shot;
}

void PictureSlices::shuffle(std::vector<std::shared_ptr<rt::Container>>& order, rt::Random& random) {
    // An empty or single-piece list can count as solved in its only order, which would keep the
    // loop below running forever.
    if (order.size() < 2) return;
    do {
        for (std::size_t i = order.size() - 1; i > 0; --i) {
            // Picks from the slots not yet settled: at i = 3, a draw of 0.6 gives j = 2. The min
            // keeps j within range even if the product reaches i + 1.
            auto j = static_cast<std::size_t>(random.next() * double(i + 1));
            std::swap(order[i], order[std::min(j, i)]);
        }
    } while (solved(order));
}

LiveCopy::~LiveCopy() {
    if (copy_) copy_->removeFromParent();
}

void LiveCopy::show(std::shared_ptr<rt::BitmapData> picture) {
    if (!copy_) {
        copy_ = std::make_shared<rt::Bitmap>(std::move(picture), true);
        copy_->setName(name_);
        copy_->setMouseEnabled(false);
        room_.addChild(copy_);
    } else {
        // Showing the same bitmap again must not dispose of it, since its pixels are still needed.
        if (auto old = copy_->bitmapData(); old && old != picture) old->dispose();
        if (!picture) copy_->setVisible(false);
        copy_->setBitmapData(std::move(picture));
    }
    fit();
}

void LiveCopy::fit() {
    // The button's box as the room sees it.
    rt::Rect box;
    if (over_.hitArea()) {
        // The hit area is in the button's own coordinates, so it is carried up to the stage and
        // back down into the room.
        rt::Matrix m = room_.stageMatrix().inverted() * over_.stageMatrix();
        box = m.apply(*over_.hitArea());
    } else {
        box = over_.bounds(&room_);
    }
    copy_->setPosition(box.x, box.y);
    copy_->setScaleX(1);
    copy_->setScaleY(1);
    // Without a picture or with an empty box, the copy keeps scale 1.
    if (copy_->bitmapData() && !box.empty()) copy_->setSize(box.w, box.h);
}

}  // namespace museum
