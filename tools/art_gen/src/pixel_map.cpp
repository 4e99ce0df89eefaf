/*
 * Holds a small picture as rows of characters, where '.' means empty, and draws simple shapes into
 * it from text commands. Every shape goes through put, which clips at the border, so commands may
 * reach outside the map. Throughout, there are as many rows as the height and each is as long as
 * the width.
 */
#include "pixel_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace art {

PixelMap::PixelMap(std::string name, int width, int height)
    : _name(std::move(name)),
      _width(width),
      _height(height),
      _rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.')) {}

// Outside the map reads as empty, so callers need no bounds test.
char PixelMap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return '.';
    return _rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

void PixelMap::put(int x, int y, char c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
}

// A wider row first pads the older ones with dots, and a shorter one is padded itself, so all rows
// stay equally long. Spaces become dots.
void PixelMap::add_row(const std::string& row) {
    int w = static_cast<int>(row.size());
    if (w > _width) {
        for (auto& r : _rows) r.resize(static_cast<size_t>(w), '.');
        _width = w;
    }
    std::string padded = row;
    padded.resize(static_cast<size_t>(_width), '.');
    for (auto& c : padded)
        if (c == ' ') c = '.';
    _rows.push_back(padded);
    ++_height;
}

// Splits the line into numbers and one drawing character, then matches name and number count.
// Nothing is drawn before a match, so a false result leaves the map unchanged.
bool PixelMap::run_command(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::vector<double> n;
    std::string tok;
    char ch = '.';
    while (in >> tok) {
        char* end = nullptr;
        double v = std::strtod(tok.c_str(), &end);
        // The whole token must be a number. A single digit therefore always counts as a number and
        // cannot be the drawing character.
        if (end && *end == '\0' && !tok.empty())
            n.push_back(v);
        else if (tok.size() == 1)
            ch = tok[0];
        else
            return false;
    }
    auto need = [&](size_t k) { return n.size() == k; };
    if ((cmd == "ellipse" || cmd == "ball") && need(4)) {
        // Filled ellipse on pixel centres; "ball" shades its lower right in the slot's shadow.
        double cx = n[0], cy = n[1], rx = n[2], ry = n[3];
        for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
            for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
                // The extra half pixel lets the rim pixels count: radius 2 around 5 covers 3 to 7.
                // It also keeps radius 0 from dividing by zero and draws one pixel.
                double dx = (x - cx) / (rx + 0.5), dy = (y - cy) / (ry + 0.5);
                if (dx * dx + dy * dy > 1.0) continue;
                bool dark = cmd == "ball" && (dx * 0.55 + dy) > 0.42;
                // Upper case stands for the shadow of a lower-case slot; other characters have no
                // such partner and stay as they are.
                char c = dark && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
                put(x, y, c);
            }
        return true;
    }
    if (cmd == "rect" && need(4)) {
        for (int y = 0; y < static_cast<int>(n[3]); ++y)
            for (int x = 0; x < static_cast<int>(n[2]); ++x)
                put(static_cast<int>(n[0]) + x, static_cast<int>(n[1]) + y, ch);
        return true;
    }
    if (cmd == "line" && need(4)) {
        int x0 = static_cast<int>(n[0]), y0 = static_cast<int>(n[1]), x1 = static_cast<int>(n[2]),
            y1 = static_cast<int>(n[3]);
        // One step per pixel of the longer axis leaves no gaps: (0,0) to (4,2) takes 4 steps.
        // Equal end points give 0 steps and a single pixel, hence the test before dividing.
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
            put(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
                ch);
        }
        return true;
    }
    if (cmd == "tri" && need(6)) {
        auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
            // A cross product whose sign tells on which side of the edge the point lies, with 0 on
            // the edge itself.
            return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        };
        int minx = static_cast<int>(std::min({n[0], n[2], n[4]})),
            maxx = static_cast<int>(std::max({n[0], n[2], n[4]}));
        int miny = static_cast<int>(std::min({n[1], n[3], n[5]})),
            maxy = static_cast<int>(std::max({n[1], n[3], n[5]}));
        for (int y = miny; y <= maxy; ++y)
            for (int x = minx; x <= maxx; ++x) {
                double a = edge(n[0], n[1], n[2], n[3], x, y), b = edge(n[2], n[3], n[4], n[5], x, y),
                       c = edge(n[4], n[5], n[0], n[1], x, y);
                // Accepting both signs lets the corners come in either turning direction; pixels
                // on an edge are included.
                if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) put(x, y, ch);
            }
        return true;
    }
    if (cmd == "px" && n.size() >= 2 && n.size() % 2 == 0) {
        // The numbers are x, y pairs, all drawn with the same character.
        for (size_t i = 0; i + 1 < n.size(); i += 2) put(static_cast<int>(n[i]), static_cast<int>(n[i + 1]), ch);
        return true;
    }
    return false;
}

PixelMap PixelMap::flipped() const {
    PixelMap out(_name, _width, _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) out.put(_width - 1 - x, y, at(x, y));
    // The anchor is mirrored like the pixels, so it stays on the same spot of the picture: at
    // width 16, x = 3 becomes 12.
    out.set_anchor(_width - 1 - _anchor_x, _anchor_y);
    return out;
}

}  // namespace art
