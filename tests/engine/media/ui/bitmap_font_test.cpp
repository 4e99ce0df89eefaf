// The pixel font: its metrics file read and refused, glyphs drawn as whole squares at a
// scale, fallbacks for what it lacks, the label's choice of font, and the shipped face.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/media/ui/bitmap_font.h"
#include "engine/media/ui/label.h"
#include "engine/platform/pixel_font_face.h"
#include "fake_font.h"
#include "support/build_paths.h"

namespace engine {
namespace {

// Two glyphs on a 6 by 3 sheet: "1" (a bar, 1 wide) and "L" (2 wide); height 3, ascent 2.
constexpr const char* TINY = R"({"version": 1, "height": 3, "ascent": 2, "cap_height": 2, "spacing": 1, "glyphs": [
  {"codepoint": 49, "x": 0, "y": 0, "width": 1},
  {"codepoint": 76, "x": 2, "y": 0, "width": 2}]})";

Image tiny_sheet() {
    Image sheet(6, 3);
    const Color8 ink{255, 255, 255, 255};
    sheet.set_pixel(0, 0, ink);
    sheet.set_pixel(0, 1, ink);  // "1": two pixels above the baseline
    sheet.set_pixel(2, 0, ink);
    sheet.set_pixel(2, 1, ink);
    sheet.set_pixel(3, 1, ink);  // "L": its foot on the baseline row
    return sheet;
}

PixelFontFace tiny_face() {
    auto face = PixelFontFace::parse(TINY, tiny_sheet(), "tiny.json");
    EXPECT_TRUE(face);
    return std::move(*face);
}

TEST(PixelFontFace, ReadsPlacesAndMetrics) {
    const PixelFontFace face = tiny_face();
    EXPECT_EQ(face.height(), 3);
    EXPECT_EQ(face.ascent(), 2);
    EXPECT_EQ(face.descent(), 1);
    EXPECT_EQ(face.spacing(), 1);
    ASSERT_NE(face.glyph(U'L'), nullptr);
    EXPECT_EQ(face.glyph(U'L')->region, (RectI{2, 0, 2, 3}));
    EXPECT_EQ(face.glyph(U'x'), nullptr);
}

TEST(PixelFontFace, RefusesBrokenMetricsNamingTheFault) {
    const std::string head = R"({"version": 1, "height": 3, "ascent": 2, "cap_height": 2, "spacing": 1, "glyphs": )";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{", "tiny.json: "},
        {"[]", "not a JSON object"},
        {R"({"version": 2, "height": 3})", "version 2 is not one this game reads"},
        {R"({"version": "1"})", "version: expected a whole number"},
        {R"({"version": 1, "height": 0, "ascent": 1, "cap_height": 1, "spacing": 0, "glyphs": []})", "height"},
        {R"({"version": 1, "height": 3, "ascent": 4, "cap_height": 1, "spacing": 0, "glyphs": []})", "ascent"},
        {R"({"version": 1, "height": 3, "ascent": 2, "cap_height": 3, "spacing": 0, "glyphs": []})", "cap_height"},
        {R"({"version": 1, "height": 3, "ascent": 2, "cap_height": 2, "spacing": -1, "glyphs": []})", "spacing"},
        {head + "{}}", "glyphs: expected an array"},
        {head + "[7]}", "glyphs[0]: expected an object"},
        {head + R"([{"codepoint": 10, "x": 0, "y": 0, "width": 1}]})", "glyphs[0].codepoint"},
        {head + R"([{"codepoint": 55296, "x": 0, "y": 0, "width": 1}]})", "glyphs[0].codepoint"},
        {head + R"([{"codepoint": 65, "x": 5, "y": 0, "width": 2}]})", "glyphs[0]: lies off the sheet"},
        {head + R"([{"codepoint": 65, "x": 0, "y": 1, "width": 1}]})", "glyphs[0]: lies off the sheet"},
        {head + R"([{"codepoint": 65, "x": 0.5, "y": 0, "width": 1}]})", "glyphs[0]: x, y and width"},
        {head + R"([{"codepoint": 65, "x": 0, "y": 0, "width": 1}, {"codepoint": 65, "x": 2, "y": 0, "width": 1}]})",
         "glyphs[1]: a second glyph"},
    };
    for (const auto& c : cases) {
        log::Capture capture;
        EXPECT_FALSE(PixelFontFace::parse(c.text, tiny_sheet(), "tiny.json")) << c.text;
        ASSERT_EQ(capture.count(log::Level::ERROR), 1u) << c.text;
        EXPECT_NE(capture.records().front().message.find(c.message), std::string::npos)
            << c.text << " gave " << capture.records().front().message;
    }
}

