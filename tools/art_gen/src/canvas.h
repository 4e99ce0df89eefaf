#pragma once
// The drawing surface of one picture. Maps are stamped with a set of slot colours;
// finish() adds the top-edge highlight and a dark outline and gives the image.
//
// Fixed letters: e eye, x white, r red, y yellow, z near black, i ice, t tooth.
// Every other letter is a slot whose colour the caller provides (upper case: its shadow).

#include <array>
#include <optional>

#include "engine/core/image.h"
#include "pixel_map.h"

namespace art {

class SlotColors {
public:
    void set(char slot, engine::Color8 c) { _colors[static_cast<unsigned char>(slot)] = c; }
    std::optional<engine::Color8> get(char slot) const { return _colors[static_cast<unsigned char>(slot)]; }

private:
    std::array<std::optional<engine::Color8>, 128> _colors{};
};

class Canvas {
public:
    enum class Kind : uint8_t { EMPTY, BASE, SHADE, FIXED, GLOW };

    Canvas(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }

    // Stamps a map with its anchor at (x, y).
    void draw(const PixelMap& map, int x, int y, const SlotColors& colors, bool flip = false);
    // Stamps only where the canvas is still empty (things behind a figure).
    void draw_behind(const PixelMap& map, int x, int y, const SlotColors& colors, bool flip = false);
    void set(int x, int y, engine::Color8 c, Kind kind);
    void set_slot(int x, int y, char c, const SlotColors& colors);
    Kind kind(int x, int y) const;
    engine::Color8 color(int x, int y) const;
    bool filled(int x, int y) const {
        auto k = kind(x, y);
        return k != Kind::EMPTY && k != Kind::GLOW;
    }
    void clear(int x, int y) { set(x, y, {}, Kind::EMPTY); }
    // Moves everything by (dx, dy) inside the rectangle of rows y0..y1 (inclusive).
    void shift_rows(int y0, int y1, int dx, int dy);

    // Highlight along top edges, outline around the silhouette; glow stays outside both.
    // A rim colour tints the highlight (the metal sheen of stronger creatures).
    engine::Image finish(bool outline = true, std::optional<engine::Color8> rim = std::nullopt) const;

    static std::optional<engine::Color8> resolve(char c, const SlotColors& colors, Kind* kind);

private:
    void stamp(const PixelMap& map, int x, int y, const SlotColors& colors, bool flip, bool behind);
    int _width, _height;
    std::vector<engine::Color8> _color;
    std::vector<Kind> _kind;
};

}  // namespace art
