/*
 * Records rectangles and lines as a command list that the owning shape replays whenever it is
 * painted, with no pixels kept. An edit warns the owner, alters the list, then bumps the global
 * revision, so both the damaged area and the need for a new frame are known.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Vector drawing: filled rectangles and lines, drawn directly every frame.
class Graphics {
public:
    struct Cmd {
        enum Kind { FillRect, Line } kind;
        Rect rect;
        Point a, b;
        double width = 1;
        std::uint32_t color = 0;
        double alpha = 1;
    };
    explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
    void clear() { willChange(); cmds_.clear(); DisplayObject::touch(); }
    void fillRect(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
        willChange();
        cmds_.push_back({Cmd::FillRect, {x, y, w, h}, {}, {}, 1, color, alpha});
        DisplayObject::touch();
    }
    void line(double x1, double y1, double x2, double y2, double width, std::uint32_t color, double alpha = 1) {
        willChange();
        cmds_.push_back({Cmd::Line, {}, {x1, y1}, {x2, y2}, width, color, alpha});
        DisplayObject::touch();
    }
    const std::vector<Cmd>& commands() const { return cmds_; }

private:
    // Must run before cmds_ is altered, because the owner works out the area it covered from the
    // commands still in the list. Without an owner only the revision changes.
    void willChange() { if (owner_) owner_->willChange(); }
    DisplayObject* owner_;
    std::vector<Cmd> cmds_;
};

class Shape : public DisplayObject {
public:
    Shape() : g_(this) {}
    Graphics& graphics() { return g_; }
    const Graphics& graphics() const { return g_; }
    Rect ownBounds() const override;
    bool coversOwn(Point p) const override;
    void paintOwn(RenderContext& ctx) override;

private:
    Graphics g_;
};

}  // namespace rt
