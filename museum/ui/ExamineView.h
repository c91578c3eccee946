#pragma once
#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Clock.h"

namespace museum {

// An inventory item looked at closely: the room dimmed, a card, and the item's
// picture drawn again from its art at several times its slot size, so that the
// writing on notes and plans can be read. The view takes every press on the
// canvas under it; `onTap` runs for the first one (the game closes the view).
class ExamineView : public rt::Container {
public:
    // Where the picture stands: the middle of the room area left of the panel.
    static constexpr double kCentreX = 373, kCentreY = 262;
    // The picture's longer side on the canvas, within these magnifications.
    static constexpr double kPictureSize = 380, kMinZoom = 4.5, kMaxZoom = 6;

    ExamineView(rt::Runtime& runtime, std::string type, std::function<void()> onTap);
    ~ExamineView() override;

    const std::string& type() const { return type_; }
    double zoom() const { return zoom_; }
    // Lets the picture's pixels go (the view is closing).
    void release();
    // Draws the picture again if the output scale changed (the window was resized).
    void followScale();

private:
    void drawPicture();
    void dropPicture();

    rt::Runtime& rt_;
    std::string type_;
    double zoom_ = 1;
    double drawnScale_ = 0;
    rt::Scope scope_;
    std::shared_ptr<rt::Shape> catcher_, dim_;
    std::shared_ptr<rt::DisplayObject> card_;
    std::shared_ptr<rt::Bitmap> picture_;
    rt::Subscription tapSub_;
};

}  // namespace museum
