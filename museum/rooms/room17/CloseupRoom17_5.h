#pragma once
#include <array>
#include <string>
#include <vector>

#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace museum {

// The piano. The right tune opens its lid on a jigsaw of twenty-four pieces:
// twenty-two lie shuffled on the board and follow the pointer while held, two
// are hidden elsewhere in the room. The finished picture shows the order in
// which to knock on the wall panels.
class CloseupRoom17_5 : public Closeup {
public:
    static constexpr const char* kMelody = "DBBBCEE";
    static constexpr double kKeyUpDelay = 0.4;
    static constexpr double kOpenDelay = 1;
    static constexpr double kSolvedDelay = 1;
    static constexpr double kSnap = 40;       // a drop nearer than this to home snaps
    static constexpr double kBoardW = 583;    // the pieces stay within the board
    static constexpr double kBoardH = 426;
    static constexpr int kPieces = 24;
    static constexpr int kLoose = 22;

    explicit CloseupRoom17_5(rt::Runtime& runtime);

    rt::DisplayObject* open = nullptr;    // the lid up, the jigsaw under it
    rt::DisplayObject* puzzle = nullptr;  // the jigsaw panel
    rt::DisplayObject* solved = nullptr;  // the finished picture
    rt::Container* board = nullptr;       // the group of pieces
    rt::DisplayObject* gap6 = nullptr;    // s6, the piece from behind the picture
    rt::DisplayObject* gap19 = nullptr;   // s19, the piece from the plant pot

    const std::string& chain() const { return chain_; }
    bool melodyPlayed() const { return played_; }
    int placed() const { return placed_; }
    rt::DisplayObject* piece(int n) const { return pieces_.at(n - 1); }
    rt::Point home(int n) const { return homes_.at(n - 1); }
    bool isPlaced(int n) const { return done_.at(n - 1); }
    rt::DisplayObject* dragged() const { return dragged_; }

private:
    void key(rt::DisplayObject& key, rt::DisplayObject& pressed, char note);
    void shuffle();
    void grab(int n, double stageX, double stageY);
    void follow(double stageX, double stageY);
    void drop();
    void fitGap(rt::DisplayObject& gap, const char* type);

    std::vector<rt::DisplayObject*> keys_;
    std::string chain_;
    bool played_ = false;
    std::vector<rt::DisplayObject*> pieces_;
    std::vector<rt::Point> homes_;
    std::vector<bool> done_;
    int placed_ = 0;
    int fitted_ = 0;
    rt::DisplayObject* dragged_ = nullptr;
    int draggedN_ = 0;
    PointerDrag drag_{baseRoom()};
};

}  // namespace museum
