#pragma once
#include <vector>

#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace rt {
class TextField;
}

namespace museum {

// The keypad beside the vent: ten keys and a delete key; an entry of 4, 2, 5, 6
// switches the laser barrier off. A fifth digit starts a new entry.
class CloseupRoom3_2 : public Closeup {
public:
    static constexpr const char* kCode = "4256";
    static constexpr std::size_t kMaxDigits = 4;

    explicit CloseupRoom3_2(rt::Runtime& runtime);

    bool done = false;

private:
    void pressKey(char digit);
    void pressDelete();
    void show();
    void accept();

    CodeEntry entry_{kCode, kMaxDigits};
    std::vector<rt::DisplayObject*> keys_;  // b1 to b10, then del
    rt::TextField* codeText_ = nullptr;
    rt::TextField* codeText2_ = nullptr;
    rt::TextField* codeTextGreen_ = nullptr;
    rt::DisplayObject* ok_ = nullptr;
};

}  // namespace museum
