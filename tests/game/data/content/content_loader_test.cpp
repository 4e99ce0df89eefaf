// Loading a whole content folder: the fixture set, and broken files that are
// reported with file and path and left out while everything else loads.
#include "game/data/content/content_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/character_data.h"
#include "game/data/character_filter.h"
#include "game/data/content/content_schemas.h"
#include "game/data/deck.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/data/tooltip_link_target.h"
#include "support/build_paths.h"

namespace game {
namespace {

// The tests read this folder but do not write to it; whatever needs changed files works on a
// ScratchContent copy.
const std::filesystem::path FIXTURE = std::filesystem::path(test_support::FIXTURES_DIR) / "content";

// A copy of the fixture set in a folder of its own, removed afterwards.
class ScratchContent {
public:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for several copies within one process. It is atomic so that two threads cannot draw the same
    // number.
    ScratchContent() {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("ninefold_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A run that died before its destructor may have left a folder of the same name, since
        // process ids come round again. Stale files in it would add records and issues of their
        // own. Removing a folder that does not exist is no error.
        std::filesystem::remove_all(_root);
        std::filesystem::copy(FIXTURE, _root, std::filesystem::copy_options::recursive);
    }
    ~ScratchContent() { std::filesystem::remove_all(_root); }
    // The path is relative to the content root. Parent folders are created first because an output
    // stream does not make them. An existing file is replaced. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before a load begins.
    void write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((_root / file).parent_path());
        std::ofstream(_root / file) << text;
    }
    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
};

// Flattens the issues to their full texts in the order they were reported. Comparing the whole
// list at once catches extra issues as well as missing ones, and a failure prints them.
std::vector<std::string> texts(const ContentIssues& issues) {
    std::vector<std::string> out;
    for (const auto& i : issues.all()) out.push_back(i.text());
    return out;
}

// An effect action class of the tests' own, registered as "TestAction".
class TestAction : public CharacterEffectAction {
public:
    // The tests look at amount and the inherited fields, not at this value.
    Type get_type() const override { return COIN_GAIN; }
    // Stays 1 when the file gives no amount.
    int amount = 1;
};
// The schema is built on the first call and kept for the rest of the run, so the returned
// reference stays valid. Including the base schema is what lets a TestAction file also use the
// shared keys such as repetitions, filter and filter_selector. The range 0 to 9 applies to amount
// alone.
const RecordSchema<TestAction>& test_action_schema() {
    static const RecordSchema<TestAction> s = RecordSchema<TestAction>("TestAction")
                                                  .include(character_effect_action_schema())
                                                  .integer("amount", &TestAction::amount, {0, 9});
    return s;
}
// Registers TestAction under the name that files give in "class". The schema function itself is
// handed over, not its result. TestAction is the one class known here, which is enough for the
// fixture set too: the rewards test loads it with this registry and gets no issues beyond those of
// its own files.
ContentClasses test_classes() {
    ContentClasses classes;
    classes.family<CharacterEffectAction>().add<TestAction>("TestAction", test_action_schema);
    return classes;
}

TEST(ContentLoader, LoadsTheFixtureSetWithoutIssues) {
    ContentClasses classes = ContentClasses::standard();
    ContentIssues issues;
    ContentSet set = ContentLoader(classes).load(FIXTURE, issues);
    // Comparing with an empty list, rather than testing a count, makes a failure show the texts of
    // the issues.
    EXPECT_EQ(texts(issues), std::vector<std::string>{});

    // Files sorted by name within a group.
    ASSERT_EQ(set.characters.size(), 4u);
    EXPECT_EQ(set.characters[0]->type, CharacterData::DOC);
    EXPECT_EQ(set.characters[1]->type, CharacterData::ELF_HUNTER);
    EXPECT_EQ(set.characters[2]->type, CharacterData::KNIGHT);
    EXPECT_EQ(set.characters[3]->type, CharacterData::WIZARD);

    const CharacterData& knight = *set.characters[2];
    EXPECT_EQ(knight.name, "Knight");
    EXPECT_EQ(knight.health, 6);
    EXPECT_EQ(knight.stack_type, BuffStack::ARMOR);
    EXPECT_EQ(knight.stack_amount, 1);
    EXPECT_EQ(knight.tags, (std::vector<CharacterData::Tag>{CharacterData::Tag::TANK, CharacterData::Tag::HUMAN}));
    ASSERT_EQ(knight.effects.size(), 1u);
    const CharacterEffect& effect = knight.effects[0];
    // The ASSERT forms stop the test here if the value is absent, since the lines after it look
    // inside.
    ASSERT_TRUE(effect.effect_trigger.has_value());
    EXPECT_EQ(effect.effect_trigger->trigger, EffectTrigger::ON_START_OF_BATTLE);
    EXPECT_FALSE(effect.effect_trigger->works_in_shop);
    EXPECT_TRUE(effect.effect_trigger->works_in_battle);
    // The file names a link, and loading replaces the name with a pointer to the link record.
    ASSERT_NE(effect.effect_trigger->tooltip, nullptr);
    EXPECT_EQ(effect.effect_trigger->tooltip->title, "Armor");
    // A level the file does not mention stays an empty optional, so the code that picks a level
    // can tell "no override" from an override made of defaults.
    EXPECT_FALSE(effect.lvl2_override.has_value());
    ASSERT_TRUE(effect.lvl3_override.has_value());
    // The override carries its own charges, 1, beside the -1 of the base level.
    EXPECT_EQ(effect.lvl3_override->charges, 1);
    EXPECT_EQ(effect.base->charges, -1);

    // Omitted keys take the record's defaults.
    const CharacterData& hunter = *set.characters[1];
    EXPECT_EQ(hunter.rarity, Rarity::COMMON);
    EXPECT_EQ(hunter.max_level, 3);
    EXPECT_EQ(hunter.base_sell_value, 1);
    const CharacterFilter& filter = *hunter.effects[0].effect_trigger->target_filter;
    EXPECT_TRUE(filter.is_self);
    EXPECT_TRUE(filter.include_dead);
    EXPECT_EQ(filter.teams, 3);
    EXPECT_EQ(filter.positions, CharacterFilter::SELF);
    EXPECT_EQ(filter.stacks_allowed, std::vector<BuffStack::Type>{BuffStack::POISON});
    EXPECT_EQ(filter.freeze_state, CharacterFilter::STATE_WITH);
    EXPECT_EQ(filter.burn_state, 3);
    ASSERT_EQ(filter.triggers_forbidden.size(), 1u);
    EXPECT_EQ(filter.triggers_forbidden[0].trigger, EffectTrigger::ON_SOLD);

    const CharacterFilter& doc_filter = *set.characters[0]->effects[0].effect_trigger->subject_filter;
    EXPECT_EQ(doc_filter.teams, CharacterFilter::ALLIES);
    EXPECT_EQ(doc_filter.positions, 1360);
    // Several names in the file are joined as bits into one value, so the order in which they are
    // listed does not matter.
    EXPECT_EQ(doc_filter.levels, CharacterFilter::LEVEL_2 | CharacterFilter::LEVEL_3);
    EXPECT_EQ(set.characters[0]->effects[0].current_value_style, CharacterEffect::BASIC);
    // Link titles match in any case.
    EXPECT_EQ(set.characters[3]->effects[0].effect_trigger->tooltip->title, "effect strength");

    ASSERT_EQ(set.relics.size(), 2u);
    EXPECT_EQ(set.relics[0]->name, "Dice Cup");
    EXPECT_EQ(set.relics[0]->cost, 2);
    EXPECT_EQ(set.relics[1]->type, Relics::FUNDING);
    EXPECT_TRUE(set.relics[1]->unique);
    EXPECT_EQ(set.relics[1]->available_in_round, 2);
    // A relic may come without an effect and then holds a null pointer. A shop item may not: there
    // a missing effect is an issue.
    EXPECT_EQ(set.relics[1]->effect, nullptr);

    ASSERT_EQ(set.decks.size(), 1u);
    const Deck& deck = *set.decks[0];
    EXPECT_EQ(deck.title, "Starter");
    EXPECT_EQ(deck.category, "Default");
    EXPECT_EQ(deck.type, CharacterData::KNIGHT);
    ASSERT_EQ(deck.characters.size(), 4u);
    EXPECT_EQ(deck.characters[0], set.characters[2]);  // the loaded definition itself
    // There is an entry for each of the five rarities, even those the deck has no hero for. This
    // is why at() can be used for LEGENDARY below, where a missing key would throw.
    ASSERT_EQ(deck.characters_per_rarity.size(), 5u);
    // The knight stands before the hunter although the hunter is loaded first, so the list follows
    // the order of the deck and not that of the files.
    EXPECT_EQ(deck.characters_per_rarity.at(Rarity::COMMON),
              (Deck::CharacterList{set.characters[2], set.characters[1]}));
    EXPECT_TRUE(deck.characters_per_rarity.at(Rarity::LEGENDARY).empty());

    EXPECT_EQ(set.avatars.size(), 3u);
    EXPECT_EQ(set.avatars[0]->type, AvatarData::DEFAULT);
    EXPECT_EQ(set.avatars[1]->unlock_level, 3);
    EXPECT_EQ(set.backgrounds.size(), 4u);
    EXPECT_EQ(set.frames.size(), 3u);  // README.txt is no record
    EXPECT_EQ(set.frames[1]->unlock_elo, 1500);
    EXPECT_EQ(set.name_colors.size(), 1u);
    EXPECT_EQ(set.banner_flairs.size(), 1u);
    EXPECT_EQ(set.tooltip_links.size(), 2u);
    EXPECT_EQ(set.tooltip_links[0]->content.size(), 2u);

    // The summaries hold one entry per group, and their sum must match the sizes above: 4 heroes,
    // 2 relics, 1 deck, 3 avatars, 4 backgrounds, 3 frames, 1 name colour, 1 banner flair and 2
    // links make 21. Equal sums for files and loaded mean that nothing was dropped without an
    // issue.
    int files = 0, loaded = 0;
    for (const auto& g : set.summaries) {
        files += g.files;
        loaded += g.loaded;
    }
    EXPECT_EQ(files, 21);
    EXPECT_EQ(loaded, 21);
}

// Each case adds one broken file to a fresh copy of the fixture set. Loading must then give
// exactly the issue named in the row, with no follow-up issues, and otherwise the same number of
// records as the untouched set.
TEST(ContentLoader, ABrokenFileIsReportedWithFileAndPathAndLeftOut) {
    struct Case {
        const char* name;
        // Relative to the content root; its folder decides which kind of record the text is read
        // as.
        const char* file;
        const char* text;
        // The complete text: the file, then the path of the key inside it, then the message. An
        // issue that concerns the record as a whole, such as a missing key, has no path.
        const char* issue;
    };
    const char* hero = R"({"type": "ANGEL", "sprite_frames_level_1": "sprites/heroes/angel_1", "name": "Angel",
                           "effects": [{"effect_trigger": {"trigger": "%s"}, "base": {}}]})";
    // Fills the one placeholder of a pattern. The pattern must contain it: without a match the
    // search gives npos and replace throws.
    auto with = [](const char* pattern, const char* value) {
        std::string s = pattern;
        s.replace(s.find("%s"), 2, value);
        return s;
    };
    // Kept in a named variable because the table stores the pointer from c_str(). A temporary
    // string would be gone before the loop reads it.
    const std::string unknown_trigger = with(hero, "ON_SOMETHING");
    // The duplicates are named z_ so that they sort after the file they repeat, because the later
    // file is the one reported. "SERAPH" and "ANGEL" fail at different steps: the first is no
    // known hero type, while the second is a valid type that has no definition in the set. The
    // unresolved link is written "Halo" but reported as "halo", since titles are looked up in
    // lower case. The last row quotes the JSON library's own wording, so a new release of that
    // library can change it.
    const Case cases[] = {
        {"unknown member", "characters/angel.json", unknown_trigger.c_str(),
         R"(characters/angel.json: effects[0].effect_trigger.trigger: unknown member "ON_SOMETHING")"},
        {"wrong type", "cosmetics/frames/silver.json", R"({"type": "SILVER", "unlock_elo": "high"})",
         "cosmetics/frames/silver.json: unlock_elo: expected an integer, got a text"},
        {"out of range", "characters/angel.json",
         R"({"type": "ANGEL", "sprite_frames_level_1": "a", "name": "Angel", "max_level": 4,
             "effects": [{"effect_trigger": {"trigger": "ON_SOLD"}, "base": {}}]})",
         "characters/angel.json: max_level: value 4 out of range 1..3"},
        {"missing required key", "characters/angel.json",
         R"({"sprite_frames_level_1": "a", "name": "Angel", "effects": [{"effect_trigger": {"trigger": "ON_SOLD"}, "base": {}}]})",
         R"(characters/angel.json: missing required key "type")"},
        {"missing effect", "characters/angel.json",
         R"({"type": "ANGEL", "sprite_frames_level_1": "a", "name": "Angel", "effects": []})",
         "characters/angel.json: effects: list of 0 entries, expected length 1..1"},
        {"unknown key", "cosmetics/avatars/lizard.json", R"({"type": "LIZARD", "unlock": 2})",
         R"(cosmetics/avatars/lizard.json: unlock: unknown key "unlock" in AvatarData)"},
        {"duplicate type", "cosmetics/avatars/z_doc.json", R"({"type": "DOC"})",
         R"(cosmetics/avatars/z_doc.json: type: duplicate "DOC", already defined in cosmetics/avatars/doc.json)"},
        {"duplicate hero", "characters/z_knight.json",
         R"({"type": "KNIGHT", "sprite_frames_level_1": "a", "name": "Knight 2",
             "effects": [{"effect_trigger": {"trigger": "ON_SOLD"}, "base": {}}]})",
         R"(characters/z_knight.json: type: duplicate "KNIGHT", already defined in characters/knight.json)"},
        {"duplicate relic name", "relics/z_funding.json", R"({"type": "COINS", "name": "Funding"})",
         R"(relics/z_funding.json: name: duplicate "Funding", already defined in relics/funding.json)"},
        {"unresolved hero", "decks/angels.json", R"({"title": "Angels", "characters": ["KNIGHT", "ANGEL"]})",
         R"(decks/angels.json: characters[1]: unresolved reference "ANGEL": no hero definition of that name)"},
        {"unknown hero type", "decks/angels.json", R"({"title": "Angels", "characters": ["SERAPH"]})",
         R"(decks/angels.json: characters[0]: unknown member "SERAPH")"},
        {"unresolved link", "characters/angel.json",
         R"({"type": "ANGEL", "sprite_frames_level_1": "a", "name": "Angel",
             "effects": [{"effect_trigger": {"trigger": "ON_SOLD", "tooltip": "Halo"}, "base": {}}]})",
         R"(characters/angel.json: effects[0].effect_trigger.tooltip: unresolved reference "halo": no tooltip link of that name)"},
        {"unknown class", "relics/coins.json",
         R"({"type": "COINS", "name": "Coins", "effect": {"class": "RelicEffectNothing"}})",
         R"(relics/coins.json: effect.class: unknown class "RelicEffectNothing")"},
        {"count_stacks without stack", "characters/angel.json",
         R"({"type": "ANGEL", "sprite_frames_level_1": "a", "name": "Angel",
             "effects": [{"effect_trigger": {"trigger": "ON_SOLD", "subject_filter": {"count_stacks": true}}, "base": {}}]})",
         "characters/angel.json: effects[0].effect_trigger.subject_filter: count_stacks needs at least one entry in "
         "stacks_allowed"},
        {"stack without amount", "characters/angel.json",
         R"({"type": "ANGEL", "sprite_frames_level_1": "a", "name": "Angel", "stack_type": "THORNS",
             "effects": [{"effect_trigger": {"trigger": "ON_SOLD"}, "base": {}}]})",
         "characters/angel.json: an initial stack of THORNS needs a stack_amount of at least 1"},
        {"name colour without placeholder", "cosmetics/name_colors/z.json",
         R"({"display_text": "[color=red]name[/color]"})",
         R"(cosmetics/name_colors/z.json: display_text: must hold "%s" exactly once, where the name goes)"},
        {"asset outside assets", "cosmetics/backgrounds/desert.json",
         R"({"type": "DESERT", "background_scene": "../../etc"})",
         R"(cosmetics/backgrounds/desert.json: background_scene: asset path "../../etc" must not hold empty, "." or ".." parts)"},
        {"key given twice", "characters/angel.json",
         R"({"type": "ANGEL", "sprite_frames_level_1": "a", "name": "Angel",
             "effects": [{"effect_trigger": {"trigger": "ON_SOLD", "title": "a", "title": "b"}, "base": {}}]})",
         "characters/angel.json: effects[0].effect_trigger.title: key given twice"},
        {"not an object", "tooltip_links/list.json", "[1, 2]",
         "tooltip_links/list.json: expected an object, got a list"},
        {"not JSON", "tooltip_links/broken.json", "{\"title\": ",
         "tooltip_links/broken.json: not valid JSON: parse error at line 1, column 11: syntax error while parsing "
         "value - "
         "unexpected end of input; expected '[', '{', or a literal"},
    };
    ContentClasses classes = ContentClasses::standard();
    ContentIssues clean_issues;
    // The baseline for the counts. With it the loop needs no fixed numbers, and adding a record to
    // the fixture set does not break this test.
    const ContentSet clean = ContentLoader(classes).load(FIXTURE, clean_issues);
    for (const auto& c : cases) {
        // Names the case in any failure message below, which would otherwise show just the shared
        // line.
        SCOPED_TRACE(c.name);
        // A new copy for each round, removed at its end, so that one case's broken file cannot add
        // an issue to the next.
        ScratchContent scratch;
        scratch.write(c.file, c.text);
        ContentIssues issues;
        ContentSet set = ContentLoader(classes).load(scratch.root(), issues);
        // One entry exactly: a record that fails must not set off further complaints about itself.
        EXPECT_EQ(texts(issues), std::vector<std::string>{c.issue});
        // Nothing else is lost.
        EXPECT_EQ(set.characters.size(), clean.characters.size());
        EXPECT_EQ(set.relics.size(), clean.relics.size());
        EXPECT_EQ(set.decks.size(), clean.decks.size());
        EXPECT_EQ(set.avatars.size(), clean.avatars.size());
        EXPECT_EQ(set.backgrounds.size(), clean.backgrounds.size());
        EXPECT_EQ(set.frames.size(), clean.frames.size());
        EXPECT_EQ(set.name_colors.size(), clean.name_colors.size());
        EXPECT_EQ(set.tooltip_links.size(), clean.tooltip_links.size());
        // The duplicate left out is the later file; the first stays.
        for (const auto& a : set.avatars) EXPECT_EQ(a->icon.empty(), a->type == AvatarData::PLATFORM);
        // The counts would be the same if the second knight had replaced the first, so the name is
        // what shows which of them was kept.
        for (const auto& ch : set.characters) EXPECT_NE(ch->name, "Knight 2");
    }
}

