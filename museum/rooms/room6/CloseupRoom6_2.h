#pragma once
#include <array>
#include <string>
#include <vector>

#include "museum/rooms/Closeup.h"

namespace museum {

// The chest of drawers under the painting. The drawer wants its handle fixed
// before it opens on a lever. The three candles on top open a view of their
// own, where the lighter lights them and a press puts a lit one out; lit from
// dark in the order 2, 3, 1 (the painting shows it) they swing the painting
// open half a second later.
class CloseupRoom6_2 : public Closeup {
public:
    static constexpr int kCandles = 3;
    static constexpr double kOpenDelay = 0.5;
    // The flames, by name, in the order that opens the painting.
    static inline const std::array<std::string, kCandles> kOrder = {"f2", "f3", "f1"};

    explicit CloseupRoom6_2(rt::Runtime& runtime);

    rt::DisplayObject& candlesView() const { return *candles_; }
    // The flames lit one after another since one was last put out.
    const std::vector<std::string>& lastCandles() const { return lastCandles_; }
    bool solved() const { return solved_; }

private:
    void pressCandle(int k);
    void paintingOpens();

    rt::DisplayObject* drawerBtn_ = nullptr;
    rt::DisplayObject* handlePlaced_ = nullptr;
    rt::DisplayObject* drawerOpen_ = nullptr;
    rt::DisplayObject* lever_ = nullptr;
    rt::DisplayObject* openPainting_ = nullptr;
    rt::Container* candles_ = nullptr;
    rt::DisplayObject* closed_ = nullptr;
    std::array<rt::DisplayObject*, kCandles> buttons_{};  // b1..b3 in the candle view
    std::array<rt::DisplayObject*, kCandles> view_{};     // c1..c3, their flames
    std::array<rt::DisplayObject*, kCandles> flames_{};   // f1..f3, on the chest
    std::vector<std::string> lastCandles_;
    bool solved_ = false;
};

}  // namespace museum
