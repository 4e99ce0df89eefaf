// Reading bracket mark-up into styled runs.

#include "engine/media/ui/markup_parser.h"

#include <gtest/gtest.h>

#include <any>

#include "engine/core/log.h"
#include "engine/media/ui/rich_text.h"

namespace engine {
namespace {

using Kind = RichText::Item::Kind;

// Starts from an empty RichText each time, so depth() and links() read afterwards belong to this
// mark-up alone. Without a loader an empty one is passed on.
RichText parse(std::string_view markup, const MarkupParser::ImageLoader& images = {}) {
    RichText text;
    MarkupParser::append(text, markup, images);
    return text;
}

// Narrows each code point to one char, so it reads back ASCII only. at() throws on a missing item,
// which fails the test instead of reading past the end.
std::string run(const RichText& text, size_t i) {
    std::string out;
    for (char32_t c : text.items().at(i).text) out.push_back(static_cast<char>(c));
    return out;
}

TEST(MarkupParser, NestedTagsOpenAndCloseInOrder) {
    // Each change of style starts a new item, so the two nested tags cut the text into five.
    // Closing the colour must bring back plain bold for "d", not the unstyled text of "a".
    RichText text = parse("a[b]b[color=#ff0000]c[/color]d[/b]e");
    ASSERT_EQ(text.items().size(), 5u);
    EXPECT_EQ(run(text, 0), "a");
    EXPECT_FALSE(text.items()[0].style.bold);
    EXPECT_EQ(run(text, 1), "b");
    EXPECT_TRUE(text.items()[1].style.bold);
    EXPECT_FALSE(text.items()[1].style.color);
    EXPECT_EQ(run(text, 2), "c");
    EXPECT_TRUE(text.items()[2].style.bold);
    // ASSERT rather than EXPECT, because the next line dereferences the optional colour.
    ASSERT_TRUE(text.items()[2].style.color);
    EXPECT_TRUE(text.items()[2].style.color->is_equal_approx(Color(1, 0, 0)));
    EXPECT_EQ(run(text, 3), "d");
    EXPECT_TRUE(text.items()[3].style.bold);
    EXPECT_FALSE(text.items()[3].style.color);
    EXPECT_EQ(run(text, 4), "e");
    EXPECT_FALSE(text.items()[4].style.bold);
    EXPECT_EQ(text.depth(), 0u);
}

TEST(MarkupParser, ScanningResumesRightAfterEachTagWhateverItsValueLength) {
    // The one-character text sits directly between two tags: resuming a character late would lose
    // the "2", and a character early would leak a "]" into it.
    RichText text = parse("[color=red]2[/color][b]x[/b]");
    ASSERT_EQ(text.items().size(), 2u);
    EXPECT_EQ(run(text, 0), "2");
    EXPECT_TRUE(text.items()[0].style.color->is_equal_approx(Color(1, 0, 0)));
    EXPECT_FALSE(text.items()[0].style.bold);
    EXPECT_EQ(run(text, 1), "x");
    EXPECT_TRUE(text.items()[1].style.bold);
    EXPECT_FALSE(text.items()[1].style.color);
}

TEST(MarkupParser, UnknownAndMalformedTagsShowAsText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // A refused tag stays in the text whole, brackets and value included. A closing tag counts
    // only if it matches the innermost open one: in "[b]a[/color]b[/b]" the "[/color]" is shown
    // while bold stays open for its own "[/b]". In "[[b]x" the first bracket is text and the
    // second still opens a real tag.
    const Case cases[] = {
        {"[blink]hi[/blink]", "[blink]hi[/blink]"},
        {"[color=nocolour]x[/color]", "[color=nocolour]x[/color]"},
        {"[color=#12345]x", "[color=#12345]x"},
        {"[outline_size=big]x", "[outline_size=big]x"},
        {"[wave amp=loud]x[/wave]", "[wave amp=loud]x[/wave]"},
        {"[wave speed=2]x", "[wave speed=2]x"},
        {"a[/b]c", "a[/b]c"},
        {"[b]a[/color]b[/b]", "a[/color]b"},
        {"[]x", "[]x"},
        {"5 [ 6", "5 [ 6"},
        {"[[b]x", "[x"},
        {"ends [b", "ends [b"},
        {"[img]never closed", "[img]never closed"},
        {"[b=1]x", "[b=1]x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.markup).plain_text(), c.shown) << c.markup;
    }
}

TEST(MarkupParser, EscapedPlayerNamesReadBackAsTheirText) {
    const char* names[] = {"[b]Boss[/b]", "x[color=red]", "[lb]", "[[", "]", "[url=http://x]click[/url]", "plain"};
    for (const char* name : names) {
        // The name is escaped before it is joined to the mark-up. Otherwise the "[/b]" inside the
        // first name would end the bold run early and vanish from the text.
        RichText text = parse("Winner: [b]" + MarkupParser::escape(name) + "[/b]!");
        EXPECT_EQ(text.plain_text(), std::string("Winner: ") + name + "!") << name;
        EXPECT_TRUE(text.links().empty()) << name;
        // Everything of the name is inside the one bold run and nothing else styles it.
        for (const auto& item : text.items()) {
            EXPECT_FALSE(item.style.color) << name;
            // A negative link index means that the run belongs to no link.
            EXPECT_LT(item.style.link, 0) << name;
        }
    }
}

TEST(MarkupParser, PlainRunsAreNeverParsed) {
    RichText text;
    text.push_bold();
    // The brackets neither split the text nor style it, hence the single item below.
    text.add_text("[color=red]not a tag[/color]");
    text.pop();
    ASSERT_EQ(text.items().size(), 1u);
    EXPECT_EQ(text.plain_text(), "[color=red]not a tag[/color]");
    EXPECT_FALSE(text.items()[0].style.color);
}

TEST(MarkupParser, LinksCarryTheirMeta) {
    // The items are "see ", "coins", " or " and "docs". A [url] without a value takes the text it
    // encloses as its meta.
    RichText text = parse("see [url=help:coins]coins[/url] or [url]docs[/url]");
    ASSERT_EQ(text.links().size(), 2u);
    // any_cast throws unless the meta is held as exactly a std::string.
    EXPECT_EQ(std::any_cast<std::string>(text.links()[0]), "help:coins");
    EXPECT_EQ(std::any_cast<std::string>(text.links()[1]), "docs");
    EXPECT_EQ(text.plain_text(), "see coins or docs");
    // style.link is an index into links(), in the order in which the links appear.
    EXPECT_EQ(text.items()[1].style.link, 0);
    EXPECT_EQ(text.items()[3].style.link, 1);
    EXPECT_LT(text.items()[2].style.link, 0);
}

TEST(MarkupParser, ImagesTakeTheirSizeFromTheTagOrTheLoader) {
    int asked = 0;
    auto loader = [&](std::string_view path) -> std::shared_ptr<const Texture> {
        ++asked;
        EXPECT_EQ(path, "icons/coin.png");
        return nullptr;  // no texture in this test: the image is skipped with a warning
    };
    log::Capture capture;
    RichText text = parse("a[img=36]icons/coin.png[/img]b", loader);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(text.plain_text(), "ab");
    // A size that is not a number refuses the tag, so the path and the closing tag stay visible
    // too.
    EXPECT_EQ(parse("[img=wide]x[/img]").plain_text(), "[img=wide]x[/img]");
}

TEST(MarkupParser, EffectsNestWithTheirParameters) {
    RichText text = parse(
        "[wave amp=30 freq=2][rainbow freq=0.5 sat=1 val=1]x[/rainbow]y[/wave]"
        "[pulse color=#ff000080 freq=3 ease=1]z[/pulse]");
    // "x" lies inside both effects, "y" only in the wave once the rainbow has closed, and "z" only
    // in the pulse.
    ASSERT_EQ(text.items().size(), 3u);
    EXPECT_EQ(text.items()[0].style.effects.size(), 2u);
    EXPECT_EQ(text.items()[1].style.effects.size(), 1u);
    EXPECT_EQ(text.items()[2].style.effects.size(), 1u);
    // The wave moves a glyph by amp/10 px at its crest: origin x 0, time pi/4 at freq 2.
    GlyphFx fx;
    fx.time = 3.14159265 / 4;
    // The sine is at sin(2 * pi/4) = 1, so the offset is 30 / 10 = 3 px.
    text.items()[1].style.effects[0]->apply(fx);
    EXPECT_NEAR(fx.offset.y, 3.0f, 1e-3f);
    // The pulse at its peak (a quarter period, linear ease) reaches base times its colour.
    GlyphFx pulse;
    pulse.color = Color(1, 1, 1, 1);
    // At freq 3 a period lasts 1/3 s, and a quarter of it 1/12 s.
    pulse.time = 1.0 / 12;
    text.items()[2].style.effects[0]->apply(pulse);
    EXPECT_TRUE(pulse.color.is_equal_approx(Color(1, 0, 0, 128 / 255.0f), 1e-3f));
}

TEST(MarkupParser, OutlineAndColours) {
    RichText text = parse("[outline_size=4][outline_color=#000]o[/outline_color][/outline_size][color=#80ff0040]c");
    ASSERT_EQ(text.items().size(), 2u);
    EXPECT_EQ(text.items()[0].style.outline_size, 4);
    EXPECT_TRUE(text.items()[0].style.outline_color->is_equal_approx(Color(0, 0, 0)));
    EXPECT_TRUE(text.items()[1].style.color->is_equal_approx(Color::from_rgba8(0x80, 0xff, 0, 0x40)));
    EXPECT_EQ(text.items()[1].style.outline_size, 0);
    // Tags still open at the end close there.
    EXPECT_EQ(text.depth(), 0u);
    // Text added after parsing must not inherit the colour that the mark-up never closed.
    text.add_text("after");
    EXPECT_FALSE(text.items().back().style.color);
}

TEST(MarkupParser, ColourNamesAndHexForms) {
    // Names match in either case.
    EXPECT_TRUE(MarkupParser::parse_color("RED")->is_equal_approx(Color(1, 0, 0)));
    EXPECT_TRUE(MarkupParser::parse_color("#bd4035")->is_equal_approx(Color::from_rgba8(0xbd, 0x40, 0x35)));
    // In the short form each digit is doubled: f, 0, a become ff, 00, aa, which is 255, 0, 170.
    EXPECT_TRUE(MarkupParser::parse_color("#f0a")->is_equal_approx(Color::from_rgba8(255, 0, 170)));
    EXPECT_TRUE(MarkupParser::parse_color("d46453")->is_equal_approx(Color::from_rgba8(0xd4, 0x64, 0x53)));
    EXPECT_TRUE(MarkupParser::parse_color("d4645380")->is_equal_approx(Color::from_rgba8(0xd4, 0x64, 0x53, 0x80)));
    // Bare digits only in the long forms, so that short names never read as colours.
    EXPECT_FALSE(MarkupParser::parse_color("bad"));
    // The right length for bare digits, but "g" is not a hex digit.
    EXPECT_FALSE(MarkupParser::parse_color("d4645g"));
    EXPECT_FALSE(MarkupParser::parse_color("#ggg"));
    // A name must match as a whole: starting with "red" is not enough.
    EXPECT_FALSE(MarkupParser::parse_color("redish"));
    EXPECT_FALSE(MarkupParser::parse_color(""));
}

}  // namespace
}  // namespace engine
