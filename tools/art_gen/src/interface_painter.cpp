/*
 * Paints the interface artwork from fixed colours and arithmetic, and adds it to an AssetSet as
 * PNG files, with JSON beside those sheets that need sizes, margins or frame rates. build calls
 * one painter per group of assets; they share nothing but the AssetSet, and none reads what
 * another made. The helpers above them paint boxes, discs and dithered gradients straight into an
 * Image, so within a picture the later call covers the earlier one and the order of calls matters.
 * Scattered details come from random generators with constant seeds, local to the picture or group
 * they decorate.
 */
#include "interface_painter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/random.h"
#include "palette.h"

namespace art {

namespace {

using engine::Color8;
using engine::Image;

// The rim colour shared by boxes, buttons, gem plates and the die, which ties the pieces together
// visually.
const Color8 INK_DARK{26, 20, 34, 255};
// icon_painter.cpp holds the same five values for the gems, so a change here has to be made there
// too or gems and panels drift apart.
const Color8 RARITY_COLORS[5] = {
    {230, 230, 230, 255}, {119, 176, 42, 255}, {30, 144, 255, 255}, {214, 26, 136, 255}, {237, 123, 57, 255}};

// The right and bottom ends are exclusive, and a width or height of zero or less paints nothing.
void rect(Image& img, int x, int y, int w, int h, Color8 c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) img.set_pixel(xx, yy, c);
}

// A framed box: dark rim with cut corners, a lit border, then the fill with a top highlight.
void framed_box(Image& img, int x, int y, int w, int h, Color8 border, Color8 fill, int border_width) {
    // Two overlapping rectangles, one narrower and one shorter, cover everything except the four
    // corner pixels, which gives the cut corners.
    rect(img, x + 1, y, w - 2, h, INK_DARK);
    rect(img, x, y + 1, w, h - 2, INK_DARK);
    // From here each layer sits inside the one before, so the order must run from the outside in.
    // For a 24 by 24 box with border_width 2 the border is 22 pixels wide from x 1, the outline 18
    // from x 3 and the fill 16 from x 4.
    rect(img, x + 1, y + 1, w - 2, h - 2, border);
    rect(img, x + 1, y + h - 2, w - 2, 1, Palette::shadow(border));
    rect(img, x + 1, y + 1, w - 2, 1, Palette::highlight(border));
    int b = border_width;
    rect(img, x + 1 + b, y + 1 + b, w - 2 - 2 * b, h - 2 - 2 * b, Palette::outline(fill));
    rect(img, x + 2 + b, y + 2 + b, w - 4 - 2 * b, h - 4 - 2 * b, fill);
    // One row of a half-strength highlight along the top of the fill; it belongs to the edge, so
    // the margins given to patch have to reach past it.
    rect(img, x + 2 + b, y + 2 + b, w - 4 - 2 * b, 1, Palette::mix(fill, Palette::highlight(fill), 0.5));
}

// Describes a picture with the same margin on all four sides; callers overwrite single keys
// afterwards where a side differs. ordered_json keeps the keys in the order they are set here.
nlohmann::ordered_json patch(const std::string& file, int w, int h, int margin) {
    nlohmann::ordered_json j;
    j["image"] = file;
    j["width"] = w;
    j["height"] = h;
    j["margin_left"] = margin;
    j["margin_top"] = margin;
    j["margin_right"] = margin;
    j["margin_bottom"] = margin;
    return j;
}

// Takes one pixel from the middle of each block instead of averaging, so no blended colours
// appear. With factor 4, output (0, 0) reads source (2, 2). A remainder is dropped: 180 rows at
// factor 8 give 22 rows.
Image downscale(const Image& src, int factor) {
    Image out(src.width() / factor, src.height() / factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.set_pixel(x, y, src.get_pixel(x * factor + factor / 2, y * factor + factor / 2));
    return out;
}

// Ordered dithering between two colours, so gradients stay crisp pixel art.
Color8 dither(Color8 a, Color8 b, double t, int x, int y) {
    // Holds 0 to 15 once each, so adding 0.5 and dividing by 16 gives sixteen evenly spaced
    // thresholds between 0 and 1.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Four steps make five possible colours from a to b; the pattern stands in for the shades
    // between them.
    double steps = 4.0;
    double v = t * steps;
    int band = static_cast<int>(std::floor(v));
    double frac = v - band;
    // Moves a pixel to the next step when its share beats the threshold at its place in the
    // repeating 4 by 4 tile. For t 0.3, v is 1.2 and the share 0.2: entries 0 to 2 pass, so 3 of
    // 16 pixels use 0.5 and the rest 0.25, close to 0.3 on average.
    if (frac > (bayer[y & 3][x & 3] + 0.5) / 16.0) ++band;
    // The cap matters for callers whose t runs past 1, such as the dunes and mountains, where a
    // deep column simply stays at the second colour.
    return Palette::mix(a, b, std::min(1.0, band / steps));
}

// Fills whole rows from y0 up to but not including y1. Dividing by one less than the height makes
// the last row reach the bottom colour, and the max avoids a division by zero for a single row.
void gradient(Image& img, int y0, int y1, Color8 top, Color8 bottom) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width(); ++x)
            img.set_pixel(x, y, dither(top, bottom, static_cast<double>(y - y0) / std::max(1, y1 - y0 - 1), x, y));
}