// References are settled against the records that survive, so a failure travels along the chain:
// the missing link removes the hero, and the missing hero removes the deck. If decks were resolved
// before the heroes had been checked, this deck would keep a hero that is not in the set.
TEST(ContentLoader, ARecordLeftOutTakesItsReferencesWithIt) {
    ScratchContent scratch;
    // The hero is parsed fine but its link does not resolve, so the deck that
    // names it cannot resolve either.
    scratch.write("characters/angel.json", R"({"type": "ANGEL", "sprite_frames_level_1": "a", "name": "Angel",
        "effects": [{"effect_trigger": {"trigger": "ON_SOLD", "tooltip": "Halo"}, "base": {}}]})");
    scratch.write("decks/angels.json", R"({"title": "Angels", "characters": ["ANGEL"]})");
    ContentClasses classes = ContentClasses::standard();
    ContentIssues issues;
    ContentSet set = ContentLoader(classes).load(scratch.root(), issues);
    // Both issues are wanted, the cause before its consequence. The first names the link, the
    // second the hero, so each file can be traced by itself.
    EXPECT_EQ(
        texts(issues),
        (std::vector<std::string>{
            R"(characters/angel.json: effects[0].effect_trigger.tooltip: unresolved reference "halo": no tooltip link of that name)",
            R"(decks/angels.json: characters[0]: unresolved reference "ANGEL": no hero definition of that name)"}));
    // These are the sizes of the fixture set alone: neither the new hero nor the new deck got in.
    EXPECT_EQ(set.characters.size(), 4u);
    EXPECT_EQ(set.decks.size(), 1u);
}

