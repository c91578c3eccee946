/*
 * Turns SVG attribute text into numbers the runtime can use: a transform list into one matrix, and
 * a colour into a packed 0xRRGGBB value. It also splits a matrix back into position, rotation and
 * scale. The functions share no state and can be called in any order.
 */
#include "runtime/art/SvgTransform.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace rt {

Matrix parseSvgTransform(const std::string& s) {
    Matrix m;
    std::size_t i = 0, n = s.size();
    while (i < n) {
        while (i < n && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) ++i;
        std::size_t start = i;
        while (i < n && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        std::string fn = s.substr(start, i - start);
        while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        // Anything but a name followed by "(" ends the parse, and the matrix built so far is
        // returned. An unknown name with proper brackets only adds an identity step.
        if (fn.empty() || i >= n || s[i] != '(') break;
        std::size_t close = s.find(')', i);
        if (close == std::string::npos) break;
        std::vector<double> v;
        const char* p = s.c_str() + i + 1;
        const char* end = s.c_str() + close;
        while (p < end) {
            while (p < end && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
            if (p >= end) break;
            char* q = nullptr;
            double d = std::strtod(p, &q);
            if (q == p) break;
            v.push_back(d);
            p = q;
        }
        i = close + 1;
        Matrix t;
        if (fn == "translate" && !v.empty()) t = Matrix::translate(v[0], v.size() > 1 ? v[1] : 0);
        else if (fn == "scale" && !v.empty()) t = Matrix::scale(v[0], v.size() > 1 ? v[1] : v[0]);
        else if (fn == "rotate" && !v.empty()) {
            t = Matrix::rotateDegrees(v[0]);
            // Turns about a given centre: move the centre to the origin, rotate, move it back.
            if (v.size() >= 3) t = Matrix::translate(v[1], v[2]) * t * Matrix::translate(-v[1], -v[2]);
        } else if (fn == "matrix" && v.size() >= 6) t = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
        else if (fn == "skewX" && !v.empty()) t = Matrix{1, 0, std::tan(v[0] * M_PI / 180), 1, 0, 0};
        else if (fn == "skewY" && !v.empty()) t = Matrix{1, std::tan(v[0] * M_PI / 180), 0, 1, 0, 0};
        // The new step goes on the right, so the last one listed acts on a point first:
        // "translate(10,20) scale(2)" takes (1,1) to (12,22).
        m = m * t;
    }
    return m;
}

Decomposed decompose(const Matrix& m) {
    double sx = std::hypot(m.a, m.b);
    double rot = std::atan2(m.b, m.a) * 180.0 / M_PI;
    // Dividing the determinant by sx puts any mirroring into the y scale. A matrix that flips x (a
    // = -1, d = 1) gives sx 1, rotation 180 and sy -1.
    double sy = sx > 0 ? m.det() / sx : std::hypot(m.c, m.d);
    return {m.tx, m.ty, std::fabs(rot) < 1e-9 ? 0.0 : rot, sx, sy};
}

bool parseSvgColor(const std::string& raw, unsigned& rgb) {
    std::string t;
    for (char c : raw) if (!std::isspace(static_cast<unsigned char>(c))) t += static_cast<char>(std::tolower(c));
    if (t.size() == 7 && t[0] == '#') { rgb = std::strtoul(t.c_str() + 1, nullptr, 16); return true; }
    if (t.size() == 4 && t[0] == '#') {
        unsigned v = std::strtoul(t.c_str() + 1, nullptr, 16);
        unsigned r = (v >> 8) & 15, g = (v >> 4) & 15, b = v & 15;
        // Times 17 doubles a hex digit, as 15 * 17 = 255: "#f80" becomes 0xff8800.
        rgb = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
        return true;
    }
    if (t.rfind("rgb(", 0) == 0) {
        int r = 0, g = 0, b = 0;
        if (std::sscanf(t.c_str(), "rgb(%d,%d,%d)", &r, &g, &b) == 3) {
            rgb = (r & 255) << 16 | (g & 255) << 8 | (b & 255);
            return true;
        }
    }
    static const std::map<std::string, unsigned> names = {
        {"black", 0x000000}, {"white", 0xffffff}, {"red", 0xff0000}, {"green", 0x008000},
        {"blue", 0x0000ff}, {"yellow", 0xffff00}, {"gray", 0x808080}, {"grey", 0x808080},
        {"orange", 0xffa500}, {"gold", 0xffd700}};
    auto it = names.find(t);
    // On failure rgb keeps the caller's value.
    if (it == names.end()) return false;
    rgb = it->second;
    return true;
}

}  // namespace rt
