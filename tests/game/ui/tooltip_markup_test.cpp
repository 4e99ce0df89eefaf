// The tooltip mark-up: a table of texts and the runs they give, the width
// estimate, and outside values that must never become tags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/tooltip_markup.h"
#include "tooltip_describe.h"

namespace game {
namespace {

using test_support::describe;

// 10 px per byte, 12 in bold; hero icons 40 wide, gems 20.
class FakeMeasure : public TooltipMeasure {
public:
    // Counts bytes, not glyphs, so the expected widths can be worked out by hand from ASCII text:
    // "ab" is 20, or 24 in bold.
    float text_width(std::string_view utf8, bool bold) const override {
        return static_cast<float>(utf8.size()) * (bold ? 12.0f : 10.0f);
    }
    // The level is part of the width so that the width test can tell levels apart: a hero of level
    // 2 gives 42.
    float hero_icon_width(const CharacterData&, int level) const override { return 40.0f + level; }
    float rarity_icon_width(Rarity::Value) const override { return 20; }
};

std::shared_ptr<const TooltipLinkTarget> target(std::string title, std::string icon = "icon.png") {
    auto t = std::make_shared<TooltipLinkTarget>();
    t->title = std::move(title);
    t->icon = std::move(icon);
    return t;
}

// env holds pointers to titles and measure, and its find_hero captures this, so env is usable only
// while the fixture lives.
class TooltipMarkupTest : public ::testing::Test {
protected:
    TooltipMarkupTest() {
        // Titles are found whatever their case: {attack}, {ATTACK} and [attack] all give the link
        // titled "Attack".
        titles = TooltipMarkup::make_title_table(
            {target("Attack"), target("Coins"), target("effect strength"), target("Rarity"), target("Level 2")});
        knight.type = CharacterData::KNIGHT;
        env.titles = &titles;
        env.measure = &measure;
        // Knows only the upper-case name while the mark-up writes [cd:knight:2], so the parser has
        // to raise the case before it asks. A null result leaves the tag as text, as [cd:nobody:1]
        // shows.
        env.find_hero = [this](std::string_view type) -> const CharacterData* {
            return type == "KNIGHT" ? &knight : nullptr;
        };
        // For a name that gives nullopt the tag shows as text, and this is not reported as an
        // issue.
        env.game_value = [](std::string_view name) -> std::optional<std::string> {
            if (name == "max_wins") return "10";
            return std::nullopt;
        };
    }

    // Parses into an empty label at start width 0. Tests that need another start or a label with
    // text in it call TooltipMarkup::parse themselves.
    TooltipText parse(std::string_view text, const TooltipValues& values = {}) {
        return TooltipMarkup::parse(env, text, {}, 0, values);
    }

