/*
 * Paints small icons and hands each to the AssetSet as a PNG under its output path. build works in
 * two stages: it renders the icons named in a text list from library parts, then paints the gems,
 * badges and button glyphs from code. Problems are collected as text in errors instead of ending
 * the run, so one bad list line does not cost the other icons. Painting is layered: later shapes
 * cover earlier ones, so the order of calls decides what shows.
 */
#include "icon_painter.h"

#include <fstream>
#include <sstream>

#include "canvas.h"

namespace art {

namespace {

// Rarity colours of the interface, common to legendary.
const engine::Color8 RARITY_COLORS[5] = {
    {230, 230, 230, 255}, {119, 176, 42, 255}, {30, 144, 255, 255}, {214, 26, 136, 255}, {237, 123, 57, 255}};

// The light ink goes on the dark or coloured controller buttons, the dark one on pale keys,
// shoulder buttons and level badges.
const engine::Color8 INK{250, 248, 240, 255};
const engine::Color8 DARK_INK{36, 28, 44, 255};

// The canvas is two pixels larger each way, which leaves a one pixel margin on every side of the
// map. With width 10 and anchor_x 3 the map is drawn at x 4, or mirrored at 1 + 10 - 1 - 3 = 7.
engine::Image outlined(const PixelMap& map, const SlotColors& colors, bool flip) {
    Canvas c(map.width() + 2, map.height() + 2);
    // The anchor of a mirrored map is mirrored too.
    c.draw(map, 1 + (flip ? map.width() - 1 - map.anchor_x() : map.anchor_x()), 1 + map.anchor_y(), colors, flip);
    return c.finish();
}

// Leaves the four corner pixels untouched, so when boxes are stacked the colour below shows
// through at the corners and keeps them round.
void fill_round_rect(engine::Image& img, int x, int y, int w, int h, engine::Color8 c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            bool corner = (xx == x || xx == x + w - 1) && (yy == y || yy == y + h - 1);
            if (!corner) img.set_pixel(xx, yy, c);
        }
}

// Measures from pixel centres, hence the 0.5. For centre 6, 6 and radius 6, pixel (0, 5) gives
// 30.25 + 0.25 and is inside 36, while (0, 0) gives 60.5 and stays empty.
void fill_disc(engine::Image& img, double cx, double cy, double r, engine::Color8 c) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) img.set_pixel(x, y, c);
        }
}

}  // namespace

