// Drawing laid-out text: effects move and tint glyphs as time passes, and
// outlines sit behind every fill. Uses the round-metric font's solid boxes.

#include "engine/media/ui/text_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../offscreen.h"
#include "engine/media/draw_context.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/markup_parser.h"
#include "engine/media/ui/text_layout.h"
#include "fake_font.h"

namespace engine {
namespace {

class TextDrawerTest : public testing::Offscreen {
protected:
    void SetUp() override {
        open(80, 40);
        atlas.emplace(*renderer);
    }
    void TearDown() override {
        atlas.reset();
        Offscreen::TearDown();
    }
    // Draws the mark-up at (0, 0) and returns what each glyph became.
    std::vector<GlyphFx> draw(std::string_view markup, double time, TextDrawer::Options options = {}) {
        text.clear();
        MarkupParser::append(text, markup);
        TextLayout::Options layout_options;
        layout_options.regular = &font;
        TextLayout layout = TextLayout::build(text, layout_options);
        std::vector<GlyphFx> seen;
        options.time = time;
        options.on_glyph = [&](const GlyphFx& fx) { seen.push_back(fx); };
        renderer->clear({0, 0, 0, 255});
        DrawContext context(*renderer);
        TextDrawer::draw(context, *atlas, text, layout, {0, 0}, options);
        renderer->flush();
        return seen;
    }
    Image pixels() {
        auto image = renderer->read_pixels();
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }

    testing::FakeFont font;
    RichText text;
    std::optional<GlyphAtlas> atlas;
};

TEST_F(TextDrawerTest, WaveMovesGlyphsAlongASineThroughTheText) {
    // Glyph origins at x 0 and 10: phases freq * t and freq * t + 10 / 50.
    double t = std::numbers::pi / 2;
    auto seen = draw("[wave amp=100 freq=1]ab[/wave]c", t);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0].offset.y, 10.0f, 1e-3f);
    EXPECT_NEAR(seen[1].offset.y, 10.0f * std::sin(t + 0.2), 1e-3f);
    EXPECT_EQ(seen[2].offset.y, 0);
    EXPECT_EQ(seen[1].index, 1);
    EXPECT_EQ(seen[2].absolute_index, 2);
}

TEST_F(TextDrawerTest, NestedEffectsBothApplyAndRainbowChangesWithTime) {
    auto early = draw("[wave amp=100 freq=1][rainbow freq=1 sat=1 val=1]a[/rainbow][/wave]", 0.0);
    auto later = draw("[wave amp=100 freq=1][rainbow freq=1 sat=1 val=1]a[/rainbow][/wave]", 1.0 / 3);
    ASSERT_EQ(early.size(), 1u);
    // Hue 0 is red, a third of a turn later green; the wave moves it too.
    EXPECT_TRUE(early[0].color.is_equal_approx(Color(1, 0, 0), 1e-3f));
    EXPECT_TRUE(later[0].color.is_equal_approx(Color(0, 1, 0), 1e-3f));
    EXPECT_NEAR(later[0].offset.y, 10.0f * std::sin(1.0 / 3), 1e-3f);
    // Neighbouring letters differ at once, so that a short rainbow name never looks like one colour.
    auto word = draw("[rainbow freq=0.4 sat=1 val=1]ab[/rainbow]", 0.0);
    ASSERT_EQ(word.size(), 2u);
    EXPECT_FALSE(word[0].color.is_equal_approx(word[1].color, 0.2f));
}

TEST_F(TextDrawerTest, OutlinesSitBehindEveryFill) {
    TextDrawer::Options options;
    options.color = Color(1, 1, 1);
    options.outline_color = Color(1, 0, 0);
    // Two glyph boxes: fills from x 1 to 9 and 11 to 19 (box top at 2); a 3 px
    // outline of b reaches back to x 8, into a's fill, which must stay on top.
    draw("[outline_size=3]ab[/outline_size]", 0, options);
    Image image = pixels();
    auto at = [&](int x) { return image.get_pixel(x, 6); };
    EXPECT_EQ(at(5).g, 255);   // fill of a
    EXPECT_EQ(at(8).g, 255);   // a's fill over b's outline
    EXPECT_EQ(at(10).r, 255);  // between the fills: outline only
    EXPECT_EQ(at(10).g, 0);
    EXPECT_EQ(at(15).g, 255);  // fill of b
    EXPECT_EQ(at(21).r, 255);  // b's outline at the right
    EXPECT_EQ(at(25).r, 0);
}

}  // namespace
}  // namespace engine
