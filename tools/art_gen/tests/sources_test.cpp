// The readers of the text sources and the drawing rules every picture shares.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "asset_set.h"
#include "canvas.h"
#include "font_sheet.h"
#include "hero_descriptor.h"
#include "part_library.h"
#include "pixel_map.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps two test programs that run at once out of each other's folder.
// Nothing is created here; temp_file does that.
fs::path temp_dir() {
    return fs::temp_directory_path() / ("art_gen_tests_" + std::to_string(::getpid()));
}

// The source files the tests write go when the program ends.
struct TempDirCleanup {
    ~TempDirCleanup() { fs::remove_all(temp_dir()); }
} cleanup;

// Writes the text into temp_dir and returns the path. The stream is a temporary that ends with its
// statement, so the file is flushed and closed before a reader opens it. A repeated name
// overwrites the earlier file, as the loops over broken texts do.
std::string temp_file(const std::string& name, const std::string& text) {
    fs::path dir = temp_dir();
    fs::create_directories(dir);
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
}

// KNIGHT sets hat from level 1 and hat@2 from level 2, so level 3, with no key of its own, still
// reads plume. The indented line goes on with KNIGHT, which is why only two heroes are counted.
TEST(HeroDescriptorTest, LevelKeysTakeOverFromTheirLevelOn) {
    auto heroes = art::HeroDescriptor::load(temp_file("heroes.txt",
                                                      "# a comment\n"
                                                      "KNIGHT hat=helm p=#102030 hat@2=plume\n"
                                                      "  weapon=sword weapon@3=big_sword\n"
                                                      "SLIME body=shape\n"));
    ASSERT_TRUE(heroes.has_value());
    ASSERT_EQ(heroes->size(), 2u);
    const auto& knight = (*heroes)[0];
    EXPECT_EQ(knight.get_or("hat", 1, ""), "helm");
    EXPECT_EQ(knight.get_or("hat", 2, ""), "plume");
    EXPECT_EQ(knight.get_or("hat", 3, ""), "plume");
    EXPECT_EQ(knight.get_or("weapon", 2, ""), "sword");
    EXPECT_EQ(knight.get_or("weapon", 3, ""), "big_sword");
    // A '#' inside a value is a colour, not a comment.
    EXPECT_EQ(knight.get_or("p", 1, ""), "#102030");
    EXPECT_FALSE((*heroes)[1].get("hat", 3).has_value());
}

