#include "museum/rooms/room13/CloseupRoom13_6.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room13.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room13::CloseupRoom13_6", CloseupRoom13_6)

CloseupRoom13_6::CloseupRoom13_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom13_6") {
    safe_ = object("safe");
    board_ = part<rt::Container>(*this, "paint_zone");
    leverOffBtn_ = object("leverOffBtn");
    leverOff_ = picture("leverOff");
    leverOn_ = picture("leverOn");
    leverOn_->setVisible(false);
    leverOff_->setVisible(false);

    for (int i = 0; i < 4; ++i) {
        wheels_[i] = part<rt::TextField>(*this, "s" + std::to_string(i + 1));
        onClick(*wheels_[i], [this, i](rt::Event&) { clickWheel(i); });
    }
    // The door takes every press over the board until it opens.
    onClick(*safe_, [](rt::Event&) {});

    buildBoard();

    onClick(*leverOffBtn_, [this](rt::Event&) {
        play("SFXRoom13Lever");
        leverOffBtn_->setVisible(false);
        leverOff_->setVisible(false);
        leverOn_->setVisible(true);
        auto& r = room<Room13>();
        r.ladder->setVisible(false);
        r.closeupBtn5->setVisible(true);
        r.leverDown->setVisible(true);
    });
}

void CloseupRoom13_6::clickWheel(int i) {
    rt::TextField& w = *wheels_[i];
    const std::string& t = w.text();
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (t.empty() || *end != '\0') v = 0;  // no number: counts as 0
    std::string next = std::to_string((v + 1) % 10);
    w.setText(next);
    auto& r = room<Room13>();
    r.wheels[i]->setText(next);
    play("SFXRoom3Button");

    for (int k = 0; k < 4; ++k)
        if (wheels_[k]->text() != kCode[k]) return;
    for (auto* f : wheels_) f->setMouseEnabled(false);
    after(kOpenDelay, [this] {
        auto& r = room<Room13>();
        for (int k = 0; k < 4; ++k) {
            wheels_[k]->setVisible(false);
            r.wheels[k]->setVisible(false);
        }
        safe_->setVisible(false);
        r.safe->setVisible(false);
        if (r.painting()) r.painting()->setVisible(true);
        r.lever->setVisible(false);
        play("SFXRoom3Safe");
    });
}

// --- The painting board --------------------------------------------------

void CloseupRoom13_6::buildBoard() {
    rt::DisplayObject& art = *board_->children().front();
    rt::Rect box = art.bounds(board_);
    int w = static_cast<int>(std::floor(box.w)), h = static_cast<int>(std::floor(box.h));
    double scale = rt_.stage ? rt_.stage->outputScale() : 1.0;
    auto whole = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000, scale);
    whole->draw(*board_, rt::Matrix::translate(-box.x, -box.y));
    art.setVisible(false);

    pieceW_ = w / kCols;
    pieceH_ = h / kRows;
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) {
            int n = c * kRows + r + 1;
            auto px = std::make_shared<rt::BitmapData>(pieceW_, pieceH_, true, 0x00000000, scale);
            px->copyPixels(*whole, {double(c * pieceW_), double(r * pieceH_), double(pieceW_), double(pieceH_)}, {0, 0});
            auto piece = std::make_shared<rt::Container>();
            piece->setName("Part" + std::to_string(n));
            piece->addChild(std::make_shared<rt::Bitmap>(px, true));
            board_->addChild(piece);
            pieces_.push_back(piece.get());
            onClick(*piece, [this, name = piece->name()](rt::Event&) { clickPiece(std::atoi(name.c_str() + 4)); });
            grid_[c][r] = kStart[c][r];
        }
    placePieces();
    sendPainting();
    room<Room13>().painting()->setVisible(false);
}

void CloseupRoom13_6::placePieces() {
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            pieces_[grid_[c][r] - 1]->setPosition(c * pieceW_, r * pieceH_);
}

bool CloseupRoom13_6::restored() const {
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            if (grid_[c][r] != c * kRows + r + 1) return false;
    return true;
}

void CloseupRoom13_6::sendPainting() {
    rt::Rect box = board_->bounds(board_);
    double scale = rt_.stage ? rt_.stage->outputScale() : 1.0;
    auto shot = std::make_shared<rt::BitmapData>(static_cast<int>(std::ceil(box.right())),
                                                 static_cast<int>(std::ceil(box.bottom())), true, 0x00000000, scale);
    shot->draw(*board_);
    room<Room13>().setPainting(shot);
}

void CloseupRoom13_6::clickPiece(int n) {
    if (n < 1 || n > kCols * kRows) return;
    if (selected_ == 0) {
        selected_ = n;
        board_->setChildIndex(pieces_[n - 1], static_cast<int>(board_->children().size()) - 1);
        return;
    }
    if (selected_ == n) {
        selected_ = 0;
        return;
    }
    play("SFXRoom6Open");
    int *a = nullptr, *b = nullptr;
    for (auto& col : grid_)
        for (int& cell : col) {
            if (cell == selected_) a = &cell;
            if (cell == n) b = &cell;
        }
    std::swap(*a, *b);
    placePieces();
    selected_ = 0;
    if (restored()) {
        for (auto* p : pieces_) p->setMouseEnabled(false), p->setMouseChildren(false);
        after(kRestoredDelay, [this] {
            board_->setVisible(false);
            leverOff_->setVisible(true);
            auto& r = room<Room13>();
            r.lever->setVisible(true);
            if (r.painting()) r.painting()->setVisible(false);
            play("SFXRoom3Safe");
        });
    }
    sendPainting();
}

}  // namespace museum
