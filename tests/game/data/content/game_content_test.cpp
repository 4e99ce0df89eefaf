// The game's own content folder, loaded as the game loads it: no problem in
// any file, one definition per hero type with one effect the tooltip can
// read on all three levels, every reference and asset present, decks and
// reward pools that the shop's draws can rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/core/image.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/character_effect_action.h"
#include "game/data/character_effect_level.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_loader.h"
#include "game/data/deck.h"
#include "game/data/effect_trigger.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/relics/relic_data.h"
#include "game/data/relics/relic_effect_action.h"
#include "game/data/relics/relics.h"
#include "game/data/shop_items/shop_item.h"
#include "game/data/tooltip_link_target.h"
#include "support/build_paths.h"

namespace game {
namespace {

// Loads the shipped content folder once through ContentLoader and checks the resulting records
// against rules that reach across files, such as counts per type, matching levels, coverage of
// enums and pictures on disk. The suite setup fills one content set and one issue list, and the
// tests just read them, so their order does not matter. When several tests fail together, start
// with the loading test, since the others judge the set that load returned, problems or not.
// Records are read below SOURCE / "content", pictures and sounds are looked up below SOURCE /
// "assets".
const std::filesystem::path SOURCE = test_support::SOURCE_DIR;

// GoogleTest builds a new fixture object for each test, so the loaded content lives in static
// members; ordinary members would mean reading the whole folder again for every test.
class GameContent : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The classes come first because the loader is
    // built from them, and the issue list must exist before load, which reports into it.
    static void SetUpTestSuite() {
        _classes = new ContentClasses(ContentClasses::standard());
        _issues = new ContentIssues();
        _set = new ContentSet(ContentLoader(*_classes).load(SOURCE / "content", *_issues));
    }
    // Deletes in reverse order of creation, so the set goes while the classes and issues it was
    // loaded with still exist.
    static void TearDownTestSuite() {
        delete _set;
        delete _issues;
        delete _classes;
    }
    // Dereferences without a check, so it may be called just between suite setup and teardown,
    // which covers the test bodies.
    static const ContentSet& set() { return *_set; }
    static const ContentIssues& issues() { return *_issues; }

