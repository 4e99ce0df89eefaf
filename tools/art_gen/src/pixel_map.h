#pragma once
// A small picture written as text: one character a pixel, '.' for nothing.
// Lower-case letters are slots in their base tone, upper-case the same slot in shadow;
// a few letters are fixed colours (see Canvas). A map may also be drawn by commands
// (ellipse, ball, rect, line, tri, px), which fill the same character grid.

#include <string>
#include <vector>

namespace art {

class PixelMap {
public:
    PixelMap() = default;
    PixelMap(std::string name, int width, int height);

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    int anchor_x() const { return _anchor_x; }
    int anchor_y() const { return _anchor_y; }
    void set_anchor(int x, int y) {
        _anchor_x = x;
        _anchor_y = y;
    }

    char at(int x, int y) const;
    void put(int x, int y, char c);
    // Appends a text row, widening the map when the row is longer.
    void add_row(const std::string& row);
    // Runs one drawing command; false when the line is not a command it knows.
    bool run_command(const std::string& line);

    PixelMap flipped() const;

private:
    std::string _name;
    int _width = 0;
    int _height = 0;
    int _anchor_x = 0;
    int _anchor_y = 0;
    std::vector<std::string> _rows;
};

}  // namespace art