// Tests pixel centres in a box around the circle, with a pixel to spare because the casts cut off
// fractions. It does not clip to the image, so a disc near an edge passes coordinates outside it
// to set_pixel.
void disc(Image& img, double cx, double cy, double r, Color8 c) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) img.set_pixel(x, y, c);
        }
}

}  // namespace

void InterfacePainter::build(AssetSet& out) const {
    panels(out);
    buttons(out);
    grid(out);
    frames(out);
    animations(out);
    backgrounds(out);
    app_icons(out);
}

// Draws the icon afresh for the given size instead of scaling one picture, so edges and gaps stay
// whole pixels. Every measure is a fraction of size with a minimum, which keeps small icons
// readable.
Image InterfacePainter::app_icon(int size) {
    Image img(size, size);
    // The tile: a dark rim with rounded corners, a gold border, the panels' fill.
    const int radius = std::max(2, size / 8);
    // At size 48 the border is 2 pixels and the corner radius 6; below 48 the border stays at 1.
    const int border = std::max(1, size / 24);
    const Color8 gold{214, 196, 158, 255}, fill{44, 40, 62, 255};
    // Tests a rounded square shrunk by inset. dx and dy are zero except in the corner bands, where
    // they measure the distance to the centre of the corner circle. At size 48 and inset 0 those
    // centres lie at 6 and 41: pixel (0, 0) gives 72 against 36 and is outside, (0, 6) gives 36
    // and is inside.
    const auto inside = [&](int x, int y, int inset) {
        const int lo = inset + radius, hi = size - 1 - inset - radius;
        const int dx = x < lo ? lo - x : (x > hi ? x - hi : 0);
        const int dy = y < lo ? lo - y : (y > hi ? y - hi : 0);
        return x >= inset && y >= inset && x < size - inset && y < size - inset && dx * dx + dy * dy <= radius * radius;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y, 0)) continue;
            // The tests go from the outer edge inwards and each match replaces the colour, so the
            // innermost layer wins and their order must stay.
            Color8 c = INK_DARK;
            if (inside(x, y, 1)) c = y < size / 2 ? Palette::highlight(gold) : gold;
            if (inside(x, y, 1 + border)) c = Palette::outline(fill);
            // The fill darkens evenly from top to bottom, without dithering.
            if (inside(x, y, 2 + border)) c = Palette::mix(fill, Palette::shadow(fill), static_cast<double>(y) / size);
            img.set_pixel(x, y, c);
        }
    // The board: nine stone cells, the side colours at the corners, the centre in the legendary ember.
    const int margin = std::max(3, size * 5 / 32);
    const int gap = std::max(1, size / 32);
    // The division rounds down, so the board may be narrower than the space between the margins.
    // At size 48 the margin is 7, the gap 1 and the cell 32 / 3 = 10.
    const int cell = (size - 2 * margin - 2 * gap) / 3;
    // Centres the real board width instead of reusing margin: at size 48, (48 - 32) / 2 = 8, so
    // the lost pixels are shared between both sides.
    const int start = (size - (3 * cell + 2 * gap)) / 2;
    const Color8 stone{96, 92, 108, 255}, blue{78, 102, 140, 255}, red{140, 84, 78, 255};
    const Color8 board[3][3] = {{blue, stone, red}, {stone, RARITY_COLORS[4], stone}, {red, stone, blue}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Color8 c = board[row][column];
            const int x0 = start + column * (cell + gap), y0 = start + row * (cell + gap);
            rect(img, x0, y0, cell, cell, c);
            // A cell under 3 pixels has no middle left once its edges are lit and shaded, so it
            // stays flat.
            if (cell < 3) continue;
            rect(img, x0, y0, cell, 1, Palette::highlight(c));
            rect(img, x0, y0 + 1, 1, cell - 1, Palette::highlight(c));
            // Starts one pixel in, so the bottom left corner keeps its highlight; the right edge
            // below likewise spares the top right corner.
            rect(img, x0 + 1, y0 + cell - 1, cell - 1, 1, Palette::shadow(c));
            rect(img, x0 + cell - 1, y0 + 1, 1, cell - 2, Palette::shadow(c));
        }
    // A sword across the lit centre cell, where there is room for one: blade, guard and grip.
    if (cell >= 8) {
        const int x0 = start + cell + gap, y0 = start + cell + gap;
        const int pen = std::max(1, cell / 10);
        // Positions along the sword, counted from its tip. For a cell of 10 pixels the pen is 1,
        // the tip at 1, the end at 7 and the guard at 5, which leaves 6 and 7 for the grip.
        const int tip = cell / 8, end = cell - 1 - cell / 8 - pen, guard = end - cell / 4;
        const Color8 steel{250, 246, 232, 255}, grip{92, 56, 40, 255};
        // Maps sword positions to pixels: along runs from the top right of the cell to the bottom
        // left, across runs at right angles to it.
        const auto dot = [&](int along, int across, Color8 c) {
            rect(img, x0 + cell - 1 - pen - along + across, y0 + along + across, pen, pen, c);
        };
        for (int i = tip; i <= end; ++i) dot(i, 0, i > guard ? grip : steel);
        // Painted after the blade so that the guard lies over it. For a cell of 10 this is three
        // dots, from -1 to 1.
        for (int k = -cell / 7; k <= cell / 7; ++k) dot(guard, k, INK_DARK);
    }
    return img;
}

void InterfacePainter::app_icons(AssetSet& out) const {
    // The file name is the size in pixels, so two equal entries in the list would produce the same
    // path.
    for (int size : APP_ICON_SIZES) out.add_png("ui/app_icon/" + std::to_string(size) + ".png", app_icon(size));
}