TEST(HeroDescriptorTest, BrokenLinesAreRefused) {
    // In turn: a hero named twice, a level of 4 where the test above goes up to 3, a key without a
    // value, and an indented line with no hero before it to continue. One such line refuses the
    // whole file.
    for (const char* text : {"KNIGHT hat=a\nKNIGHT hat=b\n", "KNIGHT hat@4=crown\n", "KNIGHT hat\n", "  hat=a\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(art::HeroDescriptor::load(temp_file("bad.txt", text)).has_value());
    }
}

TEST(PartLibraryTest, RowsAndCommandsFillTheGrid) {
    art::PartLibrary parts;
    ASSERT_TRUE(parts.load_file(temp_file("parts.txt",
                                          "part rows anchor 1 2\n"
                                          "ab.\n"
                                          "..c\n"
                                          "end\n"
                                          "part drawn 5x5\n"
                                          "rect 1 1 3 2 m\n"
                                          "px 0 4 4 4 e\n"
                                          "end\n")));
    const art::PixelMap* rows = parts.find("rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->width(), 3);
    EXPECT_EQ(rows->height(), 2);
    EXPECT_EQ(rows->at(1, 0), 'b');
    EXPECT_EQ(rows->at(2, 1), 'c');
    EXPECT_EQ(rows->anchor_x(), 1);
    // The anchor's y of 2 is one past the last row (0 to 1), so an anchor need not lie inside the
    // grid.
    EXPECT_EQ(rows->anchor_y(), 2);
    const art::PixelMap* drawn = parts.find("drawn");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->at(1, 1), 'm');
    EXPECT_EQ(drawn->at(3, 2), 'm');
    EXPECT_EQ(drawn->at(4, 2), '.');
    // One px command takes several points before its letter: here 0 4 and 4 4.
    EXPECT_EQ(drawn->at(0, 4), 'e');
    EXPECT_EQ(drawn->at(4, 4), 'e');
    EXPECT_EQ(parts.find("missing"), nullptr);
}

TEST(PartLibraryTest, BrokenFilesAreRefused) {
    // The cases are a part with no end, a name used twice, a width of zero, a row outside a part,
    // and a rect with too few numbers.
    for (const char* text : {"part a\nxx\n", "part a\nx\nend\npart a\nx\nend\n", "part a 0x3\nend\n", "rows first\n",
                             "part a 3x3\nrect 1 1 m\nend\n"}) {
        SCOPED_TRACE(text);
        art::PartLibrary parts;
        EXPECT_FALSE(parts.load_file(temp_file("bad_parts.txt", text)));
    }
}

TEST(FontSheetTest, GlyphNamesAreTheCharacterOrItsCodePoint) {
    // An empty optional marks a refused name: a digit that is not hexadecimal, U+ without digits,
    // more than one character, a control character, the lone first byte of a two-byte UTF-8
    // sequence, and a number beyond Unicode's last code point, 10FFFF.
    const struct {
        const char* name;
        std::optional<char32_t> codepoint;
    } cases[] = {
        {"A", U'A'},      {"7", U'7'},           {"ä", U'ä'},    {"ß", U'ß'},         {"…", U'…'},
        {"U+0020", U' '}, {"U+201E", U'\u201e'}, {"U+20g0", {}}, {"U+", {}},          {"AB", {}},
        {"glyph_A", {}},  {"\x01", {}},          {"\xc3", {}},   {"U+123456789", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(art::FontSheet::codepoint_of(c.name), c.codepoint) << c.name;
}

TEST(FontSheetTest, GlyphsArePlacedApartAndWrongOnesAreReported) {
    art::PartLibrary glyphs;
    std::string rows;
    for (int i = 0; i < art::FontSheet::GLYPH_HEIGHT; ++i) rows += i == 3 ? "x.x\n" : "...\n";
    ASSERT_TRUE(glyphs.load_file(temp_file("pixel_font.txt", "part 1\n" + rows + "end\npart U+0031\n" + rows +
                                                                 "end\npart Q\nxx\nend\npart glyph\n" + rows +
                                                                 "end\npart 2\n" + rows + "end\n")));
    art::AssetSet out;
    std::vector<std::string> errors;
    art::FontSheet(glyphs).build(out, errors);
    // "1" twice, "Q" too short, "glyph" no character.
    ASSERT_EQ(errors.size(), 3u);
    // The messages are looked for in any order, and the count above rules out extra ones. The 11
    // is written out, so it has to change with GLYPH_HEIGHT.
    for (const char* fault : {"\"U+0031\" drawn twice", "\"Q\" is not 11 rows tall", "\"glyph\" names no character"})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [fault](const std::string& e) {
            return e.find(fault) != std::string::npos;
        })) << fault;
    ASSERT_EQ(out.files().count("fonts/pixel_font.png"), 1u);
    auto sheet = engine::Image::decode_png(out.files().at("fonts/pixel_font.png"));
    ASSERT_TRUE(sheet);
    // "1" at (1, 1) and "2" after it with one free column: their ink on row 1 + 3.
    EXPECT_EQ(sheet->get_pixel(1, 4).a, 255);
    EXPECT_EQ(sheet->get_pixel(4, 4).a, 0);
    EXPECT_EQ(sheet->get_pixel(5, 4).a, 255);
    const std::vector<uint8_t>& json = out.files().at("fonts/pixel_font.json");
    const std::string text(json.begin(), json.end());
    // Code point 50 is the character 2. Its x is 5 because the first glyph takes columns 1 to 3
    // and column 4 stays free.
    EXPECT_NE(text.find("{\"codepoint\":50,\"x\":5,\"y\":1,\"width\":3}"), std::string::npos) << text;
}

TEST(PixelMapTest, FlippingMirrorsPixelsAndAnchor) {
    art::PixelMap m("m", 3, 1);
    m.put(0, 0, 'a');
    m.set_anchor(0, 0);
    art::PixelMap f = m.flipped();
    // Column x goes to width - 1 - x, so 0 becomes 2 in a map three wide. The anchor moves the
    // same way and so stays on the same pixel of the picture.
    EXPECT_EQ(f.at(2, 0), 'a');
    EXPECT_EQ(f.at(0, 0), '.');
    EXPECT_EQ(f.anchor_x(), 2);
}

TEST(PixelMapTest, BallsShadeTheirLowerSide) {
    art::PixelMap m("ball", 9, 9);
    // Centre (4, 4) with radius 4 spans 0 to 8, which just fills the 9x9 map.
    ASSERT_TRUE(m.run_command("ball 4 4 4 4 a"));
    EXPECT_EQ(m.at(4, 0), 'a');  // lit top
    EXPECT_EQ(m.at(4, 8), 'A');  // shadowed bottom
    EXPECT_EQ(m.at(0, 0), '.');  // outside the circle
}

TEST(CanvasTest, OutlineHugsTheSilhouetteAndTopsAreLit) {
    art::SlotColors colors;
    const engine::Color8 base{100, 150, 200, 255};
    colors.set('a', base);
    art::Canvas c(5, 5);
    art::PixelMap dot("dot", 1, 2);
    dot.put(0, 0, 'a');
    dot.put(0, 1, 'a');
    // The dot's anchor is still (0, 0), so its pixels land on (2, 2) and (2, 3), with room on
    // every side for the outline.
    c.draw(dot, 2, 2, colors);
    engine::Image img = c.finish();
    // The two pixels themselves: the top one lit, the lower one in its base tone.
    EXPECT_NE(img.get_pixel(2, 2), base);
    EXPECT_EQ(img.get_pixel(2, 3), base);
    // Four-neighbours get an opaque dark outline, diagonals stay clear.
    for (auto [x, y] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{2, 4}}) {
        engine::Color8 o = img.get_pixel(x, y);
        EXPECT_EQ(o.a, 255) << x << "," << y;
        // Dark means a channel sum below the base's 100 + 150 + 200 = 450; the exact shade is left
        // open.
        EXPECT_LT(o.r + o.g + o.b, base.r + base.g + base.b);
    }
    EXPECT_EQ(img.get_pixel(1, 1).a, 0);
    EXPECT_EQ(img.get_pixel(3, 4).a, 0);
}

