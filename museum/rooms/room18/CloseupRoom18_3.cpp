/*
 * Leads from a digit lock to a full pot through a chain of items, with the visibility of the
 * pictures as the record of progress. The right code opens the drawer with the tubes; once racked,
 * each tube takes alcohol and then the paddle, while the gel is poured separately. These three
 * branches may finish in any order, so each ends in mixed(), which offers the ready tubes when the
 * last is done. The tubes then fill the pot, which is picked up as ItemFullPot.
 */
#include "museum/rooms/room18/CloseupRoom18_3.h"

#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room18.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room18::CloseupRoom18_3", CloseupRoom18_3)

CloseupRoom18_3::CloseupRoom18_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom18_3") {
    for (int i = 0; i < 4; ++i) {
        digits[i] = part<rt::TextField>(*this, "d" + std::to_string(i + 1));
        onClick(*digits[i], [this, i](rt::Event&) { clickDigit(i); });
    }
    picture("openDrawer");
    for (const char* n : {"hiddenAlchoTube", "hiddenPaddle", "pinkMix", "blueMix", "gelMix",
                          "mixPot", "hidenPot"})
        picture(n);
    // Later stages start hidden; each handler shows the next stage once its own item has been used
    // or picked up.
    for (const char* n : {"openDrawer", "tubesInDrawer", "hiddenAlchoTube", "hiddenPaddle", "pink", "blue",
                          "pinkAlcho", "blueAlcho", "pinkMix", "blueMix", "gelMix", "tubesReadyBtn", "potMixBtn",
                          "potReadyBtn", "mixPot", "hidenPot"})
        o(n)->setVisible(false);

    onClick("tubesInDrawer", [this](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemTubes")) play("SFXRoom18Tubes");
    });
    onClick("alchoBtn", [this](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemAlchohol")) o("hiddenAlchoTube")->setVisible(true);
    });
    onClick("paddleBtn", [this](rt::Event& e) {
        if (pickUp(*e.currentTarget, "ItemPaddle")) o("hiddenPaddle")->setVisible(true);
    });
    onClick("tubesBtn", [this](rt::Event& e) {
        if (!use("ItemTubes", Use::Consume, "SFXRoom18Tubes")) return;
        takeAway(*e.currentTarget);
        o("pink")->setVisible(true);
        o("blue")->setVisible(true);
    });
    for (const char* tube : {"pink", "blue"}) {
        std::string colour = tube;
        onClick(tube, [this, colour](rt::Event& e) {
            // Use::Keep leaves the alcohol in hand because the other tube needs it too; the paddle
            // is kept for the same reason. mixed() removes both at the end.
            if (!use("ItemAlchohol", Use::Keep, "SFXRoom18Pouring")) return;
            e.currentTarget->setVisible(false);
            o((colour + "Alcho").c_str())->setVisible(true);
        });
        onClick(colour + "Alcho", [this, colour](rt::Event& e) {
            if (!use("ItemPaddle", Use::Keep, "SFXRoom18Stir")) return;
            e.currentTarget->setVisible(false);
            o((colour + "Mix").c_str())->setVisible(true);
            mixed();
        });
    }
    onClick("gelEmpty", [this](rt::Event& e) {
        if (!use("ItemGelPot", Use::Consume, "SFXRoom18Pouring")) return;
        takeAway(*e.currentTarget);
        o("gelMix")->setVisible(true);
        mixed();
    });
    onClick("tubesReadyBtn", [this](rt::Event& e) {
        if (!pickUp(*e.currentTarget, "ItemTubesReady")) return;
        // The mixes disappear only after the pick-up succeeds, as they show what the tubes hold
        // until then.
        for (const char* n : {"pinkMix", "blueMix", "gelMix"}) o(n)->setVisible(false);
        play("SFXRoom18Tubes");
        o("potMixBtn")->setVisible(true);
    });
    onClick("potMixBtn", [this](rt::Event& e) {
        if (!use("ItemTubesReady", Use::Consume, "SFXRoom18Pouring")) return;
        o("mixPot")->setVisible(true);
        takeAway(*e.currentTarget);
        o("potReadyBtn")->setVisible(true);
    });
    onClick("potReadyBtn", [this](rt::Event& e) {
        auto* pot = o("hidenPot");
        if (pickUpNear(*e.currentTarget, "ItemFullPot", *pot)) pot->setVisible(true);
    });
}

// Advances one digit and wraps from 9 to 0; an empty or non-digit field counts as 0 and so becomes
// 1. The whole code is checked after each click, so the digits may be set in any order: with 7, 5,
// 1 and 9 showing, one click on the last gives 0 and opens the drawer.
void CloseupRoom18_3::clickDigit(int i) {
    rt::TextField& d = *digits[i];
    int v = d.text().empty() ? 0 : (d.text()[0] - '0');
    if (v < 0 || v > 9) v = 0;
    d.setText(std::to_string((v + 1) % 10));
    play("SFXRoom18PIN");
    for (int k = 0; k < 4; ++k)
        if (digits[k]->text() != kCode[k]) return;
    // Locking the digits at once keeps the code from being changed, or the opening from being
    // scheduled again, during the delay.
    for (auto* f : digits) f->setMouseEnabled(false);
    after(kOpenDelay, [this] {
        o("openDrawer")->setVisible(true);
        o("tubesInDrawer")->setVisible(true);
        room<Room18>().drawer->setVisible(true);
        play("SFXRoom6Open");
    });
}

// Returns until all three mixes show. With pink and blue stirred but no gel poured, the paddle and
// alcohol stay in the inventory.
void CloseupRoom18_3::mixed() {
    for (const char* n : {"pinkMix", "blueMix", "gelMix"})
        if (!o(n)->visible()) return;
    o("tubesReadyBtn")->setVisible(true);
    removeItem("ItemPaddle");
    removeItem("ItemAlchohol");
}

}  // namespace museum
