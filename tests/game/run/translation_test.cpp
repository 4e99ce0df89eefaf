/*
 * Checks how gettext PO text becomes translation tables, how plural rules choose a form, and how a
 * folder of tables is loaded and searched. Most tests parse a small text written in place, then
 * look up entries and compare the reported issues with the lines they belong to. The thread
 * through them is that a bad entry costs only itself: lookups fall back to the English text or an
 * empty string, and the rest still loads. The folder tests catch the log to see what was reported.
 * Two tests read the shipped tables, so they also fail when the content is incomplete.
 */
#include "game/run/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/build_settings.h"
#include "game/run/plural_rule.h"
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
    std::vector<Translation::Issue> issues;
    Translation table = Translation::parse_po(po, &issues);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(issues.empty()) << issues.front().what;
    EXPECT_EQ(table.get("Need more coins"), "Mehr Münzen nötig");
    // The context is part of the key: the two Sell entries live side by side. An unknown context
    // finds nothing and does not fall back to the entry without one.
    EXPECT_EQ(table.get("Sell", "button"), "Verkaufen");
    EXPECT_EQ(table.get("Sell"), "Verkauf");
    // Continued strings are joined with nothing between them; the space comes from "Two " itself.
    EXPECT_EQ(table.get("Two lines"), "Zwei\nZeilen mit \"Anführung\" und \\");
    // Fuzzy, empty, obsolete entries and the header are no translations.
    EXPECT_EQ(table.get("Rare"), "");
    EXPECT_EQ(table.get("Epic"), "");
    EXPECT_EQ(table.get("Old"), "");
    EXPECT_EQ(table.get(""), "");
    // A plain lookup of a counted text gives its first form.
    EXPECT_EQ(table.get("One hero"), "Ein Held");
    EXPECT_EQ(table.get_plural("One hero", "{n} heroes", 1), "Ein Held");
    // This header names no plural rule, so the English one applies: 7 is not 1 and takes form 1.
    EXPECT_EQ(table.get_plural("One hero", "{n} heroes", 7), "{n} Helden");
    EXPECT_EQ(table.get("Sell", "other context"), "");
    // The five are the coins text, Sell with and without its context, Two lines, and One hero,
    // whose two forms count as one entry.
    EXPECT_EQ(table.size(), 5u);
}

TEST(Translation, PluralFormsFollowTheHeadersRule) {
    // Polish: one, few (2-4 but not 12-14), many.
    const char* po = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgid "{n} coin"
msgid_plural "{n} coins"
msgstr[0] "{n} moneta"
msgstr[1] "{n} monety"
msgstr[2] "{n} monet"
)";
    std::vector<Translation::Issue> issues;
    Translation table = Translation::parse_po(po, &issues);
    EXPECT_TRUE(issues.empty()) << issues.front().what;
    EXPECT_EQ(table.plural_rule().form_count(), 3u);
    // 22 ends in 2 and 22 >= 20, so it takes form 1, while 12 is neither below 10 nor at least 20
    // and falls to form 2. 111 ends in 1 but is not 1, so it is form 2 as well. 1000004 leaves 4
    // for both remainders and takes form 1.
    const std::pair<uint64_t, const char*> cases[] = {{1, "{n} moneta"}, {2, "{n} monety"},  {4, "{n} monety"},
                                                      {5, "{n} monet"},  {12, "{n} monet"},  {22, "{n} monety"},
                                                      {0, "{n} monet"},  {111, "{n} monet"}, {1000004, "{n} monety"}};
    for (const auto& [n, form] : cases) EXPECT_EQ(table.get_plural("{n} coin", "{n} coins", n), form) << n;
    // Without an entry the English forms stand.
    EXPECT_EQ(table.get_plural("{n} life", "{n} lives", 1), "{n} life");
    // Zero counts as plural in English.
    EXPECT_EQ(table.get_plural("{n} life", "{n} lives", 0), "{n} lives");
}