    // Linear search that returns the first match and nullptr when no record has the type. The
    // tests use the result as a yes or no, to prove that a referenced hero is defined.
    static std::shared_ptr<const CharacterData> hero(CharacterData::Type type) {
        for (const auto& c : set().characters) {
            if (c->type == type) return c;
        }
        return nullptr;
    }
    // The three level records of a hero's effect, in level order.
    static std::vector<const CharacterEffectLevel*> levels(const CharacterEffect& e) {
        // All three records must be present, since an empty one is dereferenced here. The pointers
        // are borrowed from the effect's own records, so they must not outlive the loaded set.
        return {&*e.base, &*e.lvl2_override, &*e.lvl3_override};
    }

private:
    static inline ContentClasses* _classes = nullptr;
    static inline ContentIssues* _issues = nullptr;
    static inline ContentSet* _set = nullptr;
};

TEST_F(GameContent, LoadsWithoutASingleProblem) {
    std::string all;
    // Joins the issues into one text, so a single failed run lists everything that has to be
    // mended in the content.
    for (const auto& issue : issues().all()) all += issue.text() + "\n";
    EXPECT_TRUE(issues().empty()) << all;
    // A folder with 40 files of which 39 became records fails here under its folder name.
    for (const auto& g : set().summaries) EXPECT_EQ(g.loaded, g.files) << g.folder;
}

TEST_F(GameContent, EveryHeroTypeHasExactlyOneDefinitionWithOneEffect) {
    std::map<int, int> count;
    std::set<std::string> names;
    for (const auto& c : set().characters) {
        // The map creates a zero on first access, so a type that no record uses later reads as 0
        // and fails the comparison with 1 instead of throwing.
        ++count[c->type];
        EXPECT_TRUE(names.insert(c->name).second) << "two heroes named " << c->name;
        EXPECT_EQ(c->effects.size(), 1u) << c->get_type_name();
        EXPECT_FALSE(c->description.empty()) << c->get_type_name();
    }
    // Runs over 1 to TYPE_COUNT - 1, the values that stand for heroes; INVALID is checked
    // separately below and must have no record.
    for (int t = 1; t < CharacterData::TYPE_COUNT; ++t) {
        EXPECT_EQ(count[t], 1) << CharacterData::type_name(t);
    }
    EXPECT_EQ(count[CharacterData::INVALID], 0);
}

// The hero tooltip reads all three level records side by side, so each
// level holds the same kinds of action in the same order and the same limit.
TEST_F(GameContent, EffectsHaveMatchingLevelsAndKnownActions) {
    for (const auto& c : set().characters) {
        // Asserted rather than expected, because front() on an empty list is undefined.
        ASSERT_EQ(c->effects.size(), 1u);
        const CharacterEffect& e = c->effects.front();
        const std::string who(c->get_type_name());
        // Guards the dereferences that follow, including those inside levels().
        ASSERT_TRUE(e.effect_trigger && e.base && e.lvl2_override && e.lvl3_override) << who;
        EXPECT_NE(e.effect_trigger->trigger, EffectTrigger::INVALID) << who;
        EXPECT_FALSE(e.description_format.empty()) << who;
        ASSERT_TRUE(e.effect_trigger->tooltip) << who << ": the trigger title links to its explanation";
        // The link has to lead to the entry with the trigger's own title; a link to some other
        // existing entry would pass the assertion above but fail here.
        EXPECT_EQ(e.effect_trigger->tooltip->title, e.effect_trigger->title) << who;
        const auto lv = levels(e);
        ASSERT_FALSE(lv[0]->actions.empty()) << who;
        // Compares the sign alone, not the amount. Charges of 1, 2 and 3 pass, while -1, 2 and 3
        // fail because one level is negative and the others are not.
        EXPECT_EQ(lv[0]->charges < 0, lv[1]->charges < 0) << who;
        EXPECT_EQ(lv[0]->charges < 0, lv[2]->charges < 0) << who;
        for (const auto* l : lv) {
            // The equal size keeps the index into the first level's actions in range further down.
            // The first level is also the first one visited, so its entries are known to be
            // non-null before the other levels are compared with them.
            ASSERT_EQ(l->actions.size(), lv[0]->actions.size()) << who;
            for (size_t i = 0; i < l->actions.size(); ++i) {
                const auto& a = l->actions[i];
                ASSERT_TRUE(a) << who;
                EXPECT_NE(a->get_type(), CharacterEffectAction::INVALID) << who;
                EXPECT_NE(a->get_type(), CharacterEffectAction::REPLACE_DEBUFF_WITH_STATS) << who << ": never runs";
                // Compares the class as well as the position, so swapping two actions of different
                // classes on one level is reported with the index of the action.
                EXPECT_EQ(a->get_class_name(), lv[0]->actions[i]->get_class_name()) << who << " action " << i;
                EXPECT_GE(a->repetitions, 1) << who;
                // The cast gives null for actions of other classes, which skips the block.
                if (const auto* d = dynamic_cast<const CharacterEffectActionDealDamage*>(a.get())) {
                    EXPECT_TRUE(d->filter) << who << ": damage needs targets";
                    // The bounds of 1 to 255, both included, apply to flat amounts; other amount
                    // types are not held to them.
                    if (d->damage_type == CharacterEffectAction::AmountType::FLAT) {
                        EXPECT_GE(d->damage_modifier, 1.0) << who;
                        EXPECT_LE(d->damage_modifier, 255.0) << who;
                    }
                }
                if (const auto* s = dynamic_cast<const CharacterEffectActionSummon*>(a.get())) {
                    // The hero type is looked up just when the summon names a fixed hero and does
                    // not draw a random one; with other settings the field is not checked.
                    if (s->character_selector == CharacterEffectActionSummon::CharacterSelector::FIXED &&
                        !s->random_type) {
                        EXPECT_TRUE(hero(s->character_type)) << who << " summons a hero without definition";
                    }
                    EXPECT_GE(s->experience_modifier, 0.0) << who;
                    EXPECT_LE(s->experience_modifier, 5.0) << who;
                }
            }
        }
    }
}

TEST_F(GameContent, EveryTriggerKindIsUsedByAHero) {
    std::set<int> used;
    // Looking at the first effect is enough because a hero has exactly one, a rule that has its
    // own test.
    for (const auto& c : set().characters) used.insert(c->effects.front().effect_trigger->trigger);
    for (int t = 1; t < EffectTrigger::TRIGGER_COUNT; ++t) {
        EXPECT_TRUE(used.count(t)) << EffectTrigger::get_trigger_name(t);
    }
}

// Every kind that can run is used by a hero, a level-up reward or a shop item.
TEST_F(GameContent, EveryRunnableActionKindIsUsed) {
    std::set<int> used;
    for (const auto& c : set().characters) {
        // Walks all three levels into one set, so a kind counts as used as soon as any level of
        // any hero holds it.
        for (const auto* l : levels(c->effects.front())) {
            for (const auto& a : l->actions) used.insert(a->get_type());
        }
    }
    for (const auto& r : set().rewards) used.insert(r->effect->get_type());
    for (const auto& r : set().shop_items) used.insert(r->effect->get_type());
    for (int t = 1; t < CharacterEffectAction::TYPE_COUNT; ++t) {
        // The level test above rejects this kind on heroes, so demanding its use here would pull
        // against that test.
        if (t == CharacterEffectAction::REPLACE_DEBUFF_WITH_STATS) continue;
        EXPECT_TRUE(used.count(t)) << CharacterEffectAction::TYPE_NAMES[static_cast<size_t>(t)];
    }
}

TEST_F(GameContent, SpritesAndSoundsOfEveryHeroExist) {
    for (const auto& c : set().characters) {
        for (const auto& path :
             {c->sprite_frames_level_1, c->sprite_frames_level_2, c->sprite_frames_level_3, c->buy_sound}) {
            // An empty path would fail the file check too, since it leads to the assets folder
            // itself, but with a blank message. This line names the hero and ends the test.
            ASSERT_FALSE(path.empty()) << c->get_type_name();
            EXPECT_TRUE(std::filesystem::is_regular_file(SOURCE / "assets" / path)) << path;
        }
    }
    for (const auto& link : set().tooltip_links) {
        // An icon is optional for a tooltip link, unlike the four hero paths above; one that is
        // given must exist.
        if (!link->icon.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(SOURCE / "assets" / link->icon)) << link->icon;
        }
    }
}

