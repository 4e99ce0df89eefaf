#include "hero_assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

namespace art {

std::string HeroAssets::folder_name(const std::string& type_name) {
    std::string s = type_name;
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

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

void HeroAssets::build(const std::vector<HeroDescriptor>& heroes, AssetSet& out, std::vector<std::string>& errors) const {
    for (const auto& hero : heroes) {
        const std::string dir = "sprites/characters/" + folder_name(hero.type_name) + "/";
        nlohmann::ordered_json j;
        j["type"] = hero.type_name;
        j["frame_width"] = HeroPainter::CELL;
        j["frame_height"] = HeroPainter::CELL;
        j["scale"] = 6;
        j["levels"] = nlohmann::ordered_json::array();
        for (int level = 1; level <= 3; ++level) {
            std::string file = "level_" + std::to_string(level) + ".png";
            out.add_png(dir + file, sheet(hero, level, errors));
            j["levels"].push_back(file);
        }
        j["animations"] = nlohmann::ordered_json::array();
        int row = 0;
        for (const auto& a : HeroPainter::animations()) {
            nlohmann::ordered_json anim;
            anim["name"] = a.name;
            anim["row"] = row++;
            anim["frames"] = a.frames;
            anim["fps"] = a.fps;
            anim["loop"] = a.loop;
            j["animations"].push_back(anim);
        }
        out.add_text(dir + "frames.json", j.dump(2) + "\n");
    }
}

engine::Image HeroAssets::head_crop(const engine::Image& frame) {
    engine::RectI used = frame.get_used_rect();
    engine::Image out(12, 12);
    if (used.empty()) return out;
    int top = std::min(used.y - 1, 22);
    int first = -1, last = 0;
    for (int x = used.x; x < used.x + used.w; ++x)
        if (frame.get_pixel(x, used.y).a > 127) {
            if (first < 0) first = x;
            last = x;
        }
    int centre = first + static_cast<int>(std::lround((last - first) * 0.5));
    out.blit(frame.get_region({centre - 5, top, 10, 10}), 1, 1);
    return out;
}

namespace {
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
    const int block_w = 4 * cell + 14 + 4, block_h = cell + 11;
    columns = std::max(1, std::min(columns, static_cast<int>(heroes.size())));
    const int rows = (static_cast<int>(heroes.size()) + columns - 1) / columns;
    engine::Image sheet(columns * block_w, rows * block_h, {52, 58, 74, 255});
    for (size_t i = 0; i < heroes.size(); ++i) {
        int bx = static_cast<int>(i % columns) * block_w, by = static_cast<int>(i / columns) * block_h;
        engine::Color8 back = (i / columns + i % columns) % 2 == 0 ? engine::Color8{78, 88, 108, 255}
                                                                   : engine::Color8{96, 104, 84, 255};
        engine::Image tile(block_w - 2, block_h - 2, back);
        sheet.blit(tile, bx + 1, by + 1);
        _font.draw(sheet, bx + 3, by + 2, heroes[i].type_name, {240, 240, 240, 255});
        for (int level = 1; level <= 3; ++level) {
            engine::Image idle = _painter.paint(heroes[i], level, "idle", 0, errors);
            sheet.blend(idle, bx + 1 + (level - 1) * cell, by + 8);
            sheet.blend(head_crop(idle), bx + 4 * cell + 2, by + 8 + (level - 1) * 11 - 1);
        }
        sheet.blend(_painter.paint(heroes[i], 1, "run", 0, errors), bx + 1 + 3 * cell, by + 8);
    }
    return scaled(sheet, scale);
}

}  // namespace art
