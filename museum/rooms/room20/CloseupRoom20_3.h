#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "museum/rooms/Closeup.h"

namespace rt {
class Shape;
}

namespace museum {

// The telescope and a coil of rope. Three panels open from it: the code lock
// that lights the stars, the lens tube (two lenses in the right slots clear
// the view) and the view itself, where the star figure of the map is drawn on
// the sheet of paper.
class CloseupRoom20_3 : public Closeup {
public:
    explicit CloseupRoom20_3(rt::Runtime& runtime);

    static constexpr int kStars = 20;

    rt::DisplayObject* code = nullptr;
    rt::DisplayObject* telescope = nullptr;
    rt::DisplayObject* view = nullptr;

    bool codeOpen() const { return codeOpen_; }
    const std::array<std::string, 3>& slots() const { return slots_; }
    bool drawingWrong() const { return wrong_; }
    std::size_t lineCount() const { return lines_.size(); }

private:
    void clickSlot(int k);
    void placeLenses();
    void clickDigit(char row, int digit, rt::DisplayObject& btn);
    void openView();
    void clickStar(int n);

    std::array<std::string, 3> slots_{"ItemLupa2", "ItemLupa1", ""};
    int selSlot_ = -1;
    std::array<rt::DisplayObject*, 3> slotBtn_{}, slotMark_{};
    rt::DisplayObject *lens1_, *lens2_, *lensBtn_;

    std::array<int, 4> digits_{};
    int nextB_ = 0, nextA_ = 2;
    bool codeOpen_ = false;
    std::vector<rt::DisplayObject*> digitBtns_;
    rt::DisplayObject* codeLight_ = nullptr;
    std::array<rt::DisplayObject*, 4> codeMark_{};

    rt::DisplayObject *blur_, *stars_;
    std::array<rt::DisplayObject*, kStars> star_{};
    std::shared_ptr<rt::Shape> ink_;
    std::vector<int> path_;
    std::set<std::pair<int, int>> lines_;
    std::array<int, kStars + 1> degree_{};
    bool wrong_ = false;
    bool drawn_ = false;
};

}  // namespace museum