TEST(ContentLoader, RewardsAndItemsLoadThroughTheirEffectClass) {
    ScratchContent scratch;
    // Three rewards in three subfolders, written in an order other than the one expected back, so
    // the order checked below comes from the loader.
    scratch.write("rewards/economy/coins.json", R"({"name": "Coins", "category": "ECONOMY", "rarity": "RARE",
        "description": "Gain {amount} coins", "effect": {"class": "TestAction", "amount": 3}})");
    // Leaves out category and rarity but uses keys of the included base schema, among them a
    // nested filter.
    scratch.write("rewards/stats/small.json", R"({"name": "Small", "effect": {"class": "TestAction", "repetitions": 2,
        "filter": {"teams": ["ALLIES"]}, "filter_selector": "SELECT_RANDOM"}})");
    scratch.write("rewards/stacks/armor.json",
                  R"({"name": "Armor", "category": "STACKS", "effect": {"class": "TestAction"}})");
    scratch.write("shop_items/potion.json",
                  R"({"name": "Potion", "rarity": "EPIC", "price": 3, "effect": {"class": "TestAction"}})");
    // Same name and same rarity as potion.json. The key compared joins the two, as "Potion_Epic"
    // in the message shows.
    scratch.write("shop_items/z_potion.json",
                  R"({"name": "Potion", "rarity": "EPIC", "effect": {"class": "TestAction"}})");
    // The key is_frozen is not one a content file may set, so it is reported like a misspelt one
    // and the whole item is left out.
    scratch.write("shop_items/elixir.json",
                  R"({"name": "Elixir", "is_frozen": true, "effect": {"class": "TestAction"}})");
    // Has a name and nothing else, to show that effect is required for an item.
    scratch.write("shop_items/bare.json", R"({"name": "Bare"})");
    ContentClasses classes = test_classes();
    ContentIssues issues;
    ContentSet set = ContentLoader(classes).load(scratch.root(), issues);
    // The issues come in order of file name, bare, elixir, z_potion, not in the order the files
    // were written above.
    EXPECT_EQ(
        texts(issues),
        (std::vector<std::string>{
            R"(shop_items/bare.json: missing required key "effect")",
            R"(shop_items/elixir.json: is_frozen: unknown key "is_frozen" in ShopItem)",
            R"(shop_items/z_potion.json: name: duplicate "Potion_Epic", already defined in shop_items/potion.json)"}));

    // Economy, then stacks, then stats.
    ASSERT_EQ(set.rewards.size(), 3u);
    EXPECT_EQ(set.rewards[0]->name, "Coins");
    EXPECT_EQ(set.rewards[0]->category, LevelupRewardCategory::ECONOMY);
    EXPECT_EQ(set.rewards[0]->rarity, Rarity::RARE);
    // The path is stored relative to the content root and includes the subfolder.
    EXPECT_EQ(set.rewards[0]->content_path, "rewards/economy/coins.json");
    // The record holds its effect as the base class. The cast shows that the registry built a
    // TestAction, and it is needed to reach amount.
    auto coins = std::dynamic_pointer_cast<const TestAction>(set.rewards[0]->effect);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->amount, 3);
    // The file gives no repetitions, so the default of 1 stands; small.json below sets 2.
    EXPECT_EQ(coins->repetitions, 1);
    EXPECT_EQ(set.rewards[1]->name, "Armor");
    EXPECT_EQ(set.rewards[2]->name, "Small");
    // The file names no category, and the record still ends up in STATS.
    EXPECT_EQ(set.rewards[2]->category, LevelupRewardCategory::STATS);
    EXPECT_EQ(set.rewards[2]->effect->repetitions, 2);
    EXPECT_EQ(set.rewards[2]->effect->filter_selector, CharacterEffectAction::SELECT_RANDOM);
    // Stops the test on a null filter, which the next line would follow.
    ASSERT_NE(set.rewards[2]->effect->filter, nullptr);
    EXPECT_EQ(set.rewards[2]->effect->filter->teams, CharacterFilter::ALLIES);
    // A filter that the file does not mention stays null and does not become an empty filter
    // object.
    EXPECT_EQ(set.rewards[2]->effect->count_filter, nullptr);

    // Four item files were written and one is left: the other three each have an issue above.
    ASSERT_EQ(set.shop_items.size(), 1u);
    EXPECT_EQ(set.shop_items[0]->name, "Potion");
    EXPECT_EQ(set.shop_items[0]->price, 3);
    // Together with the price of 3, which z_potion.json does not give, this shows that the first
    // of the two potions was kept.
    EXPECT_EQ(set.shop_items[0]->content_path, "shop_items/potion.json");
}