void InterfacePainter::panels(AssetSet& out) const {
    nlohmann::ordered_json j;
    const int size = 24, margin = 6;
    const Color8 fill{44, 40, 62, 255}, border{214, 196, 158, 255};
    // Stores the picture and its entry in j under one name, so the two cannot get out of step. j
    // is written out at the end of the method, so a panel has to be added before that.
    auto add = [&](const std::string& name, const Image& img, int m) {
        std::string file = name + ".png";
        out.add_png("ui/panels/" + file, img);
        j[name] = patch(file, img.width(), img.height(), m);
    };
    Image panel(size, size);
    framed_box(panel, 0, 0, size, size, border, fill, 2);
    add("panel", panel, margin);
    Image inset(size, size);
    framed_box(inset, 0, 0, size, size, Palette::shadow(border), Palette::shadow(fill), 2);
    add("panel_inset", inset, margin);
    Image tooltip(size, size);
    framed_box(tooltip, 0, 0, size, size, {120, 110, 150, 255}, {28, 24, 40, 240}, 1);
    add("tooltip", tooltip, margin);
    for (int tier = 0; tier < 5; ++tier) {
        Image t(size, size);
        framed_box(t, 0, 0, size, size, RARITY_COLORS[tier], fill, 2);
        // A small gem on the top edge names the tier at a glance.
        rect(t, size / 2 - 2, 0, 4, 3, INK_DARK);
        // Two bright pixels on a dark plate 4 wide and 3 high. Both are painted after the box
        // because they replace part of its top edge.
        rect(t, size / 2 - 1, 1, 2, 1, Palette::highlight(RARITY_COLORS[tier]));
        add("PanelTier" + std::to_string(tier + 1), t, margin);
    }
    Image banner(24, 12);
    framed_box(banner, 0, 0, 24, 12, {200, 60, 60, 255}, {160, 40, 48, 255}, 1);
    // A margin of 4 covers rim, border, outline and highlight row, one pixel each, and leaves 4 of
    // the 12 rows between top and bottom.
    add("banner", banner, 4);
    Image separator(12, 3);
    rect(separator, 0, 1, 12, 1, Palette::shadow(border));
    rect(separator, 1, 0, 10, 1, border);
    out.add_png("ui/panels/separator.png", separator);
    // Goes around add because its margins differ by side: the picture is 3 pixels high, so top and
    // bottom margins of 2 would overlap, and both are set to 0.
    j["separator"] = patch("separator.png", 12, 3, 2);
    j["separator"]["margin_top"] = 0;
    j["separator"]["margin_bottom"] = 0;
    out.add_text("ui/panels/panels.json", j.dump(2) + "\n");
}

void InterfacePainter::buttons(AssetSet& out) const {
    nlohmann::ordered_json j;
    struct State {
        const char* name;
        Color8 face;
        int press;
        bool ring;
    };
    const Color8 base{222, 124, 58, 255};
    // press is how many pixels the face moves down, and ring asks for the focus outline. The name
    // becomes both part of the file name and the key in the JSON.
    const State states[] = {{"normal", base, 0, false},
                            {"hover", Palette::mix(base, {255, 236, 180, 255}, 0.3), 0, false},
                            {"pressed", Palette::shadow(base), 1, false},
                            {"disabled", {120, 116, 128, 255}, 0, false},
                            {"focused", base, 0, true}};
    const int w = 32, h = 16;
    for (const auto& kind : {std::string("button"), std::string("button_square")}) {
        int bw = kind == "button" ? w : h;
        for (const State& s : states) {
            Image img(bw, h);
            // The face sits on a darker lip; pressing drops it onto the lip.
            int top = s.press;
            // These three calls paint the lip: a dark shape with cut corners down to the last row,
            // then the shaded face colour inside it on rows 3 to 14.
            rect(img, 1, 2, bw - 2, h - 2, INK_DARK);
            rect(img, 0, 3, bw, h - 4, INK_DARK);
            rect(img, 1, 3, bw - 2, h - 4, Palette::shadow(s.face));
            // The face with its own rim covers the upper part of the lip. At rest it ends on row
            // 12 and lip rows 13 and 14 show; with press 1 it ends on row 13 and row 14 alone is
            // left.
            rect(img, 1, top + 1, bw - 2, h - 4, INK_DARK);
            rect(img, 0, top + 2, bw, h - 6, INK_DARK);
            rect(img, 1, top + 2, bw - 2, h - 6, s.face);
            rect(img, 2, top + 1, bw - 4, h - 4, s.face);
            rect(img, 2, top + 2, bw - 4, 1, Palette::highlight(s.face));
            if (s.ring) {
                const Color8 ring{255, 250, 220, 255};
                // Painted last so the ring replaces the rim. Two pixels are left out at each end
                // of a side, which keeps the corners open.
                for (int x = 2; x < bw - 2; ++x) img.set_pixel(x, 0, ring), img.set_pixel(x, h - 1, ring);
                for (int y = 2; y < h - 2; ++y) img.set_pixel(0, y, ring), img.set_pixel(bw - 1, y, ring);
            }
            std::string file = kind + "_" + s.name + ".png";
            out.add_png("ui/buttons/" + file, img);
            auto p = patch(file, bw, h, 4);
            p["margin_top"] = 4;
            // One more than the top, because the lower edge of the face and the lip share these
            // rows.
            p["margin_bottom"] = 5;
            // Records how far the face moved, so that a label can be moved down with it.
            p["content_offset_y"] = s.press;
            j[kind][s.name] = p;
        }
    }
    out.add_text("ui/buttons/buttons.json", j.dump(2) + "\n");
}