void IconPainter::build(AssetSet& out, std::vector<std::string>& errors) const {
    // The listed icons.
    std::ifstream in(_icon_list);
    // A stream that failed to open yields no lines, so the loop below is skipped and the icons
    // painted from code are still made.
    if (!in) errors.push_back("cannot open " + _icon_list);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string path, part_name, word;
        // Blank lines and # comments are skipped after the counter has moved, so the numbers in
        // error messages match the lines of the list.
        if (!(words >> path) || path[0] == '#') continue;
        words >> part_name;
        const PixelMap* map = _parts.find(part_name);
        if (!map) {
            errors.push_back("icons.txt:" + std::to_string(number) + ": unknown picture \"" + part_name + "\"");
            continue;
        }
        SlotColors colors;
        bool flip = false;
        while (words >> word) {
            if (word == "flip") {
                flip = true;
                continue;
            }
            // A colour word needs a slot name of exactly one character, as in "a=" followed by a
            // colour. Any other position of the equals sign, or none, takes the nullopt branch and
            // is reported.
            auto eq = word.find('=');
            auto color = eq == 1 ? _palette.resolve(word.substr(2)) : std::nullopt;
            if (!color) {
                errors.push_back("icons.txt:" + std::to_string(number) + ": bad colour \"" + word + "\"");
                continue;
            }
            colors.set(word[0], *color);
        }
        // Reached even after bad colour words: the icon is still drawn with the slots that did
        // resolve.
        out.add_png(path, outlined(*map, colors, flip));
    }

    // Rarity gems, one per tier.
    if (const PixelMap* gem = _parts.find("sym_gem")) {
        // Tiers count from 0 in the table but from 1 in the file names, rarity_1 to rarity_5.
        for (int tier = 0; tier < 5; ++tier) {
            SlotColors colors;
            colors.set('a', RARITY_COLORS[tier]);
            out.add_png("sprites/icons/rarity_" + std::to_string(tier + 1) + ".png", outlined(*gem, colors, false));
        }
    } else {
        errors.push_back("icons: the gem picture sym_gem is missing");
    }

    // Level badges by experience 0 to 5: a shield with the level number (not a disc, which
    // would read as a coin) over a bar of the points towards the next level: two to reach
    // level 2, three to reach level 3, full at level 3. The same badges mark the "level N"
    // link targets.
    const engine::Color8 badge[3] = {{112, 150, 196, 255}, {188, 198, 214, 255}, {240, 196, 64, 255}};
    const engine::Color8 point{176, 112, 255, 255}, empty_point{60, 48, 76, 255};
    const int levels[6] = {1, 1, 2, 2, 2, 3};
    const int points[6] = {0, 1, 0, 1, 2, 0};
    for (int exp = 0; exp <= 5; ++exp) {
        engine::Image img(12, 16);
        const int level = levels[exp];
        const engine::Color8 fill = badge[level - 1];
        // Rows 0 to 7 are 12 pixels wide, then the shield loses one pixel on each side per row,
        // down to 4 pixels at row 11.
        auto half_width = [](int y) { return y < 7 ? 6 : 13 - y; };  // pointed at the bottom
        for (int y = 0; y < 12; ++y)
            for (int x = 6 - half_width(y); x < 6 + half_width(y); ++x) img.set_pixel(x, y, Palette::outline(fill));
        // Starts one row lower, ends one row earlier and stays one pixel in from each side, so the
        // outline colour remains as a rim.
        for (int y = 1; y < 11; ++y)
            for (int x = 7 - half_width(y); x < 5 + half_width(y); ++x)
                img.set_pixel(x, y, y < 3 ? Palette::highlight(fill) : fill);
        _font.draw(img, 4, 3, std::to_string(level), DARK_INK);
        const int needed = level == 1 ? 2 : level == 2 ? 3 : 1;
        const int filled = level == 3 ? 1 : points[exp];
        fill_round_rect(img, 0, 12, 12, 4, DARK_INK);
        const int inner = 10, gap = 1;
        // The bar has 10 inner pixels: two segments are 4 wide, three are 2 wide, and the single
        // one of level 3 fills it.
        const int width = (inner - gap * (needed - 1)) / needed;
        for (int i = 0; i < needed; ++i) {
            // Pixels lost to the integer division are added before the last segment, so the bar
            // ends flush on the right. With two segments 10 - 8 - 1 = 1 is left over, and they
            // start at x 1 and 7.
            const int x = 1 + i * (width + gap) + (i == needed - 1 ? inner - needed * width - (needed - 1) * gap : 0);
            const engine::Color8 c = i < filled ? (level == 3 ? badge[2] : point) : empty_point;
            for (int yy = 13; yy < 15; ++yy)
                for (int xx = x; xx < x + width; ++xx) img.set_pixel(xx, yy, c);
        }
        out.add_png("sprites/icons/levels/exp_" + std::to_string(exp) + ".png", img);
        // Experience 0, 2 and 5 are the first values at levels 1, 2 and 3, which gives one link
        // picture per level.
        if (exp == 0 || exp == 2 || exp == 5)
            out.add_png("sprites/icons/links/level_" + std::to_string(level) + ".png", img);
    }

    // Keyboard glyphs: a key cap with its label.
    for (const std::string key : {"E", "Q", "R", "T", "W", "TAB", "1", "2", "3", "4", "5", "Z"}) {
        // Short labels share a 12 pixel key; a longer one widens it.
        int w = std::max(12, _font.measure(key) + 7);
        engine::Image img(w, 12);
        fill_round_rect(img, 0, 0, w, 12, {40, 34, 52, 255});
        fill_round_rect(img, 1, 1, w - 2, 10, {120, 116, 136, 255});
        // Two rows shorter than the grey box beneath, whose rows 9 and 10 stay visible as the
        // front edge of the key.
        fill_round_rect(img, 1, 1, w - 2, 8, {226, 222, 232, 255});
        _font.draw(img, (w - _font.measure(key)) / 2, 2, key, DARK_INK);
        std::string name = key;
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.add_png("sprites/icons/glyphs/keyboard/" + name + ".png", img);
    }

    // Controller glyphs: face buttons in their usual colours, shoulders, triggers, sticks,
    // the d-pad and the two middle buttons.
    struct Face {
        const char* name;
        const char* label;
        engine::Color8 color;
    };
    for (const Face f : {Face{"a", "A", {70, 190, 90, 255}}, Face{"b", "B", {220, 70, 70, 255}},
                         Face{"x", "X", {70, 130, 230, 255}}, Face{"y", "Y", {230, 190, 60, 255}}}) {
        engine::Image img(12, 12);
        fill_disc(img, 6, 6, 6, {36, 28, 44, 255});
        fill_disc(img, 6, 6, 5, f.color);
        _font.draw(img, 5, 4, f.label, INK);
        out.add_png(std::string("sprites/icons/glyphs/controller/") + f.name + ".png", img);
    }
    for (const std::string name : {"lb", "rb", "lt", "rt"}) {
        engine::Image img(16, 12);
        bool trigger = name[1] == 't';
        // Triggers use the full height and shoulders start at row 3, but both end on row 11 and so
        // share a baseline.
        fill_round_rect(img, 0, trigger ? 0 : 3, 16, trigger ? 12 : 9, {36, 28, 44, 255});
        fill_round_rect(img, 1, trigger ? 1 : 4, 14, trigger ? 10 : 7, {180, 180, 196, 255});
        std::string label = name;
        for (auto& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        _font.draw(img, 5, trigger ? 4 : 5, label, DARK_INK);
        out.add_png("sprites/icons/glyphs/controller/" + name + ".png", img);
    }
    for (const std::string name : {"left_stick", "right_stick"}) {
        engine::Image img(12, 12);
        fill_disc(img, 6, 6, 6, {36, 28, 44, 255});
        fill_disc(img, 6, 6, 5, {90, 90, 104, 255});
        fill_disc(img, 6, 6, 3.5, {160, 160, 176, 255});
        _font.draw(img, 5, 4, name[0] == 'l' ? "L" : "R", INK);
        out.add_png("sprites/icons/glyphs/controller/" + name + ".png", img);
    }
    for (const std::string dir : {"up", "down", "left", "right"}) {
        engine::Image img(12, 12);
        const engine::Color8 dark{36, 28, 44, 255}, pad{150, 150, 166, 255}, lit{250, 248, 240, 255};
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                bool arm = (x >= 4 && x <= 7) || (y >= 4 && y <= 7);
                bool inner = (x >= 5 && x <= 6 && y >= 1 && y <= 10) || (y >= 5 && y <= 6 && x >= 1 && x <= 10);
                if (!arm) continue;
                // The 4 by 4 centre belongs to no direction. For "up" the lit pixels are x 5 to 6,
                // y 1 to 3, since the rim stays dark.
                bool pressed = (dir == "up" && y < 4) || (dir == "down" && y > 7) || (dir == "left" && x < 4) ||
                               (dir == "right" && x > 7);
                img.set_pixel(x, y, inner ? (pressed ? lit : pad) : dark);
            }
        out.add_png("sprites/icons/glyphs/controller/dpad_" + dir + ".png", img);
    }
    // The marks share a 3 by 3 box at (4, 2): a plus for start, a diagonal cross for back.
    for (const std::string name : {"start", "back"}) {
        engine::Image img(12, 8);
        fill_round_rect(img, 0, 0, 12, 8, {36, 28, 44, 255});
        fill_round_rect(img, 1, 1, 10, 6, {150, 150, 166, 255});
        if (name == "start")
            for (int i = 0; i < 3; ++i) img.set_pixel(4 + i, 3 + (i == 1 ? 0 : 0), INK), img.set_pixel(5, 2 + i, INK);
        else
            for (int i = 0; i < 3; ++i) img.set_pixel(4 + i, 2 + i, INK), img.set_pixel(6 - i, 2 + i, INK);
        out.add_png("sprites/icons/glyphs/controller/" + name + ".png", img);
    }
}

}  // namespace art
