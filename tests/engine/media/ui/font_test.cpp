// Fonts from the system's DejaVu and Noto CJK files, measured and drawn offscreen.

#include <gtest/gtest.h>

#include "../offscreen.h"
#include "engine/media/draw_context.h"
#include "engine/media/texture.h"
#include "engine/media/ui/font_library.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/markup_parser.h"
#include "engine/media/ui/text_drawer.h"
#include "engine/media/ui/text_layout.h"
#include "ui_golden.h"

namespace engine {
namespace {

// The fonts are opened for every test, but a renderer exists only after the test calls open().
// Tests that just measure do without one; those that draw or pack glyphs must open it first.
class FontTest : public testing::Offscreen {
protected:
    void SetUp() override {
        fonts = FontLibrary::open(FontLibrary::system_paths());
        ASSERT_TRUE(fonts);
    }
    void TearDown() override {
        // The atlas was built on the renderer and filled from these fonts, so it goes before both.
        atlas.reset();
        fonts.reset();
        Offscreen::TearDown();
    }

    // Lays the text out first and then draws that layout, so the same text must be passed to both
    // steps. The regular and bold faces share one size.
    Image draw(const RichText& text, float wrap, int size = 16) {
        // A new atlas for each drawing, so no glyph packed earlier can affect the picture.
        atlas.emplace(*renderer);
        renderer->clear({24, 26, 34, 255});
        TextLayout::Options options;
        options.regular = &fonts->regular(size);
        options.bold = &fonts->bold(size);
        options.wrap_width = wrap;
        TextLayout layout = TextLayout::build(text, options);
        DrawContext context(*renderer);
        TextDrawer::Options draw_options;
        draw_options.color = Color::from_rgba8(235, 235, 225);
        TextDrawer::draw(context, *atlas, text, layout, {4, 4}, draw_options);
        // Anything still queued must reach the target before the pixels are read.
        renderer->flush();
        auto frame = renderer->read_pixels();
        EXPECT_TRUE(frame);
        return frame ? *frame : Image{};
    }

