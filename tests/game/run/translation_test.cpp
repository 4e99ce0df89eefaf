#include "game/run/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "game/build_settings.h"
#include "game/run/translations.h"
#include "support/temp_dir.h"

namespace {

using game::Translation;
using game::Translations;
using test_support::TempDir;

TEST(Translation, ReadsEntriesContextsContinuationsAndEscapes) {
    const char* po = R"(# German
msgid ""
msgstr ""
"Language: de_DE\n"
"Content-Type: text/plain; charset=UTF-8\n"

#: shop
msgid "Need more coins"
msgstr "Mehr Münzen nötig"

msgctxt "button"
msgid "Sell"
msgstr "Verkaufen"

msgid "Sell"
msgstr "Verkauf"

msgid ""
"Two "
"lines"
msgstr "Zwei\n"
"Zeilen mit \"Anführung\" und \\"

#, fuzzy
msgid "Rare"
msgstr "Selten?"

#, c-format
msgid "Epic"
msgstr ""

#~ msgid "Old"
#~ msgstr "Alt"

msgid "One hero"
msgid_plural "{n} heroes"
msgstr[0] "Ein Held"
msgstr[1] "{n} Helden"
)";
    std::string error;
    auto table = Translation::parse_po(po, &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->get("Need more coins"), "Mehr Münzen nötig");
    EXPECT_EQ(table->get("Sell", "button"), "Verkaufen");
    EXPECT_EQ(table->get("Sell"), "Verkauf");
    EXPECT_EQ(table->get("Two lines"), "Zwei\nZeilen mit \"Anführung\" und \\");
    // Fuzzy, empty, obsolete entries and the header are no translations.
    EXPECT_EQ(table->get("Rare"), "");
    EXPECT_EQ(table->get("Epic"), "");
    EXPECT_EQ(table->get("Old"), "");
    EXPECT_EQ(table->get(""), "");
    EXPECT_EQ(table->get("One hero"), "Ein Held");
    EXPECT_EQ(table->get("Sell", "other context"), "");
    EXPECT_EQ(table->size(), 5u);
}

TEST(Translation, RefusesTextThatIsNoPoFile) {
    struct Case {
        const char* name;
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"unterminated string", "msgid \"a\nmsgstr \"b\"\n", "line 1"},
        {"unknown escape", "msgid \"a\\q\"\nmsgstr \"b\"\n", "line 1"},
        {"msgstr first", "msgstr \"b\"\n", "line 1"},
        {"two msgids", "msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", "line 2"},
        {"stray string", "\"loose\"\n", "line 1"},
        {"unknown keyword", "msgid \"a\"\nmsgtxt \"b\"\n", "line 2"},
        {"keyword without string", "msgid\n", "line 1"},
        {"msgid at the end", "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"c\"\n", "line 5"},
        {"quote inside", "msgid \"a\"b\"\nmsgstr \"c\"\n", "line 1"},
        {"json", "{\"a\": \"b\"}", "line 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Translation::parse_po(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.name << ": " << error;
    }
    // Nothing at all is an empty table, not an error.
    auto empty = Translation::parse_po("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
}

TEST(Translations, LocaleNames) {
    for (const char* good : {"de", "de_DE", "zh_TW", "fil", "fil_PH"}) EXPECT_TRUE(Translations::is_locale_name(good));
    for (const char* bad :
         {"", "d", "DE", "de_de", "de-DE", "de_DEU", "../de", "de_DE.UTF-8", "abcd", "de_D", "de/x"}) {
        EXPECT_FALSE(Translations::is_locale_name(bad)) << bad;
    }
}

TEST(Translations, LoadsEveryGoodTableOfAFolderAndLeavesTheRestOut) {
    TempDir dir;
    TempDir::write(dir / "de_DE.po", "msgid \"Guest\"\nmsgstr \"Gast\"\n");
    TempDir::write(dir / "fr.po", "msgid \"Guest\"\nmsgstr \"Invité\"\n");
    TempDir::write(dir / "ja_JP.po", "msgid \"Guest\"\nmsgstr \"ゲスト\n");  // broken
    TempDir::write(dir / "Not-A-Locale.po", "msgid \"Guest\"\nmsgstr \"x\"\n");
    TempDir::write(dir / "en.po", "msgid \"Guest\"\nmsgstr \"Visitor\"\n");
    TempDir::write(dir / "notes.txt", "msgid \"Guest\"\nmsgstr \"x\"\n");
    engine::log::Capture capture;
    Translations loaded = Translations::load_folder(dir.path());
    EXPECT_EQ(loaded.locales(), (std::vector<std::string>{"de_DE", "fr"}));
    ASSERT_NE(loaded.find("fr"), nullptr);
    EXPECT_EQ(loaded.find("fr")->get("Guest"), "Invité");
    EXPECT_EQ(loaded.find("ja_JP"), nullptr);
    EXPECT_EQ(loaded.find("de"), nullptr);
    EXPECT_TRUE(capture.contains("ja_JP.po: line 2"));
    EXPECT_TRUE(capture.contains("en.po"));

    EXPECT_TRUE(Translations::load_folder(dir / "missing").locales().empty());
}

TEST(Translations, ShippedTablesAllLoad) {
    auto folder = std::filesystem::path(game::build_settings::CONTENT_DIR) / Translations::FOLDER;
    engine::log::Capture capture;
    Translations loaded = Translations::load_folder(folder);
    EXPECT_EQ(capture.count(engine::log::Level::WARNING), 0u);
    ASSERT_NE(loaded.find("de_DE"), nullptr);
    EXPECT_EQ(loaded.find("de_DE")->get("Legendary"), "Legendär");
    ASSERT_NE(loaded.find("ja_JP"), nullptr);
    EXPECT_EQ(loaded.find("ja_JP")->get("Guest"), "ゲスト");
    size_t files = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) files += item.path().extension() == ".po";
    EXPECT_EQ(loaded.locales().size(), files);
}

}  // namespace
