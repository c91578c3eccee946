#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"

namespace museum {

// What the chapter and walkthrough carousels share: a row of twenty numbered
// buttons stepped through with prev and next, centred on a focus index, and
// drawn only where they overlap the canvas.
class Carousel : public rt::Container {
public:
    static constexpr int kCount = 20;
    static constexpr double kRowY = 290;  // 180 + 110
    static constexpr double kSlide = 0.5;
    static constexpr double kSmall = 0.75;

    // Centres the row on chapter index c (the focus index stays unclamped).
    void initChapter(int c);
    virtual void resetChapters() = 0;
    // The focus index.
    int curChapter = 1;
    const std::vector<std::shared_ptr<rt::Clip>>& buttons() const { return buttons_; }
    rt::Container* row() const { return row_.get(); }
    // Hides the buttons that lie wholly outside the canvas.
    void cull();

protected:
    Carousel(rt::Runtime& runtime, std::string artClass, std::string buttonClass);
    void onAddedToStage() override;
    virtual void onButton(rt::Clip& button) = 0;
    // The room number a button shows.
    static int numberOf(rt::Clip& button);
    void stepBack();
    void stepOn();

    rt::Runtime& rt_;
    std::string buttonClass_;
    std::vector<std::shared_ptr<rt::Clip>> buttons_;
    std::shared_ptr<rt::Container> row_;
    double w_ = 0;
    rt::Subscriptions subs_;
    rt::Scope scope_;

private:
    void slide(int dir);
};

}  // namespace museum
