#pragma once
#include <string>
#include <vector>

#include "museum/rooms/Closeup.h"

namespace museum {

// The cash register: white and black keys type a number of up to six digits;
// the handle, once fitted and pulled on the right number, raises its tabs.
class CloseupRoom19_6 : public Closeup {
public:
    explicit CloseupRoom19_6(rt::Runtime& runtime);

    static constexpr const char* kCode = "3 8 2 5 2 7";
    static constexpr const char* kSets = "wbwbwb";
    // The empty display.
    static const std::string kBlank;

    const std::string& entry() const;
    const std::string& sets() const { return sets_; }

    rt::DisplayObject* codeText = nullptr;
    rt::DisplayObject* handleBtn = nullptr;
    rt::DisplayObject* handleUp = nullptr;
    rt::DisplayObject* handleDown = nullptr;
    rt::DisplayObject* symbols = nullptr;
    std::vector<rt::DisplayObject*> keys;  // the eighteen digit keys

private:
    void digit(char d, char set);
    void erase();
    void clear();
    void pull();
    std::string sets_;
};

}  // namespace museum