void InterfacePainter::grid(AssetSet& out) const {
    // Grid cells: 32 by 32 tiles of worn flagstone, tinted by side; the burn overlay and
    // the row marker sit on top of them.
    engine::Random random(1001);
    auto tile = [&](Color8 stone) {
        Image img(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                Color8 c = stone;
                if (x == 0 || y == 0) c = Palette::highlight(stone);
                // Comes after the highlight test, so the top right and bottom left corners, which
                // match both, end up in shadow.
                if (x == 31 || y == 31) c = Palette::shadow(stone);
                img.set_pixel(x, y, c);
            }
        for (int i = 0; i < 14; ++i) {
            int x = static_cast<int>(random.randi_range(2, 29)), y = static_cast<int>(random.randi_range(2, 29));
            img.set_pixel(x, y, Palette::mix(stone, Palette::shadow(stone), 0.6));
        }
        rect(img, 3, 3, 26, 26, Palette::with_alpha(stone, 255));
        // Shadow on the top and left of the inner square, opposite to the lit outer edge, makes
        // the middle look sunken.
        for (int x = 3; x < 29; ++x) img.set_pixel(x, 3, Palette::shadow(stone));
        for (int y = 3; y < 29; ++y) img.set_pixel(3, y, Palette::shadow(stone));
        return img;
    };
    // The three stone colours are the ones app_icon uses for its cells; change them together to
    // keep the icon true to the board.
    out.add_png("ui/grid/cell.png", tile({96, 92, 108, 255}));
    out.add_png("ui/grid/cell_left.png", tile({78, 102, 140, 255}));
    out.add_png("ui/grid/cell_right.png", tile({140, 84, 78, 255}));
    Image hover(32, 32);
    for (int i = 0; i < 32; ++i) {
        Color8 c{255, 246, 200, 220};
        // Dashes of two pixels with gaps of two: i 0 and 1 are painted, 2 and 3 are not. One index
        // serves all four sides.
        if (i % 4 < 2) {
            hover.set_pixel(i, 0, c), hover.set_pixel(i, 31, c), hover.set_pixel(0, i, c), hover.set_pixel(31, i, c);
        }
    }
    out.add_png("ui/grid/cell_highlight.png", hover);
    Image burn(32, 32);
    for (int y = 18; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Two sines of different length add up to a ragged flame edge. The sum stays under 5
            // and the cast cuts off the fraction, so top lies between 18 and 26 and the loop can
            // start at row 18.
            double f = std::sin(x * 0.9) * 2 + std::sin(x * 0.37 + 1) * 3;
            int top = 22 + static_cast<int>(f);
            if (y < top) continue;
            // Counted down from the flame edge: two yellow rows, three orange, then red to the
            // bottom, with alpha falling from 230 to 190.
            Color8 c = y - top < 2   ? Color8{255, 210, 80, 230}
                       : y - top < 5 ? Color8{255, 120, 40, 210}
                                     : Color8{200, 50, 30, 190};
            burn.set_pixel(x, y, c);
        }
    out.add_png("ui/grid/cell_burn.png", burn);
    // A triangle pointing right: row 3 is 8 pixels wide and every row away from it loses two, so
    // rows 0 and 6 have 2 pixels and row 7 has none.
    Image marker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x <= 7 - std::abs(y - 3) * 2 && x < 8; ++x) marker.set_pixel(x, y, {255, 230, 120, 255});
    out.add_png("ui/grid/row_marker.png", marker);
    Image select(32, 8);
    for (int x = 2; x < 30; ++x)
        for (int y = 2; y < 6; ++y) {
            double dx = (x - 15.5) / 14.0, dy = (y - 3.5) / 2.5;
            double d = dx * dx + dy * dy;
            // Keeps the outer part of an ellipse and leaves the middle hollow. In row 2, x 11
            // gives about 0.46 and is painted, x 12 gives about 0.42 and is not.
            if (d <= 1.0 && d > 0.45) select.set_pixel(x, y, {255, 240, 140, 255});
        }
    out.add_png("ui/grid/selection.png", select);
    Image shadow(24, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 24; ++x) {
            double dx = (x - 11.5) / 11.5, dy = (y - 2.5) / 3.0;
            if (dx * dx + dy * dy <= 1.0) shadow.set_pixel(x, y, {0, 0, 0, 90});
        }
    out.add_png("ui/grid/shadow.png", shadow);

    // Carpets of the squad panels: blue for the player's own squad, red for the opponent.
    auto carpet = [](Color8 wool, Color8 trim) {
        Image img(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Two sets of diagonals 8 pixels apart form a diamond weave. x - y goes down to
                // -31 and C++ keeps the sign of a remainder, so without the 64 the negative values
                // would count as below 1 and darken the area under the diagonal. As a multiple of
                // 8 it does not shift the pattern.
                Color8 c = ((x + y) % 8 < 1 || (x - y + 64) % 8 < 1) ? Palette::shadow(wool) : wool;
                if (x < 2 || y < 2 || x > 29 || y > 29) c = trim;
                if (x == 2 || y == 2 || x == 29 || y == 29) c = Palette::shadow(trim);
                img.set_pixel(x, y, c);
            }
        return img;
    };
    out.add_png("ui/carpets/carpet_blue.png", carpet({58, 92, 168, 255}, {230, 196, 90, 255}));
    out.add_png("ui/carpets/carpet_red.png", carpet({168, 52, 56, 255}, {230, 196, 90, 255}));
}

