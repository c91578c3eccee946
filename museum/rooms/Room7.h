#pragma once
#include <memory>

#include "museum/PictureSlices.h"
#include "museum/RoomClass.h"

namespace museum {

// Room 7: the picture gallery. A locked box wants its lever and its symbol
// panel and then a code of four symbols; the code is written behind the big
// painting, which hangs cut into fifteen shuffled pieces, in letters too small
// to read without the magnifying glass. The box holds the door key, and the
// door's second lock wants a needle made from the pliers and a wooden peg.
class Room7 : public RoomClass<Room7> {
public:
    explicit Room7(rt::Runtime& runtime);

    void goBack() override;

    // Shows a picture of the painting board over closeup_btn_5 (null clears it).
    void setPainting(std::shared_ptr<rt::BitmapData> image);
    // The room's copy of the painting board (null before the first picture).
    rt::Bitmap* paintingCopy() const { return copy_ ? copy_->bitmap() : nullptr; }

    // The room's view of what happens in the closeups.
    rt::DisplayObject* leverPlaced = nullptr;
    rt::DisplayObject* panelPlaced = nullptr;
    rt::DisplayObject* boxOpen = nullptr;
    rt::DisplayObject* magGlass = nullptr;
    rt::DisplayObject* pliers = nullptr;
    rt::DisplayObject* woodenPiece = nullptr;
    rt::DisplayObject* panelPart = nullptr;
    rt::DisplayObject* openPainting = nullptr;
    rt::DisplayObject* doorOpen = nullptr;

private:
    void init();
    std::unique_ptr<LiveCopy> copy_;
};

}  // namespace museum
