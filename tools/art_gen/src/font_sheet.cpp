/*
 * Packs the glyphs of a part library into one white-on-transparent sheet and writes a JSON text
 * that says where each one sits. The build runs in three passes: it checks names and heights,
 * places the glyphs on shelves, then paints them and records their places. A bad glyph adds an
 * error and is left out, while the rest are still built. The library is held by reference and must
 * outlive the object.
 */
#include "font_sheet.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/image.h"

namespace art {

namespace {

// One code point from a UTF-8 text that holds exactly one; none otherwise.
std::optional<char32_t> single_utf8(const std::string& s) {
    // The sizes must match exactly, and four-byte characters give none. A space is refused as well
    // and has to be written "U+0020".
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() == 1 && byte(0) > 0x20 && byte(0) < 0x7f) return byte(0);
    // Two bytes carry 5 + 6 bits: "ä" is C3 A4, so (0x03 << 6) | 0x24 = 0xE4.
    if (s.size() == 2 && (byte(0) & 0xe0) == 0xc0 && (byte(1) & 0xc0) == 0x80)
        return static_cast<char32_t>(((byte(0) & 0x1f) << 6) | (byte(1) & 0x3f));
    if (s.size() == 3 && (byte(0) & 0xf0) == 0xe0 && (byte(1) & 0xc0) == 0x80 && (byte(2) & 0xc0) == 0x80)
        return static_cast<char32_t>(((byte(0) & 0x0f) << 12) | ((byte(1) & 0x3f) << 6) | (byte(2) & 0x3f));
    return std::nullopt;
}

}  // namespace

std::optional<char32_t> FontSheet::codepoint_of(const std::string& name) {
    // Allows one to six digits, upper case only, so value stays below 2^24 and cannot overflow.
    // "U+0020" gives 2 * 16 + 0 = 32.
    if (name.size() > 2 && name.size() <= 8 && name.compare(0, 2, "U+") == 0) {
        char32_t value = 0;
        for (size_t i = 2; i < name.size(); ++i) {
            const char c = name[i];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<char32_t>(digit);
        }
        return value;
    }
    return single_utf8(name);
}

void FontSheet::build(AssetSet& out, std::vector<std::string>& errors) const {
    // In code point order, so the sheet does not depend on how the source is sorted.
    std::map<char32_t, const PixelMap*> glyphs;
    for (const auto& [name, map] : _glyphs.parts()) {
        auto codepoint = codepoint_of(name);
        if (!codepoint) {
            errors.push_back("pixel_font.txt: \"" + name + "\" names no character");
            continue;
        }
        if (map.height() != GLYPH_HEIGHT) {
            errors.push_back("pixel_font.txt: \"" + name + "\" is not " + std::to_string(GLYPH_HEIGHT) + " rows tall");
            continue;
        }
        // "A" and "U+0041" are the same key; emplace keeps the first one met and reports the
        // other.
        if (!glyphs.emplace(*codepoint, &map).second) errors.push_back("pixel_font.txt: \"" + name + "\" drawn twice");
    }
    // Shelves of glyphs with a free column and row around each, so that no neighbour bleeds in.
    struct Place {
        int x, y;
    };
    std::map<char32_t, Place> places;
    int x = 1, y = 1;
    for (const auto& [codepoint, map] : glyphs) {
        // The extra 1 keeps the last column free: a glyph 5 wide still fits at x = 122 (122 + 5 +
        // 1 = 128), but at 123 it opens a new shelf 12 rows down.
        if (x + map->width() + 1 > SHEET_WIDTH) {
            x = 1;
            y += GLYPH_HEIGHT + 1;
        }
        places[codepoint] = {x, y};
        x += map->width() + 1;
    }
    // y is the top of the last shelf, so a single shelf gives 1 + 11 + 1 = 13 rows.
    engine::Image sheet(SHEET_WIDTH, y + GLYPH_HEIGHT + 1, {0, 0, 0, 0});
    // One glyph a line, so a change to the font reads well in a diff.
    std::string glyph_lines;
    for (const auto& [codepoint, map] : glyphs) {
        const Place at = places[codepoint];
        // Any letter but '.' becomes white; the colour letters of other maps have no meaning here.
        for (int gy = 0; gy < map->height(); ++gy)
            for (int gx = 0; gx < map->width(); ++gx)
                if (map->at(gx, gy) != '.') sheet.set_pixel(at.x + gx, at.y + gy, {255, 255, 255, 255});
        nlohmann::ordered_json glyph = {
            {"codepoint", static_cast<uint32_t>(codepoint)}, {"x", at.x}, {"y", at.y}, {"width", map->width()}};
        glyph_lines += (glyph_lines.empty() ? "\n  " : ",\n  ") + glyph.dump();
    }
    // Joined by hand because dump() would put the whole document on one line and an indented dump
    // would split every glyph over several.
    const std::string metrics =
        "{\"version\": 1, \"height\": " + std::to_string(GLYPH_HEIGHT) + ", \"ascent\": " + std::to_string(ASCENT) +
        ", \"cap_height\": " + std::to_string(CAP_HEIGHT) + ", \"spacing\": " + std::to_string(SPACING) +
        ", \"glyphs\": [" + glyph_lines + "\n]}\n";
    out.add_png("fonts/pixel_font.png", sheet);
    out.add_text("fonts/pixel_font.json", metrics);
}

}  // namespace art