TEST_F(GameContent, DefaultDeckHoldsEveryHeroAndThemedDecksAreValid) {
    const Deck* standard = nullptr;
    for (const auto& d : set().decks) {
        // Ends the test on a null entry, because the code below reads the type of these heroes.
        for (const auto& c : d->characters) ASSERT_TRUE(c) << d->title;
        // The default deck is recognised by its title and leaves the loop here, so the rules for
        // themed decks do not apply to it. Renaming it makes the null check after the loop fail.
        if (d->title == "Default") {
            standard = d.get();
            continue;
        }
        // The updates change the deck, so they run on a copy and the set shared by the suite stays
        // as it was loaded.
        Deck copy = *d;
        copy.update_per_rarity();
        copy.update_is_valid({});
        EXPECT_TRUE(copy.is_valid) << d->title << " needs " << Deck::CHARACTERS_PER_RARITY << " heroes of each rarity";
        std::set<int> distinct;
        for (const auto& c : d->characters) distinct.insert(c->type);
        // The set drops repeats: a list of three entries with one hero twice leaves two types, and
        // 2 against 3 fails.
        EXPECT_EQ(distinct.size(), d->characters.size()) << d->title << " lists a hero twice";
        EXPECT_TRUE(hero(d->type)) << d->title;
    }
    // The pointer is read right after this. It is borrowed from the loaded set, which keeps the
    // deck alive until teardown.
    ASSERT_NE(standard, nullptr);
    EXPECT_GE(set().decks.size(), 3u);
    std::set<int> in_default;
    for (const auto& c : standard->characters) in_default.insert(c->type);
    // The two comparisons together tie the default deck to both the loaded records and the enum,
    // so a new hero type needs a record and a place in this deck.
    EXPECT_EQ(in_default.size(), set().characters.size());
    EXPECT_EQ(in_default.size(), static_cast<size_t>(CharacterData::TYPE_COUNT - 1));
    // A random custom deck is filled from the default one, ten per rarity.
    for (const auto& [rarity, list] : Deck::generate_per_rarity(standard->characters)) {
        EXPECT_GE(list.size(), static_cast<size_t>(Deck::CHARACTERS_PER_RARITY)) << Rarity::NAMES[rarity];
    }
}

