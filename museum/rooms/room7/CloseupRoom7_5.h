#pragma once
#include <memory>
#include <vector>

#include "museum/PictureSlices.h"
#include "museum/rooms/Closeup.h"

namespace rt {
class Shape;
}

namespace museum {

// The big painting, cut into fifteen pieces laid out shuffled. Two clicks
// swap two pieces' pictures; when every piece is home the painting swings
// open on a small brass plate whose writing the magnifying glass can read.
class CloseupRoom7_5 : public Closeup {
public:
    static constexpr int kCols = 5, kRows = 3;

    explicit CloseupRoom7_5(rt::Runtime& runtime);

    // The pieces in the order of their places (column by column).
    std::vector<std::shared_ptr<rt::Container>> bitmaps;
    rt::Container* selectedPiece() const { return selected_; }
    bool solved() const { return solved_; }
    rt::DisplayObject* codeHint() const { return codeHint_; }

private:
    void pressPiece(rt::Container& piece);
    void markSelected(rt::Container* piece);

    std::unique_ptr<PictureSlices> slices_;
    rt::Container* paintZone_ = nullptr;
    rt::Container* selected_ = nullptr;
    std::shared_ptr<rt::Shape> mark_;
    bool solved_ = false;
    rt::DisplayObject* openPainting_ = nullptr;
    rt::DisplayObject* codeBtn_ = nullptr;
    rt::DisplayObject* codeHint_ = nullptr;
};

}  // namespace museum