TEST(Translation, PluralRulesOfCommonLanguages) {
    // Each pair holds a count and the index of the form expected for it.
    struct Case {
        const char* header;
        std::vector<std::pair<uint64_t, size_t>> forms;
    };
    // The rules need C's precedence, with nested conditionals grouping to the right. In the
    // fourth, 21 ends in 1 and is not 11 modulo 100, so it gives form 0; 11 fails that test and
    // the next one and gives 2. Division and remainder by zero count as 0 in the last rule, where
    // the processor would otherwise trap.
    const Case cases[] = {
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {5, 0}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        {"nplurals=2; plural=n != 1;", {{0, 1}, {1, 0}, {2, 1}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {25, 2}}},
        {"nplurals=4; plural=(n==1) ? 0 : (n==2) ? 1 : (n != 8 && n != 11) ? 2 : 3;", {{1, 0}, {2, 1}, {3, 2}, {8, 3}}},
        // A rule that answers beyond the count gives the last form, never an index past the forms.
        {"nplurals=2; plural=n;", {{0, 0}, {1, 1}, {7, 1}}},
        {"nplurals=2; plural=n/0 + n%0;", {{0, 0}, {9, 0}}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto rule = game::PluralRule::parse(c.header, &error);
        // Stops the test here, because the rule is dereferenced next.
        ASSERT_TRUE(rule) << c.header << ": " << error;
        for (const auto& [n, form] : c.forms) EXPECT_EQ(rule->form(n), form) << c.header << " n=" << n;
    }
    // Both parts of the header are required, and the form count has bounds at both ends: 0 and 99
    // are refused. Of the operators, a single = and a single & are not accepted, nor is any
    // variable but n.
    for (const char* bad : {"", "nplurals=2;", "plural=n!=1;", "nplurals=x; plural=n;", "nplurals=0; plural=0;",
                            "nplurals=2; plural=(n;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n = 1;",
                            "nplurals=2; plural=m;", "nplurals=2; plural=n & 1;", "nplurals=99; plural=0;"}) {
        std::string error;
        EXPECT_FALSE(game::PluralRule::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Nesting far beyond any language is refused, not followed.
    std::string deep = "nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
    // The error argument may be left out.
    EXPECT_FALSE(game::PluralRule::parse(deep));
}

TEST(Translation, BadEntriesAreLeftOutAndNamedWithTheirLineTheRestLoads) {
    // The line is where the first issue must be reported, counted from 1.
    struct Case {
        const char* name;
        const char* text;
        size_t line;
    };
    const Case cases[] = {
        {"unterminated string", "msgid \"a\nmsgstr \"b\"\n", 1},
        {"unknown escape", "msgid \"a\\q\"\nmsgstr \"b\"\n", 1},
        {"msgstr first", "msgstr \"b\"\n", 1},
        {"two msgids", "msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", 2},
        {"stray string", "\"loose\"\n", 1},
        {"unknown keyword", "msgid \"a\"\nmsgtxt \"b\"\n", 2},
        {"keyword without string", "msgid\n", 1},
        {"msgid at the end", "msgid \"x\"\nmsgstr \"y\"\n\nmsgid \"a\"\n", 4},
        {"quote inside", "msgid \"a\"b\"\nmsgstr \"c\"\n", 1},
        {"json", "{\"a\": \"b\"}", 1},
        {"plural form out of order", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"x\"\n", 3},
    };
    for (const Case& c : cases) {
        // The broken entry, then a good one: the good one loads.
        const std::string text = std::string(c.text) + "\nmsgid \"Good\"\nmsgstr \"Gut\"\n";
        std::vector<Translation::Issue> issues;
        // Cases ending in a newline get a blank line before the good entry, but the json case does
        // not. The parser therefore has to recover at the next msgid even without a blank line.
        Translation table = Translation::parse_po(text, &issues);
        ASSERT_FALSE(issues.empty()) << c.name;
        EXPECT_EQ(issues.front().line, c.line) << c.name << ": " << issues.front().what;
        EXPECT_EQ(table.get("Good"), "Gut") << c.name;
        // Nothing half read may stay behind under the broken entry's id.
        EXPECT_EQ(table.get("a"), "") << c.name;
    }
    // Nothing at all is an empty table, not an error.
    std::vector<Translation::Issue> issues;
    EXPECT_EQ(Translation::parse_po("", &issues).size(), 0u);
    EXPECT_TRUE(issues.empty());
}

TEST(Translation, ATranslationNeverReadsAPlaceholderTheEnglishTextLacks) {
    const char* po = R"(msgid ""
msgstr ""
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Sell for {x} {coins}"
msgstr "Verkaufen: {x} {coins} an {player}"

msgid "Gain {amount} {MMR}"
msgstr "{amount} {amount} {MMR}"

msgid "Hello %s"
msgstr "Hallo %s, %s"

msgid "Wins: {n}"
msgstr "Siege"

msgid "{n} reroll"
msgid_plural "{n} rerolls"
msgstr[0] "ein Neuwurf"
msgstr[1] "{n} Neuwürfe {x}"

msgid "{n} life"
msgid_plural "{n} lives"
msgstr[0] "ein Leben"
msgstr[1] "{n} Leben"

msgid "{n} hero"
msgid_plural "{n} heroes"
msgstr[0] "{n} Held"

msgid "100%% sure"
msgstr "100%% sicher"
)";
    std::vector<Translation::Issue> issues;
    Translation table = Translation::parse_po(po, &issues);
    // {player} does not occur in the English text, so the caller would have no value for it.
    EXPECT_EQ(table.get("Sell for {x} {coins}"), "");
    // Occurrences are counted, not just names: the English text has {amount} once and the
    // translation twice.
    EXPECT_EQ(table.get("Gain {amount} {MMR}"), "");
    // The second %s would read an argument that the caller never passed.
    EXPECT_EQ(table.get("Hello %s"), "");
    // Only the second form has the extra {x}, yet the whole entry is dropped and the English
    // plural stands.
    EXPECT_EQ(table.get_plural("{n} reroll", "{n} rerolls", 3), "{n} rerolls");
    // Leaving a placeholder out is the translator's choice; the count of forms must be the header's.
    EXPECT_EQ(table.get("Wins: {n}"), "Siege");
    EXPECT_EQ(table.get_plural("{n} life", "{n} lives", 1), "ein Leben");
    // The header asks for two forms and this entry has one, so it is left out even for a count of
    // 1, whose form is present.
    EXPECT_EQ(table.get_plural("{n} hero", "{n} heroes", 1), "{n} hero");
    // %% stands for a literal percent sign and is not a placeholder.
    EXPECT_EQ(table.get("100%% sure"), "100%% sicher");
    std::vector<size_t> lines;
    for (const auto& issue : issues) lines.push_back(issue.line);
    EXPECT_EQ(lines, (std::vector<size_t>{5, 8, 11, 17, 27}));
}

TEST(Translation, ABrokenPluralHeaderKeepsEnglishPluralsAndSaysWhere) {
    const char* po = R"(# a table
msgid ""
msgstr ""
"Plural-Forms: nplurals=2; plural=(n !!= 1);\n"

msgid "{n} coin"
msgid_plural "{n} coins"
msgstr[0] "{n} Münze"
msgstr[1] "{n} Münzen"

msgid "Guest"
msgstr "Gast"
)";
    std::vector<Translation::Issue> issues;
    Translation table = Translation::parse_po(po, &issues);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues.front().line, 2u);
    EXPECT_NE(issues.front().what.find("Plural-Forms"), std::string::npos);
    // The entry's two forms fit the English rule that stands in, so the translation is still used.
    EXPECT_EQ(table.get_plural("{n} coin", "{n} coins", 1), "{n} Münze");
    EXPECT_EQ(table.get_plural("{n} coin", "{n} coins", 2), "{n} Münzen");
    EXPECT_EQ(table.get("Guest"), "Gast");
}

