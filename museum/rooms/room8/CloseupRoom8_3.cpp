/*
 * Links a box to its panel of symbol buttons. A click on the box shows the panel, clickSymbol
 * steps the buttons until they match, and the solving press opens the box and puts the panel away.
 * From then on a click on the box goes to the key.
 */
#include "museum/rooms/room8/CloseupRoom8_3.h"

#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room8.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room8::CloseupRoom8_3", CloseupRoom8_3)

CloseupRoom8_3::CloseupRoom8_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom8_3") {
    boxBtn_ = object("box_btn");
    boxOpen_ = picture("box_open");
    key_ = picture("key");
    auto* panel = part<rt::Container>(*this, "puzzle_panel");
    panel_ = panel;
    for (int i = 0; i < kSymbols; ++i) {
        auto* b = part<rt::Clip>(*panel, "b" + std::to_string(i + 1));
        // Start 1, 4, 3, 2 against target 1, 2, 3, 4 leaves the second and fourth buttons to be
        // changed.
        symbols_.add(*b, kStart[i], kTarget[i]);
        onClick(*b, [this, b](rt::Event&) { clickSymbol(*b); });
    }
    panel_->setVisible(false);
    boxOpen_->setVisible(false);
    key_->setVisible(false);
    onClick(*boxBtn_, [this](rt::Event&) { clickBox(); });
}

bool CloseupRoom8_3::panelShown() const { return panel_->visible(); }
void CloseupRoom8_3::hidePanel() { panel_->setVisible(false); }

void CloseupRoom8_3::clickBox() {
    // A visible key comes first; once it is gone, solved_ keeps the panel from coming back.
    if (key_->visible()) {
        pickUpNear(*boxBtn_, "ItemKeyRoom8", *key_, {}, {key_});
        return;
    }
    if (!solved_) panel_->setVisible(true);
}

void CloseupRoom8_3::clickSymbol(rt::Clip& button) {
    if (solved_) return;
    play("SFXRoom8Figures");
    if (!symbols_.step(button)) return;
    solved_ = true;
    // The buttons are switched off along with their children, so nothing inside them takes a press
    // either.
    for (auto* b : symbols_.clips()) {
        b->setMouseEnabled(false);
        b->setMouseChildren(false);
    }
    boxOpen_->setVisible(true);
    key_->setVisible(true);
    panel_->setVisible(false);
    room<Room8>().boxOpened->setVisible(true);
    play("SFXRoom7Door");
}

}  // namespace museum