    std::optional<FontLibrary> fonts;
    std::optional<GlyphAtlas> atlas;
};

TEST_F(FontTest, MetricsGrowWithSizeAndBoldIsWider) {
    const Font& small = fonts->regular(16);
    const Font& large = fonts->regular(32);
    EXPECT_GT(small.ascent(), 10);
    EXPECT_GT(small.descent(), 2);
    // Glyph widths do not scale exactly between sizes, so doubling the size is allowed to miss
    // double the width by 3 px.
    EXPECT_NEAR(large.measure("Hello"), 2 * small.measure("Hello"), 3);
    EXPECT_GT(fonts->bold(16).measure("Hello"), small.measure("Hello"));
    // The same face at the same size is one object.
    EXPECT_EQ(&fonts->regular(16), &small);
}

TEST_F(FontTest, KerningPullsPairsTogether) {
    const Font& font = fonts->regular(32);
    EXPECT_LT(font.kerning(U'A', U'V'), 0);
    // Measuring applies the kerning between neighbours, so the pair comes out narrower than its
    // two advances added up.
    EXPECT_LT(font.measure("AV"), font.advance(U'A') + font.advance(U'V'));
}

TEST_F(FontTest, CjkGlyphsComeFromTheFallbackFace) {
    // The cast gives access to the questions about faces, which the base interface lacks. It is
    // unchecked and relies on the library handing out this type.
    const auto& font = static_cast<const TtfFont&>(fonts->regular(16));
    // The order matters: the Latin letter is asked for first, while only the main face is open.
    // The library is new for each test, so no earlier lookup can have opened the fallback.
    EXPECT_EQ(font.face_index(U'A'), 0u);
    EXPECT_EQ(font.open_faces(), 1u) << "the fallback waits for a glyph the main face lacks";
    EXPECT_EQ(font.face_index(U'中'), 1u);
    EXPECT_EQ(font.open_faces(), 2u);
    EXPECT_EQ(font.face_index(U'か'), 1u);
    EXPECT_EQ(font.face_index(U'한'), 1u);
    // Either face counts as drawing a glyph; one neither has (private use) does not.
    EXPECT_TRUE(font.has_glyph(U'A'));
    EXPECT_TRUE(font.has_glyph(U'か'));
    EXPECT_FALSE(font.has_glyph(U'\ue000'));
    // Full-width ideographs are about as wide as the size.
    EXPECT_NEAR(font.advance(U'中'), 16, 2);
    auto glyph = font.render_glyph(U'中', 0);
    ASSERT_TRUE(glyph);
    EXPECT_GT(glyph->image.width(), 8);
}

TEST_F(FontTest, AnUnreadableFallbackLeavesTheMainFacesReplacement) {
    auto font = TtfFont::open(FontLibrary::system_paths().regular, 16);
    ASSERT_TRUE(font);
    // A path that cannot be opened raises no error here. Lookups then settle on face 0, which
    // still renders something for a character it lacks.
    font->add_fallback("/nonexistent/font.ttc");
    EXPECT_EQ(font->face_index(U'中'), 0u);
    EXPECT_EQ(font->face_index(U'か'), 0u);
    EXPECT_EQ(font->open_faces(), 1u);
    EXPECT_TRUE(font->render_glyph(U'中', 0));
}

TEST_F(FontTest, OutlinesAreLargerAndCentredOnTheFill) {
    const Font& font = fonts->regular(24);
    auto fill = font.render_glyph(U'O', 0);
    auto ring = font.render_glyph(U'O', 3);
    ASSERT_TRUE(fill && ring);
    // An outline of 3 adds 3 px on each side, 6 to the width, and moves the top left corner by 3
    // up and left, which keeps the ring centred on the fill.
    EXPECT_NEAR(ring->image.width(), fill->image.width() + 6, 1);
    EXPECT_NEAR(ring->offset.x, fill->offset.x - 3, 1);
    EXPECT_NEAR(ring->offset.y, fill->offset.y - 3, 1);
    EXPECT_FALSE(font.render_glyph(U' ', 0));
}

TEST_F(FontTest, GlyphsArePackedOnceOnAPage) {
    open(16, 16);
    GlyphAtlas glyphs(*renderer);
    const Font& font = fonts->regular(20);
    const auto& a = glyphs.get(font, U'a');
    const auto& again = glyphs.get(font, U'a');
    // The address is compared, so the second request must return the stored entry itself. The
    // first reference is read again after another glyph is added, so entries must also stay where
    // they are.
    EXPECT_EQ(&a, &again);
    const auto& b = glyphs.get(font, U'b');
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(a.region.x, b.region.x);
    // A space has nothing to draw but still gets an entry, marked by a null texture.
    EXPECT_EQ(glyphs.get(font, U' ').texture, nullptr);
    EXPECT_EQ(glyphs.page_count(), 1u);
}

Image icon_image() {
    Image image(12, 12, {0, 0, 0, 0});
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Coordinates are doubled so that the centre at 5.5 becomes the whole number 11 and
            // the disc is symmetric. At (1, 5) the sum is 81 + 1 = 82, inside 121; at (0, 5) it is
            // 121 + 1 = 122, just outside, so the outermost columns and rows stay clear.
            int dx = x * 2 - 11, dy = y * 2 - 11;
            if (dx * dx + dy * dy <= 121) image.set_pixel(x, y, {250, 200, 40, 255});
        }
    }
    return image;
}

TEST_F(FontTest, GoldenWrappedRichTextWithAnInlineIcon) {
    open(200, 90);
    auto texture = Texture::from_image(*renderer, icon_image());
    ASSERT_TRUE(texture);
    auto icon = std::make_shared<const Texture>(std::move(*texture));
    RichText text;
    // The text ends in a word joiner, which forbids a line break there, so the icon added next
    // stays on the line of the number it follows.
    MarkupParser::append(text, "Sell for [b][color=#f0c040]3[/color][/b]\u2060",
                         [&](std::string_view) { return icon; });
    text.add_image(icon, 18);
    MarkupParser::append(text,
                         " and [outline_size=2][outline_color=#000]gain[/outline_color][/outline_size] "
                         "[color=#7fd4ff]one[/color] wrapped line");
    Image frame = draw(text, 150);
    EXPECT_TRUE(testing::matches_ui_golden(frame, "rich_text_wrapped"));
}

TEST_F(FontTest, GoldenCjkText) {
    RichText text;
    // Three scripts, a forced line break and a line mixing both faces, so glyphs from the main
    // face and the fallback have to share a baseline.
    text.add_text("中文 日本語 한국어\nMixed 混合 text");
    open(200, 60);
    Image frame = draw(text, 0, 18);
    EXPECT_TRUE(testing::matches_ui_golden(frame, "cjk_text"));
}

}  // namespace
}  // namespace engine