TEST(BitmapFont, DrawsEveryFontPixelAsAWholeSquareAtItsScale) {
    const PixelFontFace face = tiny_face();
    const BitmapFont font(face, 3);
    EXPECT_EQ(font.ascent(), 6);
    EXPECT_EQ(font.descent(), 3);
    EXPECT_EQ(font.advance(U'L'), 9);  // (2 + 1 spacing) * 3
    EXPECT_EQ(font.measure("1L"), 15);
    auto glyph = font.render_glyph(U'L', 0);
    ASSERT_TRUE(glyph);
    // Trimmed to the ink: 2 by 2 font pixels, its top two rows above the baseline.
    ASSERT_EQ(glyph->image.width(), 6);
    ASSERT_EQ(glyph->image.height(), 6);
    EXPECT_EQ(glyph->offset, (Vector2{0, -6}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool ink = x < 3 || y >= 3;  // the stem, then the foot
            EXPECT_EQ(glyph->image.get_pixel(x, y).a, ink ? 255 : 0) << x << "," << y;
        }
}

TEST(BitmapFont, OutlinesAreOneFontPixelAllRound) {
    const PixelFontFace face = tiny_face();
    const BitmapFont font(face, 2);
    auto fill = font.render_glyph(U'L', 0);
    ASSERT_TRUE(fill);
    for (int asked : {1, 2, 6}) {
        auto outline = font.render_glyph(U'L', asked);
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->image.width(), fill->image.width() + 4) << asked;
        EXPECT_EQ(outline->image.height(), fill->image.height() + 4) << asked;
        EXPECT_EQ(outline->offset, (fill->offset - Vector2{2, 2})) << asked;
        // Corners too (grown square by square), following the shape: the notch over the foot is
        // filled, being one pixel from the stem, the far corner above the foot is not.
        EXPECT_EQ(outline->image.get_pixel(0, 0).a, 255);
        EXPECT_EQ(outline->image.get_pixel(7, 7).a, 255);
        EXPECT_EQ(outline->image.get_pixel(5, 3).a, 255);
        EXPECT_EQ(outline->image.get_pixel(7, 0).a, 0);
    }
    // An "L" 2 font pixels wide, grown by one on each side: 4 font pixels, 8 screen pixels.
    EXPECT_EQ(fill->image.width(), 4);
}

TEST(BitmapFont, GlyphsItLacksComeFromTheFallback) {
    const PixelFontFace face = tiny_face();
    const testing::FakeFont fallback(true);
    const BitmapFont font(face, 2, &fallback);
    EXPECT_TRUE(font.has_glyph(U'1'));
    EXPECT_FALSE(font.has_glyph(U'ä'));
    EXPECT_EQ(font.advance(U'ä'), fallback.advance(U'ä'));
    EXPECT_EQ(font.render_glyph(U'ä', 0)->image.width(), fallback.render_glyph(U'ä', 0)->image.width());
    // Without a fallback a missing glyph draws nothing and takes no room.
    const BitmapFont alone(face, 2);
    EXPECT_EQ(alone.advance(U'ä'), 0);
    EXPECT_FALSE(alone.render_glyph(U'ä', 0));
}

TEST(BitmapFont, ScalesToTheNearestWholeSizeOfItsCapitals) {
    const PixelFontFace face = tiny_face();  // capitals 2 pixels tall: the exact scale is size * 0.4
    const struct {
        int size, step, scale;
    } cases[] = {
        {1, 1, 1},
        {3, 1, 1},
        {5, 1, 2},
        {8, 1, 3},
        {20, 1, 8},
        // With a step of 3: below twice the face's size as with 1, then the nearest multiple of 3.
        {3, 3, 1},
        {4, 3, 2},
        {5, 3, 3},
        {11, 3, 3},
        {12, 3, 6},
        {20, 3, 9},
        {30, 3, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BitmapFont::scale_for(face, c.size, c.step), c.scale) << c.size << " step " << c.step;
}

// The theme's fonts with the tiny pixel font as display font.
class PixelFonts : public testing::FakeFonts {
public:
    const Font* display(int) const override { return &_pixel; }
    const Font& pixel() const { return _pixel; }

private:
    PixelFontFace _face = tiny_face();
    BitmapFont _pixel{_face, 2, &get(true, 16)};
};

TEST(BitmapFont, DisplayLabelsUseThePixelFontOnlyWhereItDrawsTheWholeText) {
    PixelFonts fonts;
    auto theme = std::make_shared<Theme>();
    theme->fonts = &fonts;
    const struct {
        const char* text;
        bool display;
        bool pixel;
    } cases[] = {
        {"11", true, true},
        {"1L\n1", true, true},
        {"1x", true, false},  // one character it lacks: the whole text in the bold face
        {"11", false, false},
    };
    for (const auto& c : cases) {
        Label label(c.text);
        label.set_theme(theme);
        label.set_display(c.display);
        const Font* expected = c.pixel ? &fonts.pixel() : c.display ? &fonts.get(true, 24) : &fonts.get(false, 24);
        for (const auto& glyph : label.layout().glyphs()) EXPECT_EQ(glyph.font, expected) << c.text;
    }
    // Without a display font, numbers and titles take the bold face.
    testing::FakeFonts plain;
    auto plain_theme = std::make_shared<Theme>();
    plain_theme->fonts = &plain;
    Label label("11");
    label.set_theme(plain_theme);
    label.set_display(true);
    EXPECT_EQ(label.layout().glyphs().front().font, &plain.get(true, 24));
}

TEST(PixelFontFace, TheShippedFaceDrawsEveryCharacterOfNumbersAndGermanTitles) {
    auto face =
        PixelFontFace::load((std::filesystem::path(test_support::SOURCE_DIR) / "assets/fonts/pixel_font").string());
    ASSERT_TRUE(face);
    std::u32string wanted = U"ÄÖÜäöüß–…×’“”„«»";
    for (char32_t c = 0x20; c < 0x7f; ++c) wanted += c;
    for (char32_t c : wanted) EXPECT_NE(face->glyph(c), nullptr) << static_cast<uint32_t>(c);
    // Every glyph but the space has ink.
    for (const auto& [codepoint, glyph] : face->glyphs()) {
        if (codepoint == U' ') continue;
        EXPECT_FALSE(face->sheet().get_region(glyph.region).get_used_rect().empty()) << uint32_t(codepoint);
    }
}

}  // namespace
}  // namespace engine