void InterfacePainter::frames(AssetSet& out) const {
    // Portrait frames, 40 by 40 around a 32 by 32 picture, one per rank.
    struct Rank {
        const char* name;
        Color8 metal;
        Color8 gem;
        int gems;
    };
    // The transparent gem colours are placeholders: with a count of 0 the gem loop does not run.
    const Rank ranks[] = {{"bronze", {192, 122, 58, 255}, {0, 0, 0, 0}, 0},
                          {"silver", {200, 208, 220, 255}, {0, 0, 0, 0}, 0},
                          {"gold", {242, 196, 67, 255}, {214, 58, 64, 255}, 1},
                          {"platinum", {168, 232, 224, 255}, {80, 160, 255, 255}, 2},
                          {"diamond", {128, 216, 255, 255}, {240, 250, 255, 255}, 4},
                          {"master", {176, 112, 255, 255}, {255, 220, 90, 255}, 4},
                          {"grandmaster", {255, 90, 74, 255}, {255, 220, 90, 255}, 4},
                          {"knight", {180, 188, 200, 255}, {58, 98, 200, 255}, 4}};
    for (const Rank& r : ranks) {
        Image img(40, 40);
        framed_box(img, 0, 0, 40, 40, r.metal, {0, 0, 0, 0}, 3);
        // Writes transparent pixels over exactly the fill area of framed_box with border 3, from 5
        // to 34, including the highlight row mixed from the fill.
        rect(img, 5, 5, 30, 30, {0, 0, 0, 0});
        // Filled in this order, so one gem sits at the top, two at top and bottom, and four on all
        // sides.
        const int spots[4][2] = {{19, 0}, {19, 37}, {0, 19}, {37, 19}};
        for (int g = 0; g < r.gems; ++g) {
            // The top spot has y 0, so it is moved down by one: its plate starts at row 0 and its
            // gem at row 1.
            rect(img, spots[g][0] - 1, spots[g][1] - 1 + (spots[g][1] == 0 ? 1 : 0), 4, 4, INK_DARK);
            rect(img, spots[g][0], spots[g][1] + (spots[g][1] == 0 ? 1 : 0), 2, 2, r.gem);
        }
        // Wrapped in a string because comparing the const char pointer with a literal would
        // compare addresses. The crest comes after the gems and lies over the top one.
        if (std::string(r.name) == "knight") {
            // A crest on the top edge.
            rect(img, 16, 0, 8, 3, INK_DARK);
            rect(img, 17, 0, 6, 2, {200, 50, 60, 255});
        }
        out.add_png(std::string("sprites/frames/") + r.name + ".png", img);
    }
}

void InterfacePainter::animations(AssetSet& out) const {
    // Loading indicator: eight dots on a ring, one bright dot chasing round, 16 by 16 frames.
    const int frames = 8, size = 16;
    // The frames stand side by side in one row, so frame f starts at x f * 16.
    Image sheet(size * frames, size);
    for (int f = 0; f < frames; ++f)
        for (int d = 0; d < 8; ++d) {
            // Subtracting a quarter turn puts dot 0 at the top; since y grows downwards, rising
            // angles run clockwise.
            double a = d * 3.14159265 / 4.0 - 3.14159265 / 2.0;
            // How many frames ago the bright dot was here; adding 8 keeps the remainder positive.
            // In frame 1, dot 1 has age 0, dot 0 age 1 and dot 7 age (1 - 7 + 8) % 8 = 2. The
            // frame after the last would equal the first, so the loop has no jump.
            int age = (f - d + 8) % 8;
            Color8 c = age == 0   ? Color8{255, 246, 210, 255}
                       : age == 1 ? Color8{232, 196, 120, 255}
                       : age == 2 ? Color8{170, 140, 100, 220}
                                  : Color8{110, 100, 120, 170};
            double r = age == 0 ? 2.0 : 1.5;
            // Ring radius 5.5 plus dot radius 2 is 7.5, under half the cell, so a dot does not
            // spill into the next frame.
            disc(sheet, f * size + 8 + std::cos(a) * 5.5, 8 + std::sin(a) * 5.5, r, c);
        }
    out.add_png("ui/loading/loading.png", sheet);
    nlohmann::ordered_json lj;
    lj["frame_width"] = size;
    lj["frame_height"] = size;
    // The explicit array keeps "animations" a list although it has one entry. Eight frames at 12
    // per second make a turn in two thirds of a second.
    lj["animations"] = nlohmann::ordered_json::array(
        {{{"name", "spin"}, {"row", 0}, {"frames", frames}, {"fps", 12}, {"loop", true}}});
    out.add_text("ui/loading/loading.json", lj.dump(2) + "\n");

    // Confetti: six colours, each a strip of four tumbling frames, 4 by 4 cells.
    const Color8 colors[6] = {{240, 70, 80, 255},  {250, 200, 60, 255},  {80, 200, 110, 255},
                              {70, 150, 240, 255}, {200, 100, 230, 255}, {250, 250, 250, 255}};
    Image confetti(4 * 4, 4 * 6);
    for (int c = 0; c < 6; ++c)
        for (int f = 0; f < 4; ++f) {
            int ox = f * 4, oy = c * 4;
            Color8 dark = Palette::shadow(colors[c]);
            // The piece seems to turn over: lying flat, standing on edge in the darker shade, seen
            // small, then tilted as a diagonal.
            switch (f) {
                case 0: rect(confetti, ox, oy + 1, 4, 2, colors[c]); break;
                case 1:
                    rect(confetti, ox + 1, oy, 2, 4, dark);
                    confetti.set_pixel(ox, oy, {});
                    break;
                case 2: rect(confetti, ox + 1, oy + 1, 2, 2, colors[c]); break;
                default:
                    for (int i = 0; i < 4; ++i) confetti.set_pixel(ox + i, oy + 3 - i, dark);
                    // A second diagonal one pixel to the right thickens the first. It has one
                    // pixel fewer, because a fourth would land at ox + 4, in the next frame.
                    for (int i = 0; i < 3; ++i) confetti.set_pixel(ox + i + 1, oy + 3 - i, dark);
            }
        }
    out.add_png("ui/confetti/confetti.png", confetti);
    nlohmann::ordered_json cj;
    cj["frame_width"] = 4;
    cj["frame_height"] = 4;
    cj["animations"] = nlohmann::ordered_json::array();
    // The row number has to match oy above, where colour c starts at pixel row c * 4.
    for (int c = 0; c < 6; ++c)
        cj["animations"].push_back(
            {{"name", "confetti_" + std::to_string(c)}, {"row", c}, {"frames", 4}, {"fps", 10}, {"loop", true}});
    out.add_text("ui/confetti/confetti.json", cj.dump(2) + "\n");
}

