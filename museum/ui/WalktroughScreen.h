#pragma once
#include <array>
#include <string>

#include "museum/ui/Carousel.h"

namespace museum {

// The walkthrough carousel: mirrors the chapter buttons and plays a room's video.
class WalktroughScreen : public Carousel {
public:
    static constexpr const char* kVideoPrefix = "https://www.youtube.com/embed/";

    explicit WalktroughScreen(rt::Runtime& runtime);
    void resetChapters() override;
    // Plays the walkthrough video of room n (1 to 20).
    void playVideo(int n);
    std::array<std::string, 20> videoIds;

protected:
    void onAddedToStage() override;
    void onButton(rt::Clip& button) override;
};

}  // namespace museum
