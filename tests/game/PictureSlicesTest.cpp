// Cutting a picture board into pieces, moving and photographing them, and the
// room's live miniature of the board.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "museum/PictureSlices.h"
#include "runtime/Random.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

using museum::LiveCopy;
using museum::PictureSlices;

namespace {

// A board whose picture is a w x h grid of cells, each cell its own colour, so
// every piece can be recognised by the colour at its centre.
struct Board {
    std::shared_ptr<rt::Container> zone = std::make_shared<rt::Container>();
    int cols, rows;
    double w, h;
    // pw and ph are the size of one cell, so w and h are the size of the whole picture. The offset
    // moves the picture inside the zone, not the zone itself.
    Board(int c, int r, double pw, double ph, double offX = 0, double offY = 0) : cols(c), rows(r), w(pw * c), h(ph * r) {
        zone->setName("paint_zone");
        auto pic = std::make_shared<rt::Shape>();
        pic->setPosition(offX, offY);
        // Cells are numbered down each column first, the order in which pieces are cut: with three
        // rows, column 1 row 2 is cell 1 * 3 + 2 = 5.
        for (int col = 0; col < c; ++col)
            for (int row = 0; row < r; ++row) pic->graphics().fillRect(col * pw, row * ph, pw, ph, colour(col * r + row));
        zone->addChild(pic);
    }
    // Red alone tells the cells apart: it grows by 0x0b for each cell, from 0x10 to 0xaa at cell
    // 14. A board of more than 22 cells would overflow it.
    static std::uint32_t colour(int cell) { return 0x102030u + 0x0b0000u * cell + 0x000d00u * (cell % 3) + 0x11u * (cell % 5); }
};

// Pixels are read with their alpha, which the board's colours lack, so it is cut off before
// comparing.
std::uint32_t rgb(std::uint32_t argb) { return argb & 0xffffffu; }

// The colour in the middle of a piece's own picture.
std::uint32_t centre(const rt::Container& piece) {
    // The middle is read because it stays inside the right cell even when rounding shifts the
    // edges of a piece.
    auto* pic = dynamic_cast<rt::Bitmap*>(piece.getChildByName("picture"));
    const auto& d = pic->bitmapData();
    return d->getPixel32(d->width() / 2, d->height() / 2);
}

struct Grid {
    int cols, rows;
};

class PictureSlicesGrid : public testing::TestWithParam<Grid> {};

TEST_P(PictureSlicesGrid, CutsColumnByColumnIntoNamedPiecesThatHoldTheirCell) {
    auto [cols, rows] = GetParam();
    Board b(cols, rows, 61.5, 47.25);  // fractions of a unit are cut off
    PictureSlices slices(*b.zone, cols, rows);

    EXPECT_FALSE(b.zone->childAt(0)->visible()) << "the vector picture is hidden once cut";
    ASSERT_EQ(slices.count(), cols * rows);
    // For five columns of 61.5 the picture is 307.5 wide: cut to 307, divided to 61.4 and cut
    // again to 61.
    EXPECT_EQ(slices.pieceWidth(), std::floor(std::floor(b.w) / cols));
    EXPECT_EQ(slices.pieceHeight(), std::floor(std::floor(b.h) / rows));
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row < rows; ++row) {
            // Names count from 1 and the list from 0: with three rows, column 1 row 0 is Part4 at
            // index 3.
            int n = col * rows + row + 1;
            const auto& piece = slices.pieces()[n - 1];
            EXPECT_EQ(piece->name(), "Part" + std::to_string(n));
            EXPECT_EQ(PictureSlices::number(*piece), n);
            EXPECT_EQ(piece->parent(), b.zone.get());
            // Pieces are placed by their rounded width, so they drift a little from the cells:
            // column 4 starts at 244 where its cell starts at 246. Its middle is still well inside
            // the cell.
            EXPECT_EQ(piece->x(), col * slices.pieceWidth());
            EXPECT_EQ(piece->y(), row * slices.pieceHeight());
            EXPECT_EQ(rgb(centre(*piece)), Board::colour(n - 1)) << piece->name();
        }
}

INSTANTIATE_TEST_SUITE_P(Boards, PictureSlicesGrid, testing::Values(Grid{5, 3}, Grid{2, 3}));

