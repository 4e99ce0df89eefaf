/*
 * Paints letter maps onto a grid that stores a colour and a kind for each pixel, then turns the
 * grid into an image. Drawing goes from stamp through set_slot and resolve to set, which drops
 * pixels off the canvas. The kind recorded there steers finish: it decides which pixels may be
 * highlighted, which count as the silhouette and which are glow.
 */
#include "canvas.h"

#include "palette.h"

namespace art {

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _color(static_cast<size_t>(width * height)),
      _kind(static_cast<size_t>(width * height), Kind::EMPTY) {}

// Fixed letters are matched first, so a caller's colour for slot 'e' is not used by 'e' itself.
// Upper case has no such exception: 'E' becomes 'E' - 'A' + 'a' = 'e' and gives the shadow of the
// caller's slot 'e', or nothing if that slot is unset.
std::optional<engine::Color8> Canvas::resolve(char c, const SlotColors& colors, Kind* kind) {
    switch (c) {
        case 'e': *kind = Kind::FIXED; return engine::Color8{28, 18, 38, 255};
        case 'x': *kind = Kind::FIXED; return engine::Color8{246, 242, 234, 255};
        case 'r': *kind = Kind::FIXED; return engine::Color8{214, 58, 64, 255};
        case 'y': *kind = Kind::FIXED; return engine::Color8{250, 210, 80, 255};
        case 'z': *kind = Kind::FIXED; return engine::Color8{40, 28, 48, 255};
        case 'i': *kind = Kind::FIXED; return engine::Color8{170, 230, 255, 255};
        case 't': *kind = Kind::FIXED; return engine::Color8{236, 226, 196, 255};
        default: break;
    }
    if (c >= 'a' && c <= 'z') {
        *kind = Kind::BASE;
        return colors.get(c);
    }
    if (c >= 'A' && c <= 'Z') {
        auto base = colors.get(static_cast<char>(c - 'A' + 'a'));
        if (!base) return std::nullopt;
        *kind = Kind::SHADE;
        return Palette::shadow(*base);
    }
    return std::nullopt;
}

void Canvas::set(int x, int y, engine::Color8 c, Kind kind) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _color[static_cast<size_t>(y * _width + x)] = c;
    _kind[static_cast<size_t>(y * _width + x)] = kind;
}

// A letter without a colour leaves the pixel as it was.
void Canvas::set_slot(int x, int y, char c, const SlotColors& colors) {
    Kind k = Kind::EMPTY;
    if (auto color = resolve(c, colors, &k)) set(x, y, *color, k);
}

Canvas::Kind Canvas::kind(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Kind::EMPTY;
    return _kind[static_cast<size_t>(y * _width + x)];
}

engine::Color8 Canvas::color(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    return _color[static_cast<size_t>(y * _width + x)];
}

void Canvas::stamp(const PixelMap& map, int x, int y, const SlotColors& colors, bool flip, bool behind) {
    PixelMap holder;
    if (flip) holder = map.flipped();
    const PixelMap& src = flip ? holder : map;
    // Puts the anchor on (x, y): with anchor column 5 and x = 16 the map starts at column 11. The
    // anchor comes from src, so a flipped map uses its flipped anchor.
    int ox = x - src.anchor_x(), oy = y - src.anchor_y();
    for (int my = 0; my < src.height(); ++my)
        for (int mx = 0; mx < src.width(); ++mx) {
            char c = src.at(mx, my);
            if (c == '.') continue;
            // Tested before the eraser, so a map drawn behind cannot cut holes in the figure. Glow
            // does not count as filled and is painted over.
            if (behind && filled(ox + mx, oy + my)) continue;
            if (c == '_') {  // erases: cut-outs in a figure
                clear(ox + mx, oy + my);
                continue;
            }
            set_slot(ox + mx, oy + my, c, colors);
        }
}

void Canvas::draw(const PixelMap& map, int x, int y, const SlotColors& colors, bool flip) {
    stamp(map, x, y, colors, flip, false);
}

void Canvas::draw_behind(const PixelMap& map, int x, int y, const SlotColors& colors, bool flip) {
    stamp(map, x, y, colors, flip, true);
}

// Reads from copies, because a moved pixel may land on one not yet visited. Rows y0 to y1 must lie
// on the canvas, as the copies are indexed unchecked. Empty pixels are not moved, so they erase
// nothing outside the band.
void Canvas::shift_rows(int y0, int y1, int dx, int dy) {
    std::vector<engine::Color8> color = _color;
    std::vector<Kind> kind = _kind;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < _width; ++x) clear(x, y);
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < _width; ++x) {
            size_t i = static_cast<size_t>(y * _width + x);
            if (kind[i] == Kind::EMPTY) continue;
            set(x + dx, y + dy, color[i], kind[i]);
        }
}

engine::Image Canvas::finish(bool outline, std::optional<engine::Color8> rim) const {
    engine::Image img(_width, _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            Kind k = kind(x, y);
            if (k == Kind::EMPTY || k == Kind::GLOW) continue;
            engine::Color8 c = color(x, y);
            // Row 0 also counts as a top edge, since kind reports EMPTY beyond the canvas.
            if (k == Kind::BASE && !filled(x, y - 1)) c = rim ? Palette::mix(c, *rim, 0.7) : Palette::highlight(c);
            img.set_pixel(x, y, c);
        }
    if (outline) {
        // Neighbours are tried below, left, right, then above, and the first filled one gives the
        // colour. The outline goes to the image and not to the grid, so it stays one pixel thick.
        const int dx[4] = {0, -1, 1, 0}, dy[4] = {1, 0, 0, -1};
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                if (filled(x, y)) continue;
                for (int d = 0; d < 4; ++d) {
                    if (!filled(x + dx[d], y + dy[d])) continue;
                    img.set_pixel(x, y, Palette::outline(color(x + dx[d], y + dy[d])));
                    break;
                }
            }
    }
    // Glow comes last and takes only pixels still transparent, so the outline wins where they
    // meet.
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (kind(x, y) == Kind::GLOW && img.get_pixel(x, y).a == 0) img.set_pixel(x, y, color(x, y));
    return img;
}

}  // namespace art
