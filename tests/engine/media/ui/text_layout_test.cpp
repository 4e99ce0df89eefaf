// Line breaking and measuring, with a font of round metrics (fake_font.h).

#include "engine/media/ui/text_layout.h"

#include <gtest/gtest.h>

#include "engine/media/ui/markup_parser.h"
#include "engine/media/ui/rich_text.h"
#include "fake_font.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayout layout(std::string_view markup, float wrap = 0, TextLayout::Align align = TextLayout::Align::LEFT,
                      float align_width = 0) {
        text.clear();
        MarkupParser::append(text, markup);
        return layout_of(text, wrap, align, align_width);
    }
    TextLayout layout_of(const RichText& rich, float wrap = 0, TextLayout::Align align = TextLayout::Align::LEFT,
                         float align_width = 0) {
        TextLayout::Options options;
        options.regular = &regular;
        options.bold = &bold;
        options.wrap_width = wrap;
        options.align = align;
        options.align_width = align_width;
        return TextLayout::build(rich, options);
    }
    // The text of each line, spaces included.
    std::vector<std::string> lines(const TextLayout& l) {
        std::vector<std::string> out(l.lines().size());
        for (const auto& g : l.glyphs()) {
            if (g.codepoint == U'\n') continue;
            out[static_cast<size_t>(g.line)].push_back(g.codepoint == 0 ? '#' : static_cast<char>(g.codepoint));
        }
        return out;
    }

    testing::FakeFont regular{false};
    testing::FakeFont bold{true};
    RichText text;
};

TEST_F(TextLayoutTest, MeasuresOneLineWithBoldAndKerning) {
    // "AV" 10+10-2, space 5, bold "ab" 24, "i" 4: 51 wide, one line of 16.
    TextLayout l = layout("AV [b]ab[/b]i");
    EXPECT_FLOAT_EQ(l.size().x, 51);
    EXPECT_FLOAT_EQ(l.size().y, 16);
    ASSERT_EQ(l.glyphs().size(), 6u);
    EXPECT_FLOAT_EQ(l.glyphs()[1].pen.x, 8);   // V kerned under A
    EXPECT_FLOAT_EQ(l.glyphs()[3].pen.x, 23);  // a after "AV "
    EXPECT_FLOAT_EQ(l.glyphs()[5].pen.x, 47);
    EXPECT_FLOAT_EQ(l.glyphs()[0].pen.y, 12);  // baseline at the ascent
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    // Words of 30 px, spaces of 5: "aaa bbb" is 65, so at 70 two words fit and at 64 only one.
    struct Case {
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {"aaa bbb ccc"}},
        {100, {"aaa bbb ccc"}},
        {99, {"aaa bbb ", "ccc"}},
        {65, {"aaa bbb ", "ccc"}},
        {64, {"aaa ", "bbb ", "ccc"}},
        {30, {"aaa ", "bbb ", "ccc"}},
        {25, {"aa", "a ", "bb", "b ", "cc", "c"}},
    };
    for (const Case& c : cases) {
        TextLayout l = layout("aaa bbb ccc", c.width);
        EXPECT_EQ(lines(l), c.lines) << c.width;
        EXPECT_FLOAT_EQ(l.size().y, 16.0f * c.lines.size()) << c.width;
        for (const auto& line : l.lines()) EXPECT_LE(line.width, c.width > 0 ? c.width : 1e9) << c.width;
    }
}

TEST_F(TextLayoutTest, HangingSpacesDoNotCountAndNewLinesBreak) {
    TextLayout l = layout("aaa   \nbb", 0);
    EXPECT_EQ(lines(l), (std::vector<std::string>{"aaa   ", "bb"}));
    EXPECT_FLOAT_EQ(l.lines()[0].width, 30);
    EXPECT_FLOAT_EQ(l.lines()[1].width, 20);
    EXPECT_FLOAT_EQ(l.lines()[1].top, 16);
    EXPECT_FLOAT_EQ(l.size().x, 30);
}