// Each reward pool offers something of every rarity the odds can roll, and
// the shop's item draw finds items of every rarity too.
TEST_F(GameContent, RewardPoolsAndShopItemsCoverEveryRarity) {
    std::map<int, std::set<int>> pools;
    for (const auto& r : set().rewards) {
        ASSERT_TRUE(r->effect) << r->name;
        pools[r->category].insert(r->rarity);
        EXPECT_FALSE(r->description.empty()) << r->name;
    }
    std::set<int> items;
    for (const auto& i : set().shop_items) {
        items.insert(i->rarity);
        EXPECT_FALSE(i->description.empty()) << i->name;
    }
    // Starts at 0, unlike the loops over hero types and triggers: the first rarity is a real one.
    for (int r = 0; r < Rarity::COUNT; ++r) {
        for (int category :
             {LevelupRewardCategory::STATS, LevelupRewardCategory::ECONOMY, LevelupRewardCategory::STACKS}) {
            // A category without any reward gets an empty set from the map, so it fails for every
            // rarity rather than throwing.
            EXPECT_TRUE(pools[category].count(r))
                << "category " << category << ", " << Rarity::NAMES[static_cast<size_t>(r)];
        }
        EXPECT_TRUE(items.count(r)) << Rarity::NAMES[static_cast<size_t>(r)];
    }
    bool knife = false;
    for (const auto& i : set().shop_items) {
        // Matches the record by its path, folder and extension included, so moving or renaming the
        // file fails the test even if its effect is unchanged.
        knife = knife || (i->content_path == "shop_items/deal_damage_1.json" &&
                          i->effect->get_type() == CharacterEffectAction::DEAL_DAMAGE);
    }
    EXPECT_TRUE(knife) << "the one-damage item joins every item draw";
}

TEST_F(GameContent, EveryRelicKindHasARecord) {
    std::map<int, int> kinds;
    std::set<std::string> names;
    for (const auto& r : set().relics) {
        ++kinds[r->type];
        EXPECT_TRUE(names.insert(r->name).second) << r->name;
    }
    // Several records may share a kind, hence at least one and not exactly one; their names must
    // still differ.
    for (int t = 1; t < Relics::TYPE_COUNT; ++t)
        EXPECT_GE(kinds[t], 1) << Relics::get_type_name(static_cast<Relics::Type>(t));
    // These kinds have no rule of their own and act only through their record's action.
    const std::map<Relics::Type, Event::EventType> acting = {{Relics::BULK_UP, Event::RELIC_GIVE_HEALTH},
                                                             {Relics::COINS, Event::RELIC_GAIN_COIN},
                                                             {Relics::FREE_REROLL, Event::RELIC_GIVE_REROLL}};
    for (const auto& r : set().relics) {
        auto it = acting.find(r->type);
        if (it == acting.end()) continue;
        // Asserted first because the event type is read through this pointer.
        ASSERT_TRUE(r->effect) << r->name;
        EXPECT_EQ(r->effect->get_event_type(), it->second) << r->name;
    }
    int normal = 0;
    // Counts the relics that are on offer without a losing streak. Five relics of which three
    // require the streak give 2 and fail.
    for (const auto& r : set().relics) normal += r->requires_losing_streak ? 0 : 1;
    EXPECT_GE(normal, 3) << "three distinct offers are drawn";
}

// Relics, shop items and rewards are told apart by their pictures: every record names one
// that exists, records of one name share it, and no two names show the same pixels.
TEST_F(GameContent, EveryRelicItemAndRewardHasAPictureOfItsOwn) {
    // The group is part of the key, so a relic and an item of the same name are two entries and
    // need two different pictures.
    std::map<std::string, std::string> icon_of_name;  // "group/name" -> icon
    // An assertion inside a lambda leaves just the lambda, so a missing icon fails the test but
    // the remaining records are still added.
    auto add = [&](const std::string& group, const std::string& name, const std::string& icon) {
        const std::string key = group + "/" + name;
        ASSERT_FALSE(icon.empty()) << key;
        // When the key exists, emplace keeps the old entry and returns it, which lets the next
        // line compare the new icon with the first one seen.
        auto [it, fresh] = icon_of_name.emplace(key, icon);
        EXPECT_TRUE(fresh || it->second == icon) << key << " shows " << it->second << " and " << icon;
    };
    for (const auto& r : set().relics) add("relic", r->name, r->icon);
    for (const auto& i : set().shop_items) add("item", i->name, i->icon);
    for (const auto& r : set().rewards) add("reward", r->name, r->icon);
    // Keyed by the pixel bytes rather than the path, so a picture copied under a second file name
    // is found as well.
    std::map<std::vector<uint8_t>, std::string> pixels_seen;
    for (const auto& [key, icon] : icon_of_name) {
        const auto image = engine::Image::load_png((SOURCE / "assets" / icon).string());
        ASSERT_TRUE(image) << key << ": " << icon;
        // The fixed size of 12 by 12 also keeps the comparison below fair, since the pixel bytes
        // alone do not carry the width and height.
        EXPECT_EQ(image->width(), 12) << icon;
        EXPECT_EQ(image->height(), 12) << icon;
        auto [it, fresh] = pixels_seen.emplace(image->data(), key);
        EXPECT_TRUE(fresh) << key << " looks exactly like " << it->second;
    }
}

}  // namespace
}  // namespace game
