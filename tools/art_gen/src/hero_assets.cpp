/*
 * Turns painted hero frames into the pictures the game and its makers look at: sprite sheets with
 * JSON descriptions, small head crops, an overview sheet of all heroes and round avatars. Every
 * hero picture starts at the painter's paint call, which also receives the shared error list.
 * Results meant for the game go into an AssetSet, while sheet, head_crop and contact_sheet hand an
 * image back to the caller.
 */
#include "hero_assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

namespace art {

// The cast to unsigned char matters, since tolower is undefined for negative values and plain char
// may be signed.
std::string HeroAssets::folder_name(const std::string& type_name) {
    std::string s = type_name;
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One row for each animation, as wide as the longest one; shorter animations leave the cells at
// the end of their row blank.
engine::Image HeroAssets::sheet(const HeroDescriptor& hero, int level, std::vector<std::string>& errors) const {
    const auto& anims = HeroPainter::animations();
    int columns = 0;
    for (const auto& a : anims) columns = std::max(columns, a.frames);
    engine::Image img(columns * HeroPainter::CELL, static_cast<int>(anims.size()) * HeroPainter::CELL);
    for (size_t row = 0; row < anims.size(); ++row)
        for (int f = 0; f < anims[row].frames; ++f)
            img.blit(_painter.paint(hero, level, anims[row].name, f, errors), f * HeroPainter::CELL,
                     static_cast<int>(row) * HeroPainter::CELL);
    return img;
}

// Writes level_1 to level_3, a PNG and a JSON each, into the hero's folder. Two type names that
// differ only in case would share a folder, and the later one would replace the earlier.
void HeroAssets::build(const std::vector<HeroDescriptor>& heroes, AssetSet& out,
                       std::vector<std::string>& errors) const {
    const auto& anims = HeroPainter::animations();
    // Has to come out the same as the column count in sheet, because the frame indices below are
    // counted with it.
    int columns = 0;
    for (const auto& a : anims) columns = std::max(columns, a.frames);
    for (const auto& hero : heroes) {
        const std::string dir = "sprites/characters/" + folder_name(hero.type_name) + "/";
        for (int level = 1; level <= 3; ++level) {
            const std::string base = dir + "level_" + std::to_string(level);
            out.add_png(base + ".png", sheet(hero, level, errors));
            // The sheet's description, in the form the sprite sheet loader reads: frames
            // are cell indices, row by row; each animation has a row of its own.
            nlohmann::ordered_json j;
            j["type"] = hero.type_name;
            j["level"] = level;
            j["scale"] = 6;
            j["frame_width"] = HeroPainter::CELL;
            j["frame_height"] = HeroPainter::CELL;
            j["animations"] = nlohmann::ordered_json::array();
            for (size_t row = 0; row < anims.size(); ++row) {
                nlohmann::ordered_json anim;
                anim["name"] = anims[row].name;
                anim["frames"] = nlohmann::ordered_json::array();
                // Blank cells are counted too: with 6 columns, frame 1 of row 2 is cell 2 * 6 + 1
                // = 13.
                for (int f = 0; f < anims[row].frames; ++f)
                    anim["frames"].push_back(static_cast<int>(row) * columns + f);
                anim["fps"] = anims[row].fps;
                anim["loop"] = anims[row].loop;
                j["animations"].push_back(anim);
            }
            out.add_text(base + ".json", j.dump(2) + "\n");
        }
    }
}

// Cuts a 10 by 10 piece around the top of the figure and sets it in a 12 by 12 image, which leaves
// a clear border of one pixel. A frame with nothing drawn gives an empty icon.
engine::Image HeroAssets::head_crop(const engine::Image& frame) {
    engine::RectI used = frame.get_used_rect();
    engine::Image out(12, 12);
    if (used.empty()) return out;
    // Starts one row above the figure, but never lower than row 22, however low the figure stands.
    int top = std::min(used.y - 1, 22);
    // Centres on the topmost row rather than on the whole figure, so an arm or weapon held out to
    // one side does not push the head out of the crop. Pixels that are mostly transparent are
    // ignored.
    int first = -1, last = 0;
    for (int x = used.x; x < used.x + used.w; ++x)
        if (frame.get_pixel(x, used.y).a > 127) {
            if (first < 0) first = x;
            last = x;
        }
    // Halves round up here: first 14 and last 19 give 14 + lround(2.5) = 17, and the crop covers
    // columns 12 to 21.
    int centre = first + static_cast<int>(std::lround((last - first) * 0.5));
    out.blit(frame.get_region({centre - 5, top, 10, 10}), 1, 1);
    return out;
}

namespace {
// Integer division repeats each source pixel s times both ways, so edges stay hard with no
// blending. The factor s must be at least 1.
engine::Image scaled(const engine::Image& src, int s) {
    engine::Image out(src.width() * s, src.height() * s);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set_pixel(x, y, src.get_pixel(x / s, y / s));
    return out;
}
}  // namespace

engine::Image HeroAssets::contact_sheet(const std::vector<HeroDescriptor>& heroes, int scale, int columns,
                                        std::vector<std::string>& errors) const {
    const int cell = HeroPainter::CELL;
    // Room for four cells side by side plus a strip for the 12-pixel head icons; the extra height
    // holds the name above the figures.
    const int block_w = 4 * cell + 14 + 4, block_h = cell + 11;
    // The outer max keeps columns at 1 even without heroes, as it is a divisor below.
    columns = std::max(1, std::min(columns, static_cast<int>(heroes.size())));
    // Rounds up, so a part-filled last row gets its space: 10 heroes in 4 columns need (10 + 3) /
    // 4 = 3 rows.
    const int rows = (static_cast<int>(heroes.size()) + columns - 1) / columns;
    engine::Image sheet(columns * block_w, rows * block_h, {52, 58, 74, 255});
    for (size_t i = 0; i < heroes.size(); ++i) {
        int bx = static_cast<int>(i % columns) * block_w, by = static_cast<int>(i / columns) * block_h;
        // Row plus column decides the shade, so blocks that share a side differ, as on a
        // chessboard.
        engine::Color8 back =
            (i / columns + i % columns) % 2 == 0 ? engine::Color8{78, 88, 108, 255} : engine::Color8{96, 104, 84, 255};
        engine::Image tile(block_w - 2, block_h - 2, back);
        sheet.blit(tile, bx + 1, by + 1);
        _font.draw(sheet, bx + 3, by + 2, heroes[i].type_name, {240, 240, 240, 255});
        for (int level = 1; level <= 3; ++level) {
            engine::Image idle = _painter.paint(heroes[i], level, "idle", 0, errors);
            sheet.blend(idle, bx + 1 + (level - 1) * cell, by + 8);
            // Icons are 12 high but only 11 apart: the first covers rows by + 7 to by + 18 and the
            // second starts at by + 18. The shared row is the clear border of both, so no drawn
            // pixel is lost.
            sheet.blend(head_crop(idle), bx + 4 * cell + 2, by + 8 + (level - 1) * 11 - 1);
        }
        // The fourth cell shows the first running frame, at level 1 only.
        sheet.blend(_painter.paint(heroes[i], 1, "run", 0, errors), bx + 1 + 3 * cell, by + 8);
    }
    return scaled(sheet, scale);
}

}  // namespace art

namespace art {

// Makes two avatars from shapes drawn here and five from heroes, all through disc_with. A hero
// that is not in the list adds an error and the others are still made.
void HeroAssets::build_avatars(const std::vector<HeroDescriptor>& heroes, AssetSet& out,
                               std::vector<std::string>& errors) const {
    const int size = 64;
    auto disc_with = [&](engine::Color8 back, const engine::Image& picture, int scale) {
        engine::Image img(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Measures from pixel centres, so columns 0 and 63 lie equally far out at -31.5
                // and 31.5 and the disc is symmetric. Squared distances above 29 * 29 form the
                // darker ring, three pixels wide.
                double dx = x + 0.5 - 32, dy = y + 0.5 - 32, d = dx * dx + dy * dy;
                if (d <= 32 * 32) img.set_pixel(x, y, d > 29 * 29 ? Palette::outline(back) : back);
            }
        // Both the 12-pixel pictures at scale 4 and the 16-pixel busts at scale 3 come to 48
        // pixels, so each starts at (64 - 48) / 2 = 8.
        int ox = (size - picture.width() * scale) / 2, oy = (size - picture.height() * scale) / 2;
        for (int y = 0; y < picture.height() * scale; ++y)
            for (int x = 0; x < picture.width() * scale; ++x) {
                engine::Color8 c = picture.get_pixel(x / scale, y / scale);
                if (c.a > 0) img.set_pixel(ox + x, oy + y, c);
            }
        return img;
    };
    // The game's own 64-pixel picture: a three by three board, blue and red, on gold.
    engine::Image board(12, 12);
    // Squares are 3 pixels wide at a step of 4, so columns and rows 4 and 8 stay clear and the
    // gold shows through as grid lines. Corners and centre have an even sum and turn blue.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x)
                    board.set_pixel(
                        1 + col * 4 + x, 1 + r * 4 + y,
                        (r + col) % 2 == 0 ? engine::Color8{86, 152, 204, 255} : engine::Color8{218, 78, 56, 255});
    out.add_png("sprites/avatars/default.png", disc_with({242, 196, 67, 255}, board, 4));
    // The stand-in of the platform's account picture: a head and shoulders in grey.
    engine::Image figure(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // The head is a circle around (6, 4). The shoulders are a circle of radius 5 around
            // (6, 13), cut off above row 8; they widen from 4 pixels in row 8 to 10 in row 11.
            const double hx = x + 0.5 - 6, hy = y + 0.5 - 4, body = (x + 0.5 - 6) * (x + 0.5 - 6) / 25.0;
            if (hx * hx + hy * hy <= 7.5 || (y >= 8 && body + (y + 0.5 - 13) * (y + 0.5 - 13) / 25.0 <= 1))
                figure.set_pixel(x, y, {214, 218, 228, 255});
        }
    out.add_png("sprites/avatars/platform.png", disc_with({96, 104, 124, 255}, figure, 4));
    struct Pick {
        const char* file;
        const char* type;
        engine::Color8 back;
    };
    for (const Pick p :
         {Pick{"doc", "DOC", {90, 150, 110, 255}}, Pick{"lizard", "LIZARD_SCOUT", {200, 160, 90, 255}},
          Pick{"wizard", "WIZARD", {96, 110, 200, 255}}, Pick{"pirate", "PIRATE_CAPTAIN", {70, 150, 170, 255}},
          Pick{"cat_witch", "CAT_WITCH", {150, 90, 170, 255}}}) {
        // The type must match exactly, including case.
        auto it =
            std::find_if(heroes.begin(), heroes.end(), [&](const HeroDescriptor& h) { return h.type_name == p.type; });
        if (it == heroes.end()) {
            errors.push_back(std::string("avatar needs the hero ") + p.type);
            continue;
        }
        // A bust: a wider crop than the head icon, so hat and face both show.
        engine::Image frame = _painter.paint(*it, 1, "idle", 0, errors);
        engine::RectI used = frame.get_used_rect();
        // Centres on the whole drawn width, unlike head_crop: with used.x = 10 and used.w = 13 the
        // crop starts at 10 + 6 - 8 = 8. It begins one row above the figure to leave a little air.
        engine::Image bust = frame.get_region({used.x + used.w / 2 - 8, used.y - 1, 16, 16});
        out.add_png(std::string("sprites/avatars/") + p.file + ".png", disc_with(p.back, bust, 3));
    }
}

}  // namespace art