TEST_F(TextLayoutTest, CjkBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    // Each CJK character is 20 px: five fit in 100.
    TextLayout l = layout_of(
        [] {
            RichText t;
            t.add_text("你好世界你。好世界");
            return t;
        }(),
        100);
    ASSERT_EQ(l.lines().size(), 2u);
    // "。" would overflow but may not start a line, so the fifth character moves down with it.
    int first_line = 0;
    for (const auto& g : l.glyphs()) first_line += g.line == 0;
    EXPECT_EQ(first_line, 4);
}

TEST_F(TextLayoutTest, WordJoinerKeepsANumberWithItsIcon) {
    RichText t;
    t.add_text("aaaaa 3\u2060");
    t.add_image(nullptr, 20, 20);
    // "aaaaa 3" is 65, the icon ends at 85: at 80 the icon wraps, and takes the 3 with it.
    TextLayout l = layout_of(t, 80);
    ASSERT_EQ(l.lines().size(), 2u);
    EXPECT_EQ(l.glyphs()[6].line, 1);  // the 3
    EXPECT_EQ(l.glyphs()[8].line, 1);  // the icon
    EXPECT_FLOAT_EQ(l.glyphs()[8].pen.x, 10);
    // Without the joiner only the icon moves.
    RichText loose;
    loose.add_text("aaaaa 3");
    loose.add_image(nullptr, 20, 20);
    TextLayout m = layout_of(loose, 80);
    EXPECT_EQ(m.glyphs()[6].line, 0);
    EXPECT_EQ(m.glyphs()[7].line, 1);
}

TEST_F(TextLayoutTest, TallImagesGrowTheLineAndSitCentredOnTheText) {
    RichText t;
    t.add_text("a");
    t.add_image(nullptr, 36, 36);
    TextLayout l = layout_of(t);
    // Text band: 12 up, 4 down, middle 4 above the baseline. The 36 px image
    // reaches 22 above and 14 below it: the line is 36 tall, baseline at 22.
    ASSERT_EQ(l.lines().size(), 1u);
    EXPECT_FLOAT_EQ(l.lines()[0].height, 36);
    EXPECT_FLOAT_EQ(l.lines()[0].baseline, 22);
    EXPECT_FLOAT_EQ(l.glyphs()[1].box.position.y, 0);
    EXPECT_FLOAT_EQ(l.glyphs()[1].box.position.x, 10);
    EXPECT_FLOAT_EQ(l.size().x, 46);
}

TEST_F(TextLayoutTest, AlignsLinesWithinTheBox) {
    TextLayout c = layout("aa\nbbbb", 0, TextLayout::Align::CENTER, 100);
    EXPECT_FLOAT_EQ(c.lines()[0].x, 40);
    EXPECT_FLOAT_EQ(c.lines()[1].x, 30);
    TextLayout r = layout("aa", 0, TextLayout::Align::RIGHT, 100);
    EXPECT_FLOAT_EQ(r.glyphs()[0].pen.x, 80);
}

TEST_F(TextLayoutTest, LinkRegionsCoverTheirGlyphsOnEveryLine) {
    // "go " then a link "aaa bbb" that wraps at 70: "go aaa " is 60 wide.
    TextLayout l = layout("go [url=x]aaa bbb[/url]", 70);
    ASSERT_EQ(l.lines().size(), 2u);
    ASSERT_EQ(l.links().size(), 2u);
    EXPECT_FLOAT_EQ(l.links()[0].rect.position.x, 25);
    EXPECT_FLOAT_EQ(l.links()[0].rect.size.x, 35);  // "aaa " from 25 to 60
    EXPECT_FLOAT_EQ(l.links()[1].rect.position.y, 16);
    EXPECT_FLOAT_EQ(l.links()[1].rect.size.x, 30);
    EXPECT_EQ(l.link_at({30, 5}), 0);
    EXPECT_EQ(l.link_at({10, 5}), -1);
    EXPECT_EQ(l.link_at({10, 20}), 0);
    EXPECT_EQ(l.link_at({40, 20}), -1);
}

}  // namespace
}  // namespace engine