    FakeMeasure measure;
    TooltipMarkup::TitleTable titles;
    CharacterData knight;
    TooltipMarkup::Environment env;
};

TEST_F(TooltipMarkupTest, TextsGiveTheirRuns) {
    // The joiner is expected where a digit and a space come before an icon, as in "3 {attack}". "x
    // {attack}" has no digit and gets none.
    const std::string wj(TooltipMarkup::WORD_JOINER);
    struct Case {
        std::string markup;
        std::string runs;
    };
    // A missing hero level counts as 1, and colours come out as lower-case hex, so red is #ff0000.
    // An icon or a game value ends the bold for the runs after it, which is why " each" and "
    // after" are plain. One [plvl] stays the same link, L0, over three runs of different style.
    // Tags that fail show with braces even when written in square brackets, and {NoThing} shows in
    // lower case.
    const std::vector<Case> cases = {
        {"plain words", "\"plain words\""},
        {"3 {attack}", "\"3 " + wj + "\" | <link:Attack>"},
        {"{ATTACK}", "<link:Attack>"},
        {"[attack]", "<link:Attack>"},
        {"x {attack}", "\"x \" | <link:Attack>"},
        {"[b]1 {coins} each[/b]", "b \"1 " + wj + "\" | <link:Coins> | \" each\""},
        {"{max_wins} wins", "\"10 wins\""},
        {"{nothing} here", "\"{nothing} here\""},
        {"{NoThing}", "\"{nothing}\""},
        {"[cd:knight:2]", "<hero:KNIGHT:2>"},
        {"[cd:knight]", "<hero:KNIGHT:1>"},
        {"[rarity:epic]", "<rarity:EPIC>"},
        {"{level 2}", "<link:Level 2>"},
        {"[color=red]2[/color][b]x[/b]", "c=#ff0000 \"2\" | b \"x\""},
        {"[color=#BD4035]a[/color]b", "c=#bd4035 \"a\" | \"b\""},
        {"[outline_size=4]o[/outline_size]", "o=4 \"o\""},
        {"[b]bold {max_wins} after", "b \"bold 10\" | \" after\""},
        {"[plvl]1/[b][color=#928fb8][outline_size=4]2[/outline_size][/color][/b]/3[/plvl] {attack}",
         "L0 \"1/\" | b c=#928fb8 o=4 L0 \"2\" | L0 \"/3\" | \" " + wj + "\" | <link:Attack>"},
        // Malformed or unknown tags show as they were written.
        {"a [foo:bar] b", "\"a {foo:bar} b\""},
        {"[cd:nobody:1]", "\"{cd:nobody:1}\""},
        {"[cd:knight:7]", "\"{cd:knight:7}\""},
        {"[rarity:shiny]", "\"{rarity:shiny}\""},
        {"open {brace", "\"open {brace\""},
        {"empty {} tag", "\"empty {} tag\""},
        {"[color=notacolour]x", "\"{color=notacolour}x\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(parse(c.markup)), c.runs) << c.markup;
    }
}

TEST_F(TooltipMarkupTest, MalformedTagsAreReportedAndWellFormedOnesAreNot) {
    for (const char* bad : {"[foo:bar]", "[cd:nobody]", "{oops", "{}", "[rarity:x]"}) {
        EXPECT_FALSE(parse(bad).issues.empty()) << bad;
    }
    // {unknown_word} counts as well formed although no value is found for it; a colon tag of an
    // unknown kind, such as [foo:bar], does not.
    for (const char* good : {"[b]x[/b]", "{unknown_word}", "[cd:knight:3]", "3 {coins}"}) {
        EXPECT_TRUE(parse(good).issues.empty()) << good;
    }
}

TEST_F(TooltipMarkupTest, LinksPointAtWhatTheyName) {
    TooltipText text = parse("[plvl]1/2/3[/plvl] [cd:knight] [rarity:rare] {coins}");
    // Stops the test on a wrong count, because the lines below index up to links[3].
    ASSERT_EQ(text.links.size(), 4u);
    // Links stand in the order of the text. [plvl] names no target itself and leads to the table's
    // "effect strength" entry. std::get throws if the link holds another kind of data, so the kind
    // is checked too.
    EXPECT_EQ(std::get<const TooltipLinkTarget*>(text.links[0]->tooltip_link_data)->title, "effect strength");
    EXPECT_TRUE(text.links[0]->is_text);
    // Compares addresses: the link must refer to the very record that find_hero returned, not to a
    // copy.
    EXPECT_EQ(std::get<const CharacterData*>(text.links[1]->tooltip_link_data), &knight);
    EXPECT_EQ(std::get<Rarity::Value>(text.links[2]->tooltip_link_data), Rarity::RARE);
    EXPECT_EQ(std::get<const TooltipLinkTarget*>(text.links[3]->tooltip_link_data)->title, "Coins");
    EXPECT_FALSE(text.links[3]->is_text);
    // Nothing has laid the text out here, so the icon still has the marker for no rectangle.
    EXPECT_EQ(text.links[3]->get_rect(), RichTextIcon::UNSET_RECT);
}

TEST_F(TooltipMarkupTest, OutsideValuesStayPlainTextAndOwnValuesAreMarkup) {
    // x is given as a plain string and is read as mark-up, which makes its 3 bold. name is wrapped
    // by outside(), so its tags stay letters, even {attack}, which is a known title.
    TooltipText text = parse("Deck: {name}. {x} damage",
                             {{"name", TooltipValue::outside("[cd:x] {b}evil[/b] {attack}")}, {"x", "[b]3[/b]"}});
    // The outside value joins the text around it in one run, and [cd:x] keeps its square brackets,
    // where a failed tag of the mark-up itself would show as {cd:x}.
    EXPECT_EQ(describe(text), "\"Deck: [cd:x] {b}evil[/b] {attack}. \" | b \"3\" | \" damage\"");
    EXPECT_TRUE(text.issues.empty());
    EXPECT_TRUE(text.links.empty());
    // Braces around an outside value do not make it a tag either.
    EXPECT_EQ(describe(parse("{{n}}", {{"n", TooltipValue::outside("attack")}})), "\"{attack}\"");
    // Marker bytes written into the mark-up itself are dropped, not read as outside values.
    EXPECT_EQ(describe(parse("a\x1e"
                             "0\x1f"
                             "b",
                             {{"n", TooltipValue::outside("X")}})),
              "\"a0b\"");
}

TEST_F(TooltipMarkupTest, TheTextIsTranslatedWholeBeforeValuesGoIn) {
    // Matches the text only while {x} is still in it. Had the value gone in first, the key would
    // be "Gain 2 {coins}" and the English text would come back.
    env.translate = [](std::string_view t) -> std::string {
        if (t == "Gain {x} {coins}") return "Erhalte {x} {coins}";
        return std::string(t);
    };
    // The joiner is decided after the values are in: the digit before the icon comes from x.
    EXPECT_EQ(describe(parse("Gain {x} {coins}", {{"x", "2"}})),
              "\"Erhalte 2 " + std::string(TooltipMarkup::WORD_JOINER) + "\" | <link:Coins>");
}

TEST_F(TooltipMarkupTest, WidthEstimateCountsRunsIconsAndPlaceholders) {
    struct Case {
        std::string markup;
        float start;
        float width;
    };
    // The start is part of the result, so "abc" at 50 gives 50 + 30 = 80. "[b]ab[/b]c" is 2 * 12 +
    // 10 = 34, and {unknown} is measured as its nine written characters. A hundred letters would
    // take 1000, but the estimate stops at 600.
    const std::vector<Case> cases = {
        {"abc", 0, 30},
        {"abc", 50, 80},
        {"[b]ab[/b]c", 0, 34},
        {"ab {attack}", 0, 30 + 36},                      // "ab " and the icon
        {"[b]a {coins} b[/b]", 0, 12 * 2 + 36 + 12 * 2},  // bold runs stay bold for measuring after the icon
        {"[cd:knight:2]", 0, 42},
        {"[rarity:epic]", 0, 20},
        {"{max_wins}", 0, 20},
        {"{unknown}", 0, 90},
        {std::string(100, 'w'), 0, 600},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TooltipMarkup::parse(env, c.markup, {}, c.start).min_width, c.width) << c.markup;
    }
}

TEST_F(TooltipMarkupTest, AppendingKeepsWhatTheLabelHeld) {
    TooltipText first = parse("7");
    // " {coins}" has no digit of its own, so the joiner can come only from looking back at the "7"
    // already in the label. The new space also extends that run instead of starting another.
    TooltipText both = TooltipMarkup::parse(env, " {coins}", std::move(first));
    // The digit already in the label keeps its icon on its line.
    EXPECT_EQ(describe(both), "\"7 " + std::string(TooltipMarkup::WORD_JOINER) + "\" | <link:Coins>");
}

TEST(TooltipManagerValues, NamedGameValuesComeFromTheGame) {
    GameManager full({}, "");
    GameManager fair({"vandrel"}, "");
    struct Case {
        const GameManager* game;
        std::string markup;
        std::string text;
    };
    // The first two rows ask for the same name and differ only in the game, which gives 10 for one
    // and 5 for the other.
    const std::vector<Case> cases = {
        {&full, "{max_wins}", "10"},           {&fair, "{max_wins}", "5"},
        {&full, "{additional_income}", "11"},  // no game running
        {&full, "{funding_amount}", "10"},     {&full, "{ranged_burn_amount}", "4"},
        {&full, "{burn_reduction}", "50"},     {&full, "{health_boost_amount}", "2"},
        {&full, "{lucky_charm_chance}", "10"}, {&full, "{buffkeep_amount}", "1"},
    };
    for (const auto& c : cases) {
        TooltipManager::Options options;
        options.game = c.game;
        TooltipManager manager(options);
        // An unresolved name would still show its braces in the plain text, so each row also
        // proves that the name is known.
        EXPECT_EQ(manager.parse_tooltip(c.markup).plain_text(), c.text) << c.markup;
    }
}

TEST(TooltipManagerValues, TitlesAreLowerCasedAndTheLaterOfTwoWins) {
    TooltipManager manager;
    auto first = target("Armor", "a.png");
    auto second = target("ARMOR", "b.png");
    // Both titles become the key "armor", so the order in this list decides which target stays.
    manager.set_link_targets({first, second});
    ASSERT_NE(manager.find_link_target("armor"), nullptr);
    // The lookup lowers its argument as well, so "Armor" finds the entry that "armor" finds.
    EXPECT_EQ(manager.find_link_target("Armor")->icon, "b.png");
}

}  // namespace
}  // namespace game