TEST(PictureSlices, CutsThePictureWhereItStandsOnTheBoard) {
    Board b(2, 3, 40, 30, 12, 7);
    PictureSlices slices(*b.zone, 2, 3, 2.0);
    // The offset of the picture carries over to the pieces, so the first one stands at 12, 7 and
    // not in the corner of the zone.
    EXPECT_EQ(slices.pieces()[0]->x(), 12);
    EXPECT_EQ(slices.pieces()[0]->y(), 7);
    EXPECT_EQ(rgb(centre(*slices.pieces()[4])), Board::colour(4));
    EXPECT_EQ(dynamic_cast<rt::Bitmap*>(slices.pieces()[0]->getChildByName("picture"))->bitmapData()->pixelScale(), 2.0);
}

TEST(PictureSlices, BoardWithoutPictureIsAClearError) {
    rt::Container empty;
    empty.setName("paint_zone");
    // Without a child there is nothing to cut, and the constructor throws instead of making an
    // empty set.
    EXPECT_THROW(PictureSlices(empty, 5, 3), std::invalid_argument);
}

TEST(PictureSlices, NumberReadsOnlyPartNames) {
    rt::Container c;
    // Everything after "Part" must be digits. 0 stands for "not a piece", which is free because
    // pieces count from 1.
    for (auto [name, n] : std::vector<std::pair<std::string, int>>{{"Part7", 7}, {"Part15", 15}, {"Part", 0}, {"Part1x", 0}, {"paint_zone", 0}}) {
        c.setName(name);
        EXPECT_EQ(PictureSlices::number(c), n) << name;
    }
}

TEST(PictureSlices, SwapTradesPicturesAndNamesButNotPlaces) {
    Board b(5, 3, 40, 40);
    PictureSlices slices(*b.zone, 5, 3);
    // A copy of the list, whose order the swaps leave alone. solved() judges by the names met
    // along it, so trading names is enough to change its answer.
    auto order = slices.pieces();
    auto& a = *order[0];
    auto& z = *order[14];
    double ax = a.x(), zx = z.x();
    PictureSlices::swapPictures(a, z);
    EXPECT_EQ(a.name(), "Part15");
    EXPECT_EQ(z.name(), "Part1");
    EXPECT_EQ(rgb(centre(a)), Board::colour(14));
    EXPECT_EQ(rgb(centre(z)), Board::colour(0));
    EXPECT_EQ(a.x(), ax);
    EXPECT_EQ(z.x(), zx);
    EXPECT_FALSE(PictureSlices::solved(order));
    // Swapping a piece with itself must change nothing.
    PictureSlices::swapPictures(a, a);
    EXPECT_EQ(a.name(), "Part15");
    PictureSlices::swapPictures(z, a);
    EXPECT_TRUE(PictureSlices::solved(order));
}

TEST(PictureSlices, ShuffleIsRepeatableForASeedAndNeverStartsSolved) {
    Board b(2, 3, 40, 40);
    PictureSlices slices(*b.zone, 2, 3);
    std::set<std::vector<std::string>> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto names = [&](std::uint64_t s) {
            // Each run shuffles a new copy of the same list, and the pieces keep their names, so
            // two runs with one seed start alike and can be compared.
            auto order = slices.pieces();
            rt::Random r(s);
            PictureSlices::shuffle(order, r);
            EXPECT_FALSE(PictureSlices::solved(order));
            std::vector<std::string> v;
            std::set<rt::Container*> same;
            // Six different pointers after the shuffle mean that no piece was lost or doubled.
            for (auto& p : order) same.insert(p.get());
            EXPECT_EQ(same.size(), 6u);
            for (auto& p : order) v.push_back(p->name());
            return v;
        };
        auto first = names(seed);
        EXPECT_EQ(first, names(seed)) << "seed " << seed;
        seen.insert(first);
    }
    EXPECT_GT(seen.size(), 20u) << "different seeds give different orders";
}