TEST(Translations, LocaleNames) {
    // Two or three small letters, then optionally an underscore and two capitals. Names with dots
    // or slashes fail, so a locale name cannot lead to another folder.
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
    TempDir::write(dir / "ja_JP.po",
                   "msgid \"Guest\"\nmsgstr \"ゲスト\n\nmsgid \"Play\"\nmsgstr \"プレイ\"\n");  // half broken
    TempDir::write(dir / "Not-A-Locale.po", "msgid \"Guest\"\nmsgstr \"x\"\n");
    TempDir::write(dir / "en.po", "msgid \"Guest\"\nmsgstr \"Visitor\"\n");
    TempDir::write(dir / "notes.txt", "msgid \"Guest\"\nmsgstr \"x\"\n");
    // Has to exist before the load, or the messages it is asked about below would be missed.
    engine::log::Capture capture;
    Translations loaded = Translations::load_folder(dir.path());
    EXPECT_EQ(loaded.locales(), (std::vector<std::string>{"de_DE", "fr", "ja_JP"}));
    ASSERT_NE(loaded.find("fr"), nullptr);
    EXPECT_EQ(loaded.find("fr")->get("Guest"), "Invité");
    // What reads of a half-broken table is kept; the file and line of the rest are named.
    ASSERT_NE(loaded.find("ja_JP"), nullptr);
    EXPECT_EQ(loaded.find("ja_JP")->get("Play"), "プレイ");
    EXPECT_EQ(loaded.find("ja_JP")->get("Guest"), "");
    // find wants the exact name. Falling back from de to de_DE is the work of match.
    EXPECT_EQ(loaded.find("de"), nullptr);
    EXPECT_TRUE(capture.contains("ja_JP.po: line 2"));
    EXPECT_TRUE(capture.contains("en.po"));

    // A missing folder gives an empty set of tables, not a failure.
    EXPECT_TRUE(Translations::load_folder(dir / "missing").locales().empty());
}

