#pragma once
#include "museum/ui/Carousel.h"

namespace museum {

// The chapter carousel: the way into play, and the keeper of the progress rule.
class ChapterMenu : public Carousel {
public:
    explicit ChapterMenu(rt::Runtime& runtime);
    // The 20 chapter buttons (read by the walkthrough carousel).
    const std::vector<std::shared_ptr<rt::Clip>>& chapters() const { return buttons_; }
    void resetChapters() override;
    // One more room completed in order: raise the record, save it, refresh.
    void chapterComplete();

protected:
    void onButton(rt::Clip& button) override;
};

}  // namespace museum