TEST(PictureSlices, LayOutPutsListOrderIntoCellsAndSnapshotShowsIt) {
    Board b(5, 3, 30, 20);
    PictureSlices slices(*b.zone, 5, 3);
    auto order = slices.pieces();
    // This changes only the list, unlike swapPictures; the pieces stand where they were until
    // layOut moves them.
    std::swap(order[0], order[14]);
    slices.layOut(order, {1, 0});
    EXPECT_EQ(order[0]->name(), "Part15");
    EXPECT_EQ(order[0]->x(), 1);
    // Index 14 is column 4, row 2: with cells of 30 by 20 and the origin at 1, 0 that gives x =
    // 121 and y = 40.
    EXPECT_EQ(order[14]->x(), 1 + 4 * 30);
    EXPECT_EQ(order[14]->y(), 2 * 20);

    auto shot = slices.snapshot();
    EXPECT_GE(shot->width(), 151);
    EXPECT_EQ(shot->height(), 60);
    EXPECT_EQ(rgb(shot->getPixel32(1 + 15, 10)), Board::colour(14)) << "the moved piece, top left";
    // Pixel 46, 30 is the middle of column 1, row 1, which is index 4 and was not swapped.
    EXPECT_EQ(rgb(shot->getPixel32(1 + 45, 30)), Board::colour(4));
    // The origin at x = 1 leaves pixel column 0 uncovered by any piece.
    EXPECT_EQ(shot->getPixel32(0, 10) >> 24, 0u) << "the background stays transparent";
}

TEST(LiveCopy, CoversTheButtonFollowsEachPictureAndLetsPressesThrough) {
    rt::Stage stage;
    auto room = std::make_shared<rt::Container>();
    stage.addChild(room);
    auto btn = std::make_shared<rt::Shape>();
    btn->setName("closeup_btn_5");
    btn->setPosition(600, 100);
    btn->graphics().fillRect(0, 0, 10, 10, 0x808080);
    // The hit area is far larger than the 10 by 10 drawing. The copy must cover the hit area: it
    // starts at 600 - 5 = 595 and 100 - 5 = 95, and measures 150 by 90.
    btn->setHitArea(rt::Rect{-5, -5, 150, 90});
    room->addChild(btn);
    // Added after the button, so that being topmost means more than lying just above the button.
    auto other = std::make_shared<rt::Shape>();
    room->addChild(other);

    LiveCopy copy(*room, *btn, "painting");
    EXPECT_EQ(copy.bitmap(), nullptr);
    auto first = std::make_shared<rt::BitmapData>(300, 100, true, 0xff00ff00);
    copy.show(first);
    rt::Bitmap* bmp = copy.bitmap();
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->name(), "painting");
    EXPECT_EQ(room->childAt(room->numChildren() - 1), bmp) << "topmost";
    EXPECT_EQ(bmp->x(), 595);
    EXPECT_EQ(bmp->y(), 95);
    EXPECT_DOUBLE_EQ(bmp->width(), 150);
    EXPECT_DOUBLE_EQ(bmp->height(), 90);
    // This point lies on both the copy and the button's hit area, so the copy must not take
    // presses itself.
    EXPECT_EQ(stage.pick({640, 130}), btn.get()) << "a press on the copy reaches the button";

    // A picture of another size and shape, to show that the copy keeps the size of the button, not
    // that of the picture.
    auto second = std::make_shared<rt::BitmapData>(60, 30, true, 0xffff0000);
    copy.show(second);
    EXPECT_EQ(copy.bitmap(), bmp) << "one copy, new pixels";
    // show() releases the pixels it held before, even though the test still holds a pointer to
    // them, so a caller must not go on using a picture once the next is shown.
    EXPECT_TRUE(first->disposed()) << "the previous picture is released";
    EXPECT_EQ(bmp->bitmapData(), second);
    EXPECT_DOUBLE_EQ(bmp->width(), 150);
    EXPECT_DOUBLE_EQ(bmp->height(), 90);

    copy.show(nullptr);
    // Clearing releases the pixels too, but the bitmap object stays in place, empty and hidden.
    EXPECT_TRUE(second->disposed());
    EXPECT_EQ(bmp->bitmapData(), nullptr);
    EXPECT_TRUE(bmp->bounds(room.get()).empty()) << "a cleared copy shows nothing";
    EXPECT_FALSE(bmp->visible());
}

}  // namespace
