#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Random.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// A picture cut into a grid of pieces the player puts back together.
//
// The board is a container whose first child is the whole picture, drawn as
// vector art. Cutting renders that child into a transparent bitmap of its own
// size (whole units), hides it, and cuts the bitmap into `cols` x `rows` equal
// pieces (fractions of a unit dropped). The pieces are made column by column,
// top to bottom, each a container holding its part of the picture, named
// "Part1", "Part2", ... (piece n = rows x column + row + 1), and added to the
// board. A piece's number is its home: piece n was cut from cell n - 1.
//
// How the pieces move is the room's rule; the board places, swaps and
// photographs them.
class PictureSlices {
public:
    // Cuts the board's first child. pixelScale: bitmap pixels per unit (the
    // stage's output scale keeps the pieces as crisp as the art).
    PictureSlices(rt::Container& board, int cols, int rows, double pixelScale = 1.0);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    int count() const { return cols_ * rows_; }
    double pieceWidth() const { return pieceW_; }
    double pieceHeight() const { return pieceH_; }
    rt::Container& board() const { return board_; }

    // The pieces in the order they were cut (index n - 1 holds "Part" n at the start).
    const std::vector<std::shared_ptr<rt::Container>>& pieces() const { return pieces_; }

    // The number after "Part" in a piece's name (0 if there is none).
    static int number(const rt::DisplayObject& piece);
    static std::string nameOf(int n) { return "Part" + std::to_string(n); }

    // Cell index (column by column) of a grid cell, and back.
    int cell(int col, int row) const { return col * rows_ + row; }
    int colOf(int cell) const { return cell / rows_; }
    int rowOf(int cell) const { return cell % rows_; }

    // Puts a piece at a cell: origin + (col x piece width, row x piece height).
    void place(rt::DisplayObject& piece, int cell, rt::Point origin = {}) const;
    // Places every piece of `order` at the cell of its index.
    void layOut(const std::vector<std::shared_ptr<rt::Container>>& order, rt::Point origin = {}) const;

    // The two pieces trade their pictures and their names; their places stay.
    static void swapPictures(rt::Container& a, rt::Container& b);

    // True when the piece at every index i of `order` is named "Part" i + 1.
    static bool solved(const std::vector<std::shared_ptr<rt::Container>>& order);

    // A fresh picture of the board as it stands: a transparent bitmap of the
    // board's size (its bounds from the board's origin) with the board drawn in.
    std::shared_ptr<rt::BitmapData> snapshot() const;

    // Puts the list into a random order from the game's random source; an
    // order that comes out already solved is shuffled again.
    static void shuffle(std::vector<std::shared_ptr<rt::Container>>& order, rt::Random& random);

private:
    rt::Container& board_;
    int cols_, rows_;
    double pieceW_ = 0, pieceH_ = 0, scale_;
    rt::Rect pictureBox_;
    std::vector<std::shared_ptr<rt::Container>> pieces_;
};

// The room's miniature of a board: a picture over the button that opens the
// board's closeup, scaled to the button's box. It takes no presses, so a press
// on it reaches the button under it.
class LiveCopy {
public:
    // `room` holds the copy, named `name`; `over` is the button it covers (inside
    // `room`): the copy fills the button's hit box, or its drawing without one.
    LiveCopy(rt::Container& room, rt::DisplayObject& over, std::string name = "paintingCopy")
        : room_(room), over_(over), name_(std::move(name)) {}
    ~LiveCopy();
    LiveCopy(const LiveCopy&) = delete;
    LiveCopy& operator=(const LiveCopy&) = delete;

    // Shows a picture. The first call makes the copy, placed on the button and
    // added as the room's topmost child; later calls release the pixels of the
    // previous picture and show the new one. An absent picture clears the copy
    // and hides it; otherwise whether the copy is shown is left to the room.
    // Every call scales the copy to the button's box.
    void show(std::shared_ptr<rt::BitmapData> picture);
    // The copy (null until the first show).
    rt::Bitmap* bitmap() const { return copy_.get(); }

private:
    void fit();
    rt::Container& room_;
    rt::DisplayObject& over_;
    std::string name_;
    std::shared_ptr<rt::Bitmap> copy_;
};

}  // namespace museum
