/*
 * Turns a metrics text and a glyph sheet into a checked font face. load() reads the two files and
 * hands them to parse(), which tests each field before using it and gives up at the first fault. A
 * face that comes out therefore has its metrics in range and its glyph regions within the sheet,
 * so drawing code need not check them again.
 */
#include "engine/platform/pixel_font_face.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/json_text.h"

namespace engine {

namespace {

// An integer field in [low, high]; none when missing, of another type or out of range.
std::optional<int> int_in(const nlohmann::json& object, const char* key, int low, int high) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // The value is compared as 64 bits before it is narrowed: 4294967297 is refused here, where a
    // plain int could have wrapped to 1. A number written as 1.0 is no integer to the library and
    // never gets this far.
    const auto value = it->get<int64_t>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<PixelFontFace> PixelFontFace::parse(std::string_view metrics, Image sheet, const std::string& source) {
    auto fail = [&](const std::string& why) {
        log::error("font", "{}: {}", source, why);
        return std::nullopt;
    };
    auto parsed = json_text::parse<nlohmann::json>(metrics);
    if (!parsed.ok()) return fail(parsed.error + " (line " + std::to_string(parsed.line) + ")");
    const nlohmann::json& root = *parsed.value;
    if (!root.is_object()) return fail("not a JSON object");
    // The wide range lets an unknown version reach the next check, which names the number it
    // found.
    auto version = int_in(root, "version", 0, 1 << 30);
    if (!version) return fail("version: expected a whole number");
    if (*version != VERSION) return fail("version " + std::to_string(*version) + " is not one this game reads");
    PixelFontFace face;
    auto height = int_in(root, "height", 1, MAX_HEIGHT);
    if (!height) return fail("height: expected a whole number from 1 to " + std::to_string(MAX_HEIGHT));
    // Each bound comes from the field before, so the order matters. With a height of 12 the ascent
    // is 1 to 12; with an ascent of 9 the capitals are at most 9 and the descent is 3.
    auto ascent = int_in(root, "ascent", 1, *height);
    if (!ascent) return fail("ascent: expected a whole number from 1 to the height");
    auto cap_height = int_in(root, "cap_height", 1, *ascent);
    if (!cap_height) return fail("cap_height: expected a whole number from 1 to the ascent");
    auto spacing = int_in(root, "spacing", 0, MAX_GLYPH_WIDTH);
    if (!spacing) return fail("spacing: expected a whole number from 0 to " + std::to_string(MAX_GLYPH_WIDTH));
    face._height = *height;
    face._ascent = *ascent;
    face._cap_height = *cap_height;
    face._spacing = *spacing;
    auto list = root.find("glyphs");
    if (list == root.end() || !list->is_array()) return fail("glyphs: expected an array");
    // An empty array is accepted and gives a face without glyphs.
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "glyphs[" + std::to_string(i) + "]";
        if (!entry.is_object()) return fail(where + ": expected an object");
        auto codepoint = int_in(entry, "codepoint", 0x20, 0x10ffff);
        // 0xd800 to 0xdfff are the UTF-16 surrogates, which are no characters by themselves.
        if (!codepoint || (*codepoint >= 0xd800 && *codepoint <= 0xdfff))
            return fail(where + ".codepoint: expected a character from U+0020 on");
        auto x = int_in(entry, "x", 0, sheet.width());
        auto y = int_in(entry, "y", 0, sheet.height());
        auto width = int_in(entry, "width", 0, MAX_GLYPH_WIDTH);
        if (!x || !y || !width) return fail(where + ": x, y and width must be whole numbers on the sheet");
        // On a sheet 128 wide, x 120 with width 8 fits and width 9 does not. A glyph of width 0
        // may stand at x 128. The sums cannot overflow, as int_in has bounded each part.
        if (*x + *width > sheet.width() || *y + *height > sheet.height()) return fail(where + ": lies off the sheet");
        // emplace keeps the first glyph and reports the second, so a repeated character is an
        // error rather than a silent replacement.
        if (!face._glyphs.emplace(static_cast<char32_t>(*codepoint), Glyph{{*x, *y, *width, *height}}).second)
            return fail(where + ": a second glyph for the same character");
    }
    // Moved only now, because the loop above still asks the sheet for its size.
    face._sheet = std::move(sheet);
    return face;
}

std::optional<PixelFontFace> PixelFontFace::load(const std::string& stem) {
    std::ifstream in(stem + ".json", std::ios::binary);
    if (!in) {
        log::error("font", "cannot read {}.json", stem);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto sheet = Image::load_png(stem + ".png");
    if (!sheet) return std::nullopt;
    return parse(text.str(), std::move(*sheet), stem + ".json");
}

// The pointer leads into this face's own map and must not outlive the face.
const PixelFontFace::Glyph* PixelFontFace::glyph(char32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

}  // namespace engine