TEST(CanvasTest, DrawingBehindKeepsWhatIsThere) {
    art::SlotColors colors;
    colors.set('a', {10, 10, 10, 255});
    colors.set('b', {200, 200, 200, 255});
    art::Canvas c(3, 1);
    art::PixelMap one("one", 1, 1), three("three", 3, 1);
    one.put(0, 0, 'a');
    for (int x = 0; x < 3; ++x) three.put(x, 0, 'b');
    c.draw(one, 1, 0, colors);
    // The wide map spans all three cells, but only the empty ones, 0 and 2, take its colour.
    c.draw_behind(three, 0, 0, colors);
    EXPECT_EQ(c.color(0, 0).r, 200);
    EXPECT_EQ(c.color(1, 0).r, 10);
    EXPECT_EQ(c.color(2, 0).r, 200);
}

TEST(AssetSetTest, WriteThenCompareFindsChangedMissingAndStaleFiles) {
    fs::path root = fs::temp_directory_path() / ("art_gen_assets_" + std::to_string(::getpid()));
    // A failed ASSERT leaves the test before its last line, so a folder from an earlier run with
    // the same process id may still be here.
    fs::remove_all(root);
    art::AssetSet set;
    set.add_text("ui/a.json", "{}\n");
    set.add_text("ui/b.json", "[]\n");
    fs::create_directories(root / "ui");
    std::ofstream(root / "ui" / "old.png") << "x";
    std::ofstream(root / "ui" / "README.md") << "notes";
    ASSERT_TRUE(set.write(root.string(), {"ui"}));
    EXPECT_TRUE(set.compare(root.string(), {"ui"}).empty());
    EXPECT_FALSE(fs::exists(root / "ui" / "old.png"));   // stale files go
    EXPECT_TRUE(fs::exists(root / "ui" / "README.md"));  // notes stay

    std::ofstream(root / "ui" / "a.json") << "changed";
    fs::remove(root / "ui" / "b.json");
    std::ofstream(root / "ui" / "extra.png") << "x";
    auto diffs = set.compare(root.string(), {"ui"});
    // The whole vector is compared, so the order of the entries is pinned too. README.md is not
    // listed although the set does not hold it.
    EXPECT_EQ(diffs, (std::vector<std::string>{"differs ui/a.json", "missing ui/b.json", "stale ui/extra.png"}));
    fs::remove_all(root);
}

}  // namespace
