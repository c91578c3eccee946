/*
 * Types digits onto a text display and checks them when the fitted handle is clicked. Two records
 * grow side by side: the spaced text on the display and sets_, which holds the key row of each
 * digit. digit(), erase() and clear() change both together, so sets_.size() is the number of
 * digits entered, and pull() needs both to match.
 */
#include "museum/rooms/room19/CloseupRoom19_6.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room19.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room19::CloseupRoom19_6", CloseupRoom19_6)

const std::string CloseupRoom19_6::kBlank(29, ' ');

namespace {
// The display holds six digits with a space between each.
constexpr std::size_t kFullText = 11;
}  // namespace

CloseupRoom19_6::CloseupRoom19_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom19_6") {
    codeText = part<rt::TextField>(*this, "codeText");
    handleBtn = object("handleBtn");
    handleUp = object("handle_up");
    handleDown = picture("handle_down");
    symbols = picture("symbols");
    for (auto* o : {handleUp, handleDown, symbols}) o->setVisible(false);
    // Must come after codeText is assigned, since clear() writes to it.
    clear();

    for (char set : {'w', 'b'})
        for (char d = '1'; d <= '9'; ++d) {
            auto* key = object(std::string(1, set) + d);
            keys.push_back(key);
            onClick(*key, [this, d, set](rt::Event&) { digit(d, set); });
        }
    onClick("del", [this](rt::Event&) { erase(); });
    onClick("reset", [this](rt::Event&) { clear(); });
    onClick(*handleBtn, [this](rt::Event&) {
        if (!use("ItemCashierHandle", Use::Consume, "SFXRoom19CashLever")) return;
        handleUp->setVisible(true);
        handleBtn->setVisible(false);
        room<Room19>().cashHandleUp->setVisible(true);
    });
    onClick(*handleUp, [this](rt::Event&) { pull(); });
}

const std::string& CloseupRoom19_6::entry() const { return static_cast<rt::TextField*>(codeText)->text(); }

void CloseupRoom19_6::digit(char d, char set) {
    play("SFXRoom19CashButton");
    auto* text = static_cast<rt::TextField*>(codeText);
    // The text is 1, 3, 5 and so on up to 11 characters long, so both a full entry and the 29
    // spaces of kBlank fail this test and are replaced, not extended.
    if (entry().size() < kFullText) {
        text->setText(entry() + ' ' + d);
        sets_ += set;
    } else {
        // A seventh digit, or the first on the empty display, starts a new entry.
        text->setText(std::string(1, d));
        sets_ = std::string(1, set);
    }
}

void CloseupRoom19_6::erase() {
    if (sets_.size() <= 1) {
        clear();
        return;
    }
    // At least two digits are left here, so there is a space and a digit to cut: "3 8 2" becomes
    // "3 8".
    static_cast<rt::TextField*>(codeText)->setText(entry().substr(0, entry().size() - 2));
    sets_.pop_back();
}

void CloseupRoom19_6::clear() {
    static_cast<rt::TextField*>(codeText)->setText(kBlank);
    sets_.clear();
}

void CloseupRoom19_6::pull() {
    // The right digits from the wrong row fail too: the entry must be typed as w3 b8 w2 b5 w2 b7.
    // A failed pull leaves the entry as it was.
    if (entry() != kCode || sets_ != kSets) return;
    symbols->setVisible(true);
    handleUp->setVisible(false);
    handleDown->setVisible(true);
    auto& r = room<Room19>();
    r.symbols->setVisible(true);
    r.cashHandleUp->setVisible(false);
    r.cashHandleDown->setVisible(true);
    for (auto* k : keys) k->setMouseEnabled(false);
    play("SFXRoom19CashLever");
}

}  // namespace museum
