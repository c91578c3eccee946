/*
 * A carousel of video buttons that copies its look from the chapter menu's buttons, matching the
 * two by index. resetChapters refreshes that look, and a click on a button at frame 1 passes its
 * number to playVideo, which hands the matching id to Main.
 */
#include "museum/ui/WalktroughScreen.h"

#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/ChapterMenu.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.WalktroughScreen", WalktroughScreen)

WalktroughScreen::WalktroughScreen(rt::Runtime& runtime) : Carousel(runtime, "WalktroughScreen", "MovieButton") {}

void WalktroughScreen::onAddedToStage() {
    Carousel::onAddedToStage();
    videoIds = {"Qm7Rv2Xa1bE", "Lp3Ws8Nd4kT", "Zx5Hc1Jr9uA", "Bt8Ky6Ve2qM", "Nw2Fs7Pa3gL",
                "Ur4Dm9Qb5hC", "Ke6Tx3Wn8pZ", "Hy1Lc5Ro7dS", "Ja9Gv4Mi2fX", "Cs3Pz8Eq6wB",
                "Vo7Nb2Yt1kR", "Mf5Rw9Ua4jD", "Tg2Xe6Kc8nH", "Dq8Jh3Ls5vP", "Rb4Wm7Fo9yG",
                "Ei6Sz1Na3tK", "Yk9Cu5Hd2mW", "Gp1Vr8Tx6bQ", "Sn3Ak4Jw7eF", "Xa5Ql2Bg9cU"};
}

void WalktroughScreen::resetChapters() {
    auto* host = Main::_instance;
    int c = host ? host->curChapter() : 0;
    const ChapterMenu* chapters = host ? host->chapters.get() : nullptr;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        auto& b = buttons_[i];
        rt::Clip* chapter = chapters && i < static_cast<int>(chapters->chapters().size())
                                ? chapters->chapters()[i].get()
                                : nullptr;
        // Frame 2 is copied as it stands; otherwise the button goes to frame 1 and its "back" clip
        // follows the chapter's. A button without a matching chapter gets frame 1 for both.
        if (chapter && chapter->currentFrame() == 2) {
            b->gotoAndStop(2);
        } else {
            b->gotoAndStop(1);
            bool done = chapter && part<rt::Clip>(*chapter, "back")->currentFrame() == 2;
            part<rt::Clip>(*b, "back")->gotoAndStop(done ? 2 : 1);
        }
        // The current chapter's button keeps the scale it has.
        if (i != c) b->setScale(kSmall);
    }
    cull();
}

void WalktroughScreen::playVideo(int n) {
    // Rooms count from 1 and ids from 0, so room 20 plays videoIds[19].
    if (n < 1 || n > kCount || !Main::_instance) return;
    Main::_instance->playVideo(videoIds[n - 1]);
}

void WalktroughScreen::onButton(rt::Clip& button) {
    if (button.currentFrame() == 1) playVideo(numberOf(button));
}

}  // namespace museum
