/*
 * Value types for positions, areas and transforms, from an object's own units to whole output
 * pixels. Functions return new values and leave their operands alone. An empty Rect, with a width
 * or height of zero or less, adds nothing to a union and stays empty through a matrix, so bounds
 * can be gathered starting from a default Rect. In a product of matrices the child's stands to the
 * right of its parent's.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    // Half open: the left and top edges are inside, the right and bottom edges are not, so a point
    // on the border between two adjoining rectangles falls in just one of them.
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // Smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
};

// A rectangle of whole output pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    long area() const { return long(w) * h; }
    bool intersects(const PixelRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    // Unlike Rect::united this has no case for an empty box: {0, 0, 0, 0} joined with {10, 10, 5,
    // 5} gives {0, 0, 15, 15}, so pass non-empty boxes.
    PixelRect united(const PixelRect& o) const {
        int l = std::min(x, o.x), t = std::min(y, o.y);
        int r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
        return {l, t, r - l, b - t};
    }
};

// Affine matrix mapping (x, y) to (a x + c y + tx, b x + d y + ty), as in SVG and cairo.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotateDegrees(double deg) {
        double r = deg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // this * o: apply o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double det() const { return a * d - b * c; }
    Matrix inverted() const {
        double dt = det();
        // A flattened matrix, such as a scale of 0, has no inverse; the identity comes back
        // instead, which avoids dividing by zero.
        if (std::fabs(dt) < 1e-12) return {};
        double ia = d / dt, ib = -b / dt, ic = -c / dt, id = a / dt;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Bounding box of a transformed rectangle.
    Rect apply(const Rect& r) const {
        if (r.empty()) return {};
        // Rotation can make any corner the outermost one, so all four are mapped: 90 degrees turns
        // {0, 0, 10, 20} into {-20, 0, 20, 10}.
        Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                      apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool isTranslationOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

}  // namespace rt