TEST(Translations, ALocaleFindsTheTableOfItsLanguage) {
    Translations tables;
    // Empty tables are enough, as match goes by the locale names alone.
    for (const char* locale : {"de_CH", "de_DE", "pt_BR", "pt_PT", "zh_CN", "zh_TW", "fr"}) tables.add(locale, {});
    // An exact name wins. Otherwise the region that repeats the language is preferred, so de_AT
    // gets de_DE although de_CH was added first. With no such region, zh_HK takes zh_CN, the first
    // of its language, and fr_CA takes the bare fr. An unknown or empty language gives an empty
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "de_DE"}, {"de_AT", "de_DE"}, {"de", "de_DE"},    {"de_CH", "de_CH"},
        {"pt", "pt_PT"},    {"pt_BR", "pt_BR"}, {"pt_AO", "pt_PT"}, {"zh_HK", "zh_CN"},
        {"fr_CA", "fr"},    {"ru_RU", ""},      {"", ""},           {"_DE", ""},
    };
    for (const auto& [wanted, found] : cases) EXPECT_EQ(tables.match(wanted), found) << wanted;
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
    // The comparison adds 1 for each .po file. Matching the number of locales shows that none was
    // passed over, for instance because of its name.
    for (const auto& item : std::filesystem::directory_iterator(folder)) files += item.path().extension() == ".po";
    EXPECT_EQ(loaded.locales().size(), files);
}

// A new text of the game fails here until every shipped language has it.
TEST(Translations, EveryShippedTableTranslatesEveryTextOfTheTemplate) {
    const auto folder = std::filesystem::path(game::build_settings::CONTENT_DIR) / Translations::FOLDER;
    std::ifstream in(folder / "ninefold.pot");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Translation::Issue> issues;
    // Reads raw entries because a table leaves out those with an empty msgstr, which is what a
    // template consists of.
    const std::vector<Translation::Entry> entries = Translation::read_entries(text.str(), &issues);
    EXPECT_TRUE(issues.empty());
    // The header counts as an entry too, so more than one is needed to have any text. A template
    // that could not be opened also ends here, since it reads as empty text.
    ASSERT_GT(entries.size(), 1u);
    const Translations loaded = Translations::load_folder(folder);
    // With no tables the loop below would pass without comparing anything.
    ASSERT_FALSE(loaded.locales().empty());
    for (const std::string& locale : loaded.locales()) {
        const Translation& table = *loaded.find(locale);
        std::vector<std::string> missing;
        for (const Translation::Entry& entry : entries) {
            // The empty id is the header, which is no text of the game. Passing the context
            // matters, since the same id may exist under another one.
            if (!entry.id.empty() && !table.contains(entry.id, entry.context)) missing.push_back(entry.id);
        }
        EXPECT_TRUE(missing.empty()) << locale << " lacks " << missing.size() << " texts, the first: \""
                                     << missing.front() << "\"";
    }
}

// A counted text is there only with every form its language's rule has.
TEST(Translation, ContainsMessagesAndCountedTextsWithAllTheirForms) {
    const Translation table = Translation::parse_po(
        "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
        "msgid \"Back\"\nmsgstr \"Zurück\"\n\n"
        "msgctxt \"menu\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n\n"
        "msgid \"{n} coin\"\nmsgid_plural \"{n} coins\"\nmsgstr[0] \"{n} Münze\"\nmsgstr[1] \"{n} Münzen\"\n\n"
        "msgid \"Untranslated\"\nmsgstr \"\"\n");
    EXPECT_TRUE(table.contains("Back"));
    EXPECT_TRUE(table.contains("Play", "menu"));
    // Play was translated only under the menu context.
    EXPECT_FALSE(table.contains("Play"));
    EXPECT_TRUE(table.contains("{n} coin"));
    EXPECT_FALSE(table.contains("Untranslated"));
    EXPECT_FALSE(table.contains("Missing"));

    // Built by hand because parse_po drops an entry with too few forms. The copied rule asks for
    // two forms and the entry gets one, so contains must say no.
    Translation short_of_forms;
    short_of_forms.set_plural_rule(table.plural_rule());
    short_of_forms.set_plural("{n} coin", {"{n} Münze"});
    EXPECT_FALSE(short_of_forms.contains("{n} coin"));
}

}  // namespace
