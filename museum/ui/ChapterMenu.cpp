/*
 * Shows progress on the carousel and starts rooms from it. resetChapters turns the saved chapter
 * into button frames, and onButton relies on those frames to tell whether a room is open. So
 * progress must be followed by a refresh, as chapterComplete does.
 */
#include "museum/ui/ChapterMenu.h"

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.ChapterMenu", ChapterMenu)

ChapterMenu::ChapterMenu(rt::Runtime& runtime) : Carousel(runtime, "ChapterMenu", "ChapterButton") {}

void ChapterMenu::resetChapters() {
    int c = Main::_instance ? Main::_instance->curChapter() : 0;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        auto& b = buttons_[i];
        // With 3 rooms completed, buttons 0 to 2 get the second frame of back, button 3 is the
        // current one, and 4 onwards show the locked frame 2.
        b->gotoAndStop(i > c ? 2 : 1);
        part<rt::Clip>(*b, "back")->gotoAndStop(i < c ? 2 : 1);
        if (i != c) b->setScale(kSmall);
    }
    cull();
    if (Main::_instance && Main::_instance->walktrough) Main::_instance->walktrough->resetChapters();
}

void ChapterMenu::chapterComplete() {
    auto* host = Main::_instance;
    host->gameInfo["curChapter"] = host->curChapter() + 1;
    host->saveData();
    resetChapters();
}

void ChapterMenu::onButton(rt::Clip& button) {
    // Frame 1 means unlocked; a locked button only clicks.
    if (button.currentFrame() == 1) {
        int n = numberOf(button);
        auto* host = Main::_instance;
        host->gotoGame();
        host->game->gotoRoom(n);
        setVisible(false);
    }
    FXSounds::doPlay("Click");
}

}  // namespace museum