// The missing folder is reported once, not once for each kind of record, and load still returns
// normally with an empty set.
TEST(ContentLoader, AMissingContentFolderIsOneIssue) {
    ContentClasses classes = ContentClasses::standard();
    ContentIssues issues;
    ContentSet set = ContentLoader(classes).load(FIXTURE / "nowhere", issues);
    // ASSERT, because the next line reads the first entry and there must be one.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues.all()[0].message, "content folder not found");
    EXPECT_TRUE(set.characters.empty());
}

// No folder is passed and nothing is loaded: the tables come from the schemas and the registered
// classes. Using test_classes shows that a class added to the registry gets a table as well.
TEST(ContentLoader, DescribesEveryRecordKind) {
    ContentClasses classes = test_classes();
    auto tables = ContentLoader(classes).describe();
    std::vector<std::string> names;
    for (const auto& [name, keys] : tables) names.push_back(name);
    // Nested records such as EffectTrigger and CharacterFilter must have a table of their own, not
    // just the kinds that have files.
    for (const char* kind :
         {"CharacterData", "CharacterEffect", "CharacterEffectLevel", "EffectTrigger", "CharacterFilter", "TestAction",
          "LevelUpReward", "ShopItem", "RelicData", "Deck", "AvatarData", "BackgroundData", "FrameData",
          "NameColorData", "BannerFlairData", "TooltipLinkTarget"}) {
        // Checks for presence alone, so further tables or another order do not fail the test.
        EXPECT_NE(std::find(names.begin(), names.end(), kind), names.end()) << kind;
    }
}

}  // namespace
}  // namespace game
