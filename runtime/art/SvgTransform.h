#pragma once
#include <string>

#include "runtime/display/Geometry.h"

namespace rt {

// Parses an SVG transform list ("translate(10,20) rotate(30) scale(2)...").
// Unknown or malformed parts are ignored.
Matrix parseSvgTransform(const std::string& text);

// Splits a matrix into position, rotation (degrees) and scale (skew is dropped).
struct Decomposed {
    double x, y, rotation, scaleX, scaleY;
};
Decomposed decompose(const Matrix& m);

// "#rgb", "#rrggbb", "rgb(r,g,b)" or a few colour names; false if not understood.
bool parseSvgColor(const std::string& text, unsigned& rgb);

}  // namespace rt
