#pragma once
#include <vector>

#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace rt {
class TextField;
}

namespace museum {

// The keypad by the door: a card reader, ten digit keys and a delete key. With
// the card in and power from the fuse box it takes digits; an entry of
// 832579 lowers the bars. A seventh digit starts a new entry.
class CloseupRoom9_5 : public Closeup {
public:
    static constexpr const char* kCode = "832579";
    static constexpr std::size_t kMaxDigits = 6;

    explicit CloseupRoom9_5(rt::Runtime& runtime);

    bool done = false;
    // The power lamp, lit while the fuse box feeds the keypad.
    void showPower(bool on);

private:
    void pressKey(char digit);
    void pressDelete();
    void accept();

    CodeEntry entry_{kCode, kMaxDigits};
    std::vector<rt::DisplayObject*> keys_;  // b1 to b10, then del
    rt::DisplayObject* cardBtn_ = nullptr;
    rt::DisplayObject* card_ = nullptr;
    rt::DisplayObject* power_ = nullptr;
    rt::DisplayObject* ok_ = nullptr;
    rt::TextField* codeText_ = nullptr;
    rt::TextField* codeText2_ = nullptr;
    rt::TextField* codeText3_ = nullptr;
};

}  // namespace museum
