/*
 * Turns one press of a back key into one step back. An open video is checked first, then the
 * topmost visible screen picks the step, and play has its own chain of things to close. Apart from
 * the examined item and the intro prompt, steps work by activating an on-screen control, so its
 * own handler decides what happens.
 */
#include "museum/BackKey.h"

#include <string>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/EndScreen.h"
#include "museum/ui/HowToPlay.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/display/Stage.h"

namespace museum {

namespace {

// The screen on top: the host's topmost shown child that is one of its screens.
rt::DisplayObject* topScreen(Main& host) {
    // Higher child indexes are drawn later, so the first match from the end is the one in front.
    for (int i = host.numChildren() - 1; i >= 0; --i) {
        rt::DisplayObject* c = host.childAt(i);
        if (!c->visible()) continue;
        if (c == host.menu.get() || c == host.options.get() || c == host.chapters.get() || c == host.more.get() ||
            c == host.howToPlay.get() || c == host.end.get() || c == host.walktrough.get() || c == host.game.get())
            return c;
    }
    return nullptr;
}

// Taps one of a screen's own controls, if it is shown.
bool tapControl(rt::Runtime& rt, rt::DisplayObject* screen, const std::string& name) {
    auto* c = screen ? screen->asContainer() : nullptr;
    rt::DisplayObject* control = c ? c->find(name) : nullptr;
    // True means the control was activated, not that its handler changed anything.
    if (!control || !control->visibleOnStage()) return false;
    rt.stage->activate(*control);
    return true;
}

// Each call that closes something ends the chain, so a single press can't also reach the room or
// open the options.
bool backInPlay(Main& host, Game& game) {
    rt::Runtime& rt = host.runtime();
    if (game.closeExamine()) return true;
    if (game.intro && game.intro->dismiss()) return true;
    if (Room* room = game.room.get()) {
        rt::DisplayObject* back = room->backButton();
        if (back && back->visibleOnStage()) {
            rt.stage->activate(*back);
            return true;
        }
    }
    return tapControl(rt, game.inventory.get(), "options");
}

}  // namespace

bool backKey(Main& host) {
    rt::Runtime& rt = host.runtime();
    if (host.closeVideoBtn && host.closeVideoBtn->visibleOnStage()) {
        rt.stage->activate(*host.closeVideoBtn);
        return true;
    }
    rt::DisplayObject* top = topScreen(host);
    // The null test must come first, since a null top would equal any screen pointer that is
    // itself null.
    if (!top || top == host.menu.get()) return false;
    if (top == host.game.get()) return backInPlay(host, *host.game);
    if (top == host.howToPlay.get()) return tapControl(rt, top, "back");
    if (top == host.end.get()) return tapControl(rt, top, "proceed");
    return tapControl(rt, top, "backBtn");  // options, chapters, walkthroughs, more games
}

}  // namespace museum