void InterfacePainter::backgrounds(AssetSet& out) const {
    // FLOOR is the row where the wall or sky ends and the ground begins; the ground covers rows
    // 112 to 179.
    const int W = 320, H = 180, FLOOR = 112;
    // The battle picture, and the two pictures the customise menu and the level-up list show.
    std::vector<Image> icons;
    // Writes one scene at 320 by 180, 80 by 45 and 40 by 22. The 80 by 45 copy is also kept in
    // icons for the "random" picture, so scenes must be saved before that block, and their order
    // there is the order of these calls.
    auto save = [&](const std::string& name, const Image& img) {
        out.add_png("scenes/backgrounds/" + name + ".png", img);
        out.add_png("sprites/backgrounds/" + name + ".png", downscale(img, 4));
        out.add_png("sprites/backgrounds/" + name + "_small.png", downscale(img, 8));
        icons.push_back(downscale(img, 4));
    };
    // Dungeon: brick wall with torches, flagstone floor.
    {
        Image img(W, H);
        // Every scene with scattered details has its own generator, so adding or removing draws in
        // one leaves the others as they were.
        engine::Random random(11);
        for (int y = 0; y < FLOOR; ++y)
            for (int x = 0; x < W; ++x) {
                // Bricks are 16 by 8 including mortar, and odd rows are shifted by half a brick.
                int row = y / 8, off = (row % 2) * 8;
                bool mortar = y % 8 == 7 || (x + off) % 16 == 15;
                Color8 c = mortar ? Color8{30, 28, 40, 255}
                                  : dither({70, 68, 92, 255}, {44, 42, 62, 255}, y / static_cast<double>(FLOOR), x, y);
                if (!mortar && y % 8 == 0) c = Palette::mix(c, {110, 108, 130, 255}, 0.5);
                img.set_pixel(x, y, c);
            }
        for (int i = 0; i < 60; ++i) {
            int x = static_cast<int>(random.randi_range(0, W - 1)),
                y = static_cast<int>(random.randi_range(0, FLOOR - 1));
            img.set_pixel(x, y, {36, 34, 50, 255});
        }
        for (int tx : {60, 160, 260}) {
            // Circles of radius 22, 18, 14, 10, 6 and 2 each tint the wall slightly. The centre is
            // tinted six times and the edge once, which makes the glow fall off. It reads the
            // pixels back, so the wall must be there first, and the torch goes on top afterwards.
            for (int r = 22; r > 0; r -= 4)
                for (int y = 40 - r; y < 40 + r; ++y)
                    for (int x = tx - r; x < tx + r; ++x) {
                        double dx = x - tx, dy = y - 40;
                        if (dx * dx + dy * dy < r * r && y < FLOOR)
                            img.set_pixel(x, y, Palette::mix(img.get_pixel(x, y), {255, 170, 80, 255}, 0.06));
                    }
            rect(img, tx - 1, 40, 3, 10, {90, 60, 36, 255});
            rect(img, tx - 2, 38, 5, 2, {60, 56, 70, 255});
            disc(img, tx + 0.5, 35, 3, {255, 140, 40, 255});
            disc(img, tx + 0.5, 36, 1.6, {255, 230, 120, 255});
        }
        gradient(img, FLOOR, H, {92, 86, 104, 255}, {50, 46, 60, 255});
        for (int y = FLOOR; y < H; y += 10)
            for (int x = 0; x < W; ++x) img.set_pixel(x, y, {40, 36, 50, 255});
        // The vertical joints are 24 apart and shift by 12 with each row of slabs: rows 112 to 121
        // start at x 0, rows 122 to 131 at x 12.
        for (int y = FLOOR; y < H; ++y)
            for (int x = ((y - FLOOR) / 10 % 2) * 12; x < W; x += 24) img.set_pixel(x, y, {40, 36, 50, 255});
        rect(img, 0, FLOOR - 2, W, 2, {28, 26, 36, 255});
        save("dungeon", img);
    }
    // Space: starfield, a ringed planet, a metal deck.
    {
        Image img(W, H);
        gradient(img, 0, FLOOR, {8, 6, 24, 255}, {40, 20, 70, 255});
        engine::Random random(22);
        for (int i = 0; i < 160; ++i) {
            int x = static_cast<int>(random.randi_range(0, W - 1)),
                y = static_cast<int>(random.randi_range(0, FLOOR - 1));
            // Red and green share one brightness while blue stays at 255, so dim stars look bluer.
            int b = static_cast<int>(random.randi_range(120, 255));
            img.set_pixel(x, y, {static_cast<uint8_t>(b), static_cast<uint8_t>(b), 255, 255});
        }
        disc(img, 240, 45, 22, {200, 110, 80, 255});
        // A smaller, lighter disc moved up and left leaves a darker crescent at the lower right of
        // the planet.
        disc(img, 236, 41, 18, {226, 140, 100, 255});
        for (int x = 200; x < 282; ++x) {
            // The ring drops one row for about every five columns, from y 37 at the left to 53 at
            // the right, and crosses in front of the planet because it is painted later.
            int y = 45 + (x - 241) / 5;
            img.set_pixel(x, y, {240, 220, 180, 255});
            img.set_pixel(x, y + 1, {180, 150, 120, 255});
        }
        disc(img, 60, 30, 6, {180, 190, 210, 255});
        gradient(img, FLOOR, H, {110, 118, 140, 255}, {50, 54, 72, 255});
        for (int x = 0; x < W; x += 20)
            for (int y = FLOOR; y < H; ++y) img.set_pixel(x, y, {40, 44, 60, 255});
        rect(img, 0, FLOOR, W, 2, {160, 220, 255, 255});
        save("space", img);
    }
    // Deep sea: light shafts, bubbles, dark sand.
    {
        Image img(W, H);
        gradient(img, 0, FLOOR, {20, 70, 120, 255}, {8, 24, 60, 255});
        for (int s = 0; s < 5; ++s)
            for (int y = 0; y < FLOOR; ++y)
                for (int x = 30 + s * 64 + y / 3; x < 42 + s * 64 + y / 2; ++x)
                    img.set_pixel(x, y, Palette::mix(img.get_pixel(x, y), {120, 200, 255, 255}, 0.12));
        engine::Random random(33);
        for (int i = 0; i < 40; ++i) {
            double x = static_cast<double>(random.randi_range(0, W - 1)),
                   y = static_cast<double>(random.randi_range(0, FLOOR - 1));
            disc(img, x, y, 1.5, {150, 210, 240, 255});
            // The disc at a whole coordinate covers 2 by 2 pixels; darkening the lower right one
            // gives the bubble some depth.
            img.set_pixel(static_cast<int>(x), static_cast<int>(y), {20, 60, 110, 255});
        }
        gradient(img, FLOOR, H, {70, 80, 90, 255}, {30, 36, 50, 255});
        for (int i = 0; i < 10; ++i) {
            double x = static_cast<double>(random.randi_range(0, W - 1));
            // Painted after the ground so the rocks straddle the horizon: centred two rows below
            // it, they rise 2 to 7 rows above it for radii 4 to 9.
            disc(img, x, FLOOR + 2, static_cast<double>(random.randi_range(4, 9)), {40, 44, 56, 255});
        }
        save("deep_sea", img);
    }
    // Coral reef: bright water, corals and fans, pale sand.
    {
        Image img(W, H);
        gradient(img, 0, FLOOR, {80, 200, 220, 255}, {30, 120, 170, 255});
        engine::Random random(44);
        const Color8 corals[4] = {{250, 110, 130, 255}, {250, 170, 70, 255}, {190, 100, 220, 255}, {90, 210, 150, 255}};
        for (int i = 0; i < 18; ++i) {
            int x = static_cast<int>(random.randi_range(0, W - 1));
            int h = static_cast<int>(random.randi_range(14, 40));
            Color8 c = corals[random.randi_range(0, 3)];
            for (int b = 0; b < 4; ++b) {
                int bx = x + (b - 2) * 4;
                // Every branch is 5 pixels shorter than the one to its left, with a sideways step
                // on rows divisible by 7. For h 14 the branches are 14, 9 and 4 high, and the
                // fourth has no stem at all, just its tip.
                for (int y = FLOOR; y > FLOOR - h + b * 5; --y) rect(img, bx + (y % 7 == 0 ? 1 : 0), y, 2, 1, c);
                disc(img, bx + 1, FLOOR - h + b * 5, 2.5, Palette::highlight(c));
            }
        }
        for (int i = 0; i < 30; ++i) {
            double x = static_cast<double>(random.randi_range(0, W - 1)),
                   y = static_cast<double>(random.randi_range(0, FLOOR - 40));
            disc(img, x, y, 1.2, {220, 250, 255, 255});
        }
        // Comes after the corals because their stems start on row FLOOR and low tips can reach
        // below it; the sand covers those parts.
        gradient(img, FLOOR, H, {240, 220, 170, 255}, {200, 170, 120, 255});
        save("coral_reef", img);
    }
    // Desert: hot sky, a big sun, dunes.
    {
        Image img(W, H);
        gradient(img, 0, FLOOR, {250, 180, 100, 255}, {250, 230, 170, 255});
        disc(img, 250, 40, 18, {255, 244, 200, 255});
        for (int x = 0; x < W; ++x) {
            // The crest swings at most 14 rows around row 94, so it stays above the ground and
            // each column gets some dune.
            int far = FLOOR - 18 + static_cast<int>(std::sin(x * 0.03) * 8 + std::sin(x * 0.011 + 2) * 6);
            for (int y = far; y < FLOOR; ++y)
                img.set_pixel(x, y, dither({230, 170, 100, 255}, {210, 140, 80, 255}, (y - far) / 26.0, x, y));
        }
        for (int cx : {40, 190}) {
            rect(img, cx, FLOOR - 30, 5, 30, {70, 120, 60, 255});
            rect(img, cx - 6, FLOOR - 20, 6, 3, {70, 120, 60, 255});
            rect(img, cx - 6, FLOOR - 28, 3, 8, {70, 120, 60, 255});
            rect(img, cx + 5, FLOOR - 16, 6, 3, {70, 120, 60, 255});
            rect(img, cx + 8, FLOOR - 24, 3, 8, {70, 120, 60, 255});
        }
        gradient(img, FLOOR, H, {236, 196, 130, 255}, {200, 150, 90, 255});
        // A ripple line every 9 rows, made of 6 pixel dashes with four dashes' width between them.
        // Adding y shifts the dashes from line to line: on row 116 the first starts at x 24, on
        // row 125 at x 0. The sine bends the line by a pixel.
        for (int y = FLOOR + 4; y < H; y += 9)
            for (int x = 0; x < W; ++x)
                if ((x / 6 + y) % 5 == 0)
                    img.set_pixel(x, y + static_cast<int>(std::sin(x * 0.1) * 2), {214, 166, 100, 255});
        save("desert", img);
    }
    // Snowy: pale sky, mountains, pines, snowfall.
    {
        Image img(W, H);
        gradient(img, 0, FLOOR, {150, 190, 230, 255}, {220, 236, 250, 255});
        // The ridge is a triangle wave between rows 40 and 70 that repeats about every 133
        // columns: x 0 gives 70 and x 66 gives 40.
        for (int x = 0; x < W; ++x) {
            int peak = 40 + static_cast<int>(std::abs(std::sin(x * 0.018)) * -1 * 0) +
                       static_cast<int>(30 * std::abs(std::fmod(x * 0.9, 120.0) - 60) / 60.0);
            for (int y = peak; y < FLOOR; ++y) {
                // The first eight rows below the ridge line are snow, so the cap follows the
                // slope.
                Color8 c = y < peak + 8 ? Color8{250, 252, 255, 255}
                                        : dither({150, 170, 200, 255}, {120, 140, 180, 255}, (y - peak) / 60.0, x, y);
                img.set_pixel(x, y, c);
            }
        }
        for (int tx = 10; tx < W; tx += 37) {
            // Row y reaches y / 2 pixels to each side, so the tree widens from 1 to 25 pixels;
            // every sixth row is a line of snow. It ends at row FLOOR - 5, where the trunk takes
            // over.
            for (int y = 0; y < 26; ++y)
                for (int x = -y / 2; x <= y / 2; ++x)
                    img.set_pixel(tx + x, FLOOR - 30 + y,
                                  (y % 6 == 0) ? Color8{240, 250, 255, 255} : Color8{40, 90, 70, 255});
            rect(img, tx - 1, FLOOR - 4, 3, 4, {90, 60, 40, 255});
        }
        gradient(img, FLOOR, H, {250, 252, 255, 255}, {200, 216, 236, 255});
        engine::Random random(66);
        // The flakes come last and use the full height, so they fall in front of mountains, trees
        // and ground alike.
        for (int i = 0; i < 90; ++i) {
            int x = static_cast<int>(random.randi_range(0, W - 1)), y = static_cast<int>(random.randi_range(0, H - 1));
            img.set_pixel(x, y, {255, 255, 255, 255});
        }
        save("snowy", img);
    }
    // "Random": a strip of every arena with a die on top.
    {
        Image icon(W / 4, H / 4);
        // Six saved scenes give 80 / 6 = 13 columns each. The division needs at least one entry in
        // icons.
        int strip = icon.width() / static_cast<int>(icons.size());
        // A strip copies the same columns it fills, so it shows its own part of the scene, not the
        // left edge. It is one column wider than its share, and the next strip paints over that
        // extra column.
        for (size_t i = 0; i < icons.size(); ++i)
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < strip + 1; ++x)
                    icon.set_pixel(static_cast<int>(i) * strip + x, y,
                                   icons[i].get_pixel(static_cast<int>(i) * strip + x, y));
        int cx = icon.width() / 2, cy = icon.height() / 2;
        rect(icon, cx - 9, cy - 9, 18, 18, INK_DARK);
        rect(icon, cx - 8, cy - 8, 16, 16, {246, 242, 234, 255});
        // The offsets are the five pips, the middle and four corners; subtracting 1 centres the 2
        // by 2 squares on them.
        for (auto [dx, dy] : {std::pair{-4, -4}, std::pair{0, 0}, std::pair{4, 4}, std::pair{4, -4}, std::pair{-4, 4}})
            rect(icon, cx + dx - 1, cy + dy - 1, 2, 2, INK_DARK);
        out.add_png("sprites/backgrounds/random.png", icon);
        // Halving 80 by 45 gives 40 by 22, the same size as the small pictures of the other
        // scenes.
        out.add_png("sprites/backgrounds/random_small.png", downscale(icon, 2));
    }
}

}  // namespace art
