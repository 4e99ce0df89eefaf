// Numbers and titles in the game's pixel font: in every shipped language each text
// shown that way is drawn by the font chosen for it, with no replacement boxes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/ui/font_library.h"
#include "engine/media/ui/label.h"
#include "game/build_settings.h"
#include "game/run/translation.h"
#include "game/run/translations.h"
#include "game/ui/views/screen_kit.h"

namespace game {
namespace {

// Lays out texts with the display flag set and looks at the font each glyph was given. SetUp adds
// the pixel font to a library and points a theme at it; title_fonts puts a text through a real
// label, reports glyphs their font lacks and returns the fonts used. One test feeds it the
// translation tables, the other compares the returned fonts with the expected face.
class DisplayFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = engine::FontLibrary::open(engine::FontLibrary::system_paths());
        ASSERT_TRUE(fonts);
        ScreenKit::add_pixel_font(*fonts, std::string(build_settings::ASSETS_DIR));
        ASSERT_NE(fonts->display_face(), nullptr);
        theme = std::make_shared<engine::Theme>();
        // The theme holds a bare pointer into the optional, so fonts must stay in place while a
        // label uses the theme.
        theme->fonts = &*fonts;
    }

    // The font each glyph of a title takes; fails for a glyph that font cannot draw.
    std::vector<const engine::Font*> title_fonts(const std::string& text, const std::string& where) {
        engine::Label label(text);
        label.set_theme(theme);
        label.set_font_size(40);
        label.set_display(true);
        std::vector<const engine::Font*> used;
        for (const auto& glyph : label.layout().glyphs()) {
            if (glyph.codepoint == U'\n') continue;
            EXPECT_TRUE(glyph.font->has_glyph(glyph.codepoint))
                << where << ": U+" << std::hex << static_cast<uint32_t>(glyph.codepoint) << " of \"" << text << "\"";
            used.push_back(glyph.font);
        }
        return used;
    }

    std::optional<engine::FontLibrary> fonts;
    std::shared_ptr<engine::Theme> theme;
};

TEST_F(DisplayFontTest, EveryTextOfEveryShippedTableIsDrawnByTheFontChosenForIt) {
    const auto folder = std::filesystem::path(build_settings::CONTENT_DIR) / Translations::FOLDER;
    std::ifstream in(folder / "ninefold.pot");
    std::stringstream pot;
    pot << in.rdbuf();
    const std::vector<Translation::Entry> entries = Translation::read_entries(pot.str());
    // A template that could not be read gives empty text; the count stops the test before the loop
    // can pass over nothing.
    ASSERT_GT(entries.size(), 100u);
    const Translations loaded = Translations::load_folder(folder);
    ASSERT_GE(loaded.locales().size(), 2u);
    for (const Translation::Entry& entry : entries) {
        // In a gettext template the empty id holds the header, which is not screen text.
        if (entry.id.empty()) continue;
        title_fonts(entry.id, "en");
        for (const std::string& locale : loaded.locales()) {
            const Translation& table = *loaded.find(locale);
            if (entry.plural_id.empty()) {
                title_fonts(std::string(table.get(entry.id, entry.context)), locale);
            } else {
                // Plural rules differ by language: 21 takes the form of 1 in Russian but that of 5
                // in Polish, so several counts are tried.
                for (uint64_t n : {1, 2, 5, 21})
                    title_fonts(std::string(table.get_plural(entry.id, entry.plural_id, n, entry.context)), locale);
            }
        }
    }
}

TEST_F(DisplayFontTest, GermanTitlesAndNumbersArePixelTextAndJapaneseTitlesTheCjkFace) {
    // Fonts are compared by address, so the size must be the 40 that title_fonts sets.
    const engine::Font* pixel = fonts->display(40);
    ASSERT_NE(pixel, nullptr);
    const engine::Font* bold = &fonts->bold(40);
    const struct {
        const char* text;
        const engine::Font* font;
    } cases[] = {
        {"Wähle ein Relikt", pixel},
        {"Größe: 12 × 3", pixel},
        {"-25", pixel},
        {"レリックを選ぼう", bold},
        {"ラウンド 3", bold},  // one script the pixel font lacks: all in the face that has it
        {"Café", bold},
    };
    for (const auto& c : cases)
        for (const engine::Font* used : title_fonts(c.text, "case")) EXPECT_EQ(used, c.font) << c.text;
}

}  // namespace
}  // namespace game
