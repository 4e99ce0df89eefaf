// Shop-phase and economy events: sales, purchases, the turn's start and end,
// coins, income, experience and level-ups, relic gains and the offer rerolls.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/actions/effect_action_environment.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/shop_offers.h"
#include "resolution_helpers.h"
#include "support/empty_environment.h"

namespace game {
namespace {

using fixtures::give;
using fixtures::L;
using fixtures::only;
using fixtures::plain;
using fixtures::R;
using fixtures::to_shop;
using fixtures::types_of;
using A = Action;

// Definitions by type and the deck's types by rarity; income is counted.
class Catalogue : public test_support::EmptyEnvironment {
public:
    // A linear scan in the order of add(), so if a type were added twice the first definition
    // would win. A type that was not added yields null.
    std::shared_ptr<const CharacterData> get_character_data(CharacterData::Type type) const override {
        for (const auto& data : definitions)
            if (data->type == type) return data;
        return nullptr;
    }
    // A rarity without entries gives an empty list and leaves the map untouched.
    // RerollOneWithoutACandidateChangesNothing relies on this for the rarity above its wizard.
    std::vector<CharacterData::Type> get_deck_characters(Rarity::Value rarity) const override {
        auto it = deck.find(rarity);
        return it == deck.end() ? std::vector<CharacterData::Type>{} : it->second;
    }
    // Sums the amounts instead of keeping the last one, so a gain applied twice would show in the
    // total.
    void gain_income(int amount) override { income += amount; }

    // Adds a definition of the type and rarity to the catalogue and the deck.
    std::shared_ptr<const CharacterData> add(CharacterData::Type type, Rarity::Value rarity) {
        auto data = std::make_shared<CharacterData>();
        data->type = type;
        data->rarity = rarity;
        data->health = 3;
        data->attack = 1;
        // One default entry keeps the effects list non-empty, so reading its front element is
        // valid on these definitions.
        data->effects.emplace_back();
        definitions.push_back(data);
        // Keeps the deck in step with the definitions: a type drawn from the deck can also be
        // found by get_character_data().
        deck[rarity].push_back(type);
        return data;
    }

    std::vector<std::shared_ptr<const CharacterData>> definitions;
    std::map<Rarity::Value, std::vector<CharacterData::Type>> deck;
    int income = 0;
};

// A row of offers; a null entry is a frozen or empty slot.
class OfferRow : public ShopOffers {
public:
    // Nulls are returned along with the offers, so a position in this list is the slot index that
    // reroll_shop_character() is expected to receive.
    std::vector<std::shared_ptr<Character>> get_current_unbenched_characters() const override { return offers; }
    // Records the call and leaves the offers as they were. A test that resolves several rerolls
    // has to clear the record itself.
    void reroll_shop_character(int index, std::shared_ptr<Character> hero) override {
        replaced.emplace_back(index, hero);
    }
    void populate_shop() override { ++populated; }

    std::vector<std::shared_ptr<Character>> offers;
    std::vector<std::pair<int, std::shared_ptr<Character>>> replaced;
    int populated = 0;
};

// Fixture for the shop tests. It plugs the catalogue and the offer row into the resolver's setup,
// and its listeners write into one shared list, so a test can compare both what was announced and
// in which order.
class ShopEvents : public fixtures::ResolverTest {
protected:
    // Resets the state between rounds of a loop. The base call comes first, then the setup is
    // pointed at this fixture's catalogue and shop again. Those two objects are not reset: income,
    // deck, replaced and populated carry over from round to round within one test.
    void fresh() override {
        fixtures::ResolverTest::fresh();
        heard.clear();
        inside(*resolver).setup().action_environment = &catalogue;
        inside(*resolver).setup().shop = &shop;
    }
    // GoogleTest builds a new fixture object for each test, so the catalogue and the offer row
    // start empty here. Tests that loop over cases call fresh() again themselves.
    void SetUp() override { fresh(); }

    // A shop hero answering one trigger kind: it notes its name and what it was given, and
    // shows a tooltip so that its turn can be seen among the actions.
    std::shared_ptr<Character> listener(const std::string& name, EffectTrigger::Trigger kind, GridPos cell,
                                        bool left = L) {
        fixtures::HeroRecipe recipe;
        recipe.trigger = kind;
        // The name is captured by copy because the parameter is a reference that may be gone by
        // the time the action runs. Capturing this is fine, since the fixture outlives the
        // resolution.
        recipe.actions = {fixtures::scripted([this, name](int receiver, int subject, int target, int64_t amount) {
            heard.push_back({name, subject, target, amount});
            return std::vector<Event>{Event(Event::SHOW_TOOLTIP, 0, receiver)};
        })};
        auto hero = fixtures::hero(recipe, cell, left);
        to_shop(*hero);
        return hero;
    }
    std::shared_ptr<Character> shop_hero(GridPos cell, int health = 5) {
        auto hero = plain(health, 1, cell, L);
        to_shop(*hero);
        return hero;
    }

    // The defaulted comparison covers all four fields, so a wrong subject or target fails a test
    // just as a wrong amount does. An index of -1 stands for no hero.
    struct Heard {
        std::string name;
        int subject;
        int target;
        int64_t amount;
        friend bool operator==(const Heard&, const Heard&) = default;
    };
    // Filled in the order in which the listeners run, and emptied by fresh().
    std::vector<Heard> heard;
    Catalogue catalogue;
    OfferRow shop;
};

// The sold trigger gets amount 0 whatever the price was; the price arrives with the coins trigger.
// Sold for 3, the list reads sold with target 0, then coins with subject 0 and amount 3.
TEST_F(ShopEvents, SaleAnnouncesItselfBeforeTheCoinsItGains) {
    for (const int value : {0, 3}) {
        fresh();
        chars = {shop_hero({0, 0}), listener("coins", EffectTrigger::ON_COINS_GAINED, {1, 0}),
                 listener("sold", EffectTrigger::ON_SOLD, {2, 0})};
        // The sold hero is already marked dead when the event is resolved, yet it must still be
        // reported as the target of the sale and as the one gaining the coins.
        chars[0]->is_marked_dead = true;
        run({Event(Event::SOLD, value, -1, -1, 0)});
        std::vector<Heard> expected = {{"sold", -1, 0, 0}};
        // A sale for 0 must not wake the coins listener at all, not even with an amount of 0.
        if (value > 0) expected.push_back({"coins", 0, -1, value});
        EXPECT_EQ(heard, expected) << "sold for " << value;
    }
}

// The amount is how many kinds of stack are passed on, not how many units. With 1, either the 2
// armour or the 3 thorns move. The buff increase of 4 is there to show that it is not applied:
// passed armour stays 2 and does not become 6.
TEST_F(ShopEvents, BuffkeeperPassesWholeStacksToAlliesUnraised) {
    for (const int amount : {1, 5}) {
        // The choice of stack and ally is random, so several seeds are tried and the checks accept
        // each valid outcome.
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            random = engine::Random(seed);
            fresh();
            chars = {shop_hero({0, 0}), shop_hero({1, 0}), shop_hero({2, 1})};
            give(*chars[0], BuffStack::ARMOR, 2);
            give(*chars[0], BuffStack::THORNS, 3);
            chars[0]->is_marked_dead = true;
            inside(*resolver).setup().buffkeeper_relic_amount = amount;
            inside(*resolver).setup().buff_increase_relic_amount = 4;
            run({Event(Event::SOLD, 1, -1, -1, 0)});
            int armor = 0;
            int thorns = 0;
            // Starts at 1 to leave out the seller, whose own stacks would otherwise be counted as
            // passed on.
            for (size_t i = 1; i < chars.size(); ++i) {
                armor += chars[i]->get_stack_amount(BuffStack::ARMOR);
                thorns += chars[i]->get_stack_amount(BuffStack::THORNS);
                // Never split: a hero holds a stack whole or not at all.
                EXPECT_TRUE(chars[i]->get_stack_amount(BuffStack::ARMOR) % 2 == 0) << seed;
            }
            if (amount == 1) {
                EXPECT_TRUE((armor == 2 && thorns == 0) || (armor == 0 && thorns == 3)) << "seed " << seed;
            } else {
                // Five are asked for but two kinds are held, so both arrive. They may land on the
                // same ally or on different ones, which is why the sums are compared and not
                // single heroes.
                EXPECT_EQ(armor, 2) << "seed " << seed;
                EXPECT_EQ(thorns, 3) << "seed " << seed;
            }
        }
    }
}

// The second hero stands on the other side, so it does not count as an ally even though it is the
// one candidate left. Neither an action nor a stack may reach it.
TEST_F(ShopEvents, BuffkeeperWithoutAlliesPassesNothing) {
    chars = {shop_hero({0, 0}), plain(5, 1, {1, 0}, R)};
    to_shop(*chars[1]);
    give(*chars[0], BuffStack::ARMOR, 2);
    chars[0]->is_marked_dead = true;
    inside(*resolver).setup().buffkeeper_relic_amount = 1;
    const auto actions = run({Event(Event::SOLD, 1, -1, -1, 0)});
    EXPECT_TRUE(only(actions, A::CHANGE_STACK).empty());
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::ARMOR), 0);
}

// The cap depends on the hero's highest level: 5 experience for three levels, 2 for two levels and
// 0 for one. A three-level hero at 4 that is offered 3 gains 1, and a two-level hero at 1 that is
// offered 5 also gains 1.
TEST_F(ShopEvents, ExperienceGainStopsAtTheMaximum) {
    struct Case {
        const char* what;
        int max_level;
        int experience;
        int offered;
        int gained;  // 0: nothing happens
    };
    const std::vector<Case> cases = {
        {"one short of five", 3, 4, 3, 1}, {"at the maximum", 3, 5, 3, 0}, {"a two-level hero", 2, 1, 5, 1},
        {"a one-level hero", 1, 0, 2, 0},  {"plenty of room", 3, 0, 2, 2},
    };
    for (const auto& c : cases) {
        fresh();
        auto hero = shop_hero({0, 0}, 4);
        // The hero's definition is shared and const, so the level limit is changed on a copy that
        // then replaces it.
        auto data = std::make_shared<CharacterData>(*hero->data);
        data->max_level = c.max_level;
        hero->data = data;
        hero->set_experience(c.experience);
        chars = {hero};
        const auto actions = run({Event(Event::INCREASE_EXPERIENCE, c.offered, -1, 0, 0)});
        EXPECT_EQ(hero->get_experience(), c.experience + c.gained) << c.what;
        // A gain clipped to nothing produces no action, rather than one with amount 0.
        if (c.gained == 0) {
            EXPECT_TRUE(actions.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(actions.size(), 2u) << c.what;
        EXPECT_EQ(actions[0], A(A::INCREASE_EXPERIENCE, c.gained, 0, 0)) << c.what;
        // Each point of experience gained brings 1 health and 1 attack. The stats follow the
        // clipped amount, so an offer of 3 that gains 1 raises health from 4 to 5.
        EXPECT_EQ(actions[1], A(A::CHANGE_STATS, ChangeStatsInfo(c.gained, c.gained).get_serialized(), 0, 0)) << c.what;
        EXPECT_EQ(hero->get_health(), 4 + c.gained) << c.what;
    }
}

// The hero goes from 4 to 5 experience and so reaches level 3. Its single charge is raised by 2 to
// the 3 of that level. The order checked is experience, charges, level-up effects, and the stats
// last.
TEST_F(ShopEvents, LevelUpGrantsTheNewLevelsChargesAndAnnouncesItBeforeTheStats) {
    auto hero = shop_hero({0, 0}, 4);
    auto data = std::make_shared<CharacterData>(*hero->data);
    CharacterEffectLevel level2;
    level2.charges = 1;
    CharacterEffectLevel level3;
    level3.charges = 3;
    data->effects.front().base->charges = 1;
    data->effects.front().lvl2_override = level2;
    data->effects.front().lvl3_override = level3;
    hero->data = data;
    hero->set_experience(4);
    hero->set_charges(1, Character::FORCE_PERMA);
    fixtures::HeroRecipe recipe;
    recipe.trigger = EffectTrigger::ON_LEVEL_UP;
    // Starts at a value the hero never has, so the later check for 4 also fails if the watcher did
    // not run.
    int health_seen = 0;
    recipe.actions = {fixtures::scripted([&](int, int, int, int64_t) {
        health_seen = hero->get_health();
        return std::vector<Event>{};
    })};
    auto watcher = fixtures::hero(recipe, {1, 0}, L);
    to_shop(*watcher);
    chars = {hero, watcher};

    // The watcher at index 1 is the source of the experience, which lets the check below tell the
    // subject from the target.
    const auto actions = run({Event(Event::INCREASE_EXPERIENCE, 1, -1, 1, 0)});

    // A lower bound, because the first two actions and the last one are what this test fixes; the
    // level-up trigger may add others between them. It also guards the indexing that follows.
    ASSERT_GE(actions.size(), 3u);
    EXPECT_EQ(actions[0], A(A::INCREASE_EXPERIENCE, 1, 1, 0));
    EXPECT_EQ(actions[1], A(A::CHANGE_CHARGES, 2, 0, 0));
    EXPECT_EQ(actions.back(), A(A::CHANGE_STATS, ChangeStatsInfo(1, 1).get_serialized(), 0, 0));
    // The level-up effect saw the hero before its stat increase.
    EXPECT_EQ(health_seen, 4);
    EXPECT_EQ(hero->get_health(), 5);
    EXPECT_EQ(hero->get_level(), 3);
    EXPECT_EQ(hero->get_charges(Character::FORCE_PERMA), 3);
    // The charge was set in the permanent mode above, but the grant has to show in the battle
    // value as well.
    EXPECT_EQ(hero->get_charges(Character::FORCE_BATTLE), 3);
}

// Neither listener is the hero that levelled up. Both must hear of it, in board order, with that
// hero as the target.
TEST_F(ShopEvents, MergeLevelUpReachesEveryListener) {
    chars = {shop_hero({0, 0}), listener("a", EffectTrigger::ON_LEVEL_UP, {1, 0}),
             listener("b", EffectTrigger::ON_LEVEL_UP, {2, 0})};
    run({Event(Event::EMIT_LEVEL_UP_TO_ALL, 0, -1, -1, 0)});
    EXPECT_EQ(heard, (std::vector<Heard>{{"a", -1, 0, 0}, {"b", -1, 0, 0}}));
}

// Covers which fields of an event survive into its trigger. Amounts are passed on for coins spent
// and gained. Hero and relic coins share one trigger and differ in the subject: 0 for the hero, -1
// for the relic.
TEST_F(ShopEvents, ShopNotificationsReachTheirTriggers) {
    struct Case {
        const char* what;
        Event event;
        EffectTrigger::Trigger trigger;
        Heard expected;
    };
    const std::vector<Case> cases = {
        {"bought", Event(Event::BOUGHT, 0, -1, -1, 0), EffectTrigger::ON_BOUGHT, {"x", -1, 0, 0}},
        {"turn starts", Event(Event::START_TURN), EffectTrigger::ON_START_OF_TURN, {"x", -1, -1, 0}},
        {"turn ends", Event(Event::END_TURN), EffectTrigger::ON_END_OF_TURN, {"x", -1, -1, 0}},
        {"rolled", Event(Event::SHOP_ROLLED), EffectTrigger::ON_SHOP_ROLLED, {"x", -1, -1, 0}},
        {"coins spent", Event(Event::COINS_SPENT, 4), EffectTrigger::ON_COINS_SPENT, {"x", -1, -1, 4}},
        {"hero's coins", Event(Event::COIN_GAIN, 2, 0), EffectTrigger::ON_COINS_GAINED, {"x", 0, -1, 2}},
        {"relic's coins", Event(Event::RELIC_GAIN_COIN, 3, -1, 0), EffectTrigger::ON_COINS_GAINED, {"x", -1, -1, 3}},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {shop_hero({0, 0}), listener("x", c.trigger, {1, 0})};
        run({c.event});
        // Comparing with a one-element list also proves that the trigger fired exactly once.
        EXPECT_EQ(heard, std::vector<Heard>{c.expected}) << c.what;
    }
}

// The whole action list is compared, so an event that added a second action would fail. For the
// relic coins and reroll the index comes from the event's fourth argument and moves to the
// action's third; RELIC_GIVE_REROLL also changes its name to RELIC_GAIN_REROLL.
TEST_F(ShopEvents, EconomyEventsBecomeTheirActions) {
    struct Case {
        const char* what;
        Event event;
        A expected;
    };
    const std::vector<Case> cases = {
        {"hero coins", Event(Event::COIN_GAIN, 2, 0), A(A::COIN_GAIN, 2, 0)},
        {"slot", Event(Event::GAIN_SLOT, 1, 0), A(A::GAIN_SLOT, 1, 0)},
        {"reroll", Event(Event::GAIN_REROLL, 2, 0), A(A::GAIN_REROLL, 2, 0)},
        {"income", Event(Event::GAIN_INCOME, 2, 0), A(A::GAIN_INCOME, 2, 0)},
        {"relic coins", Event(Event::RELIC_GAIN_COIN, 3, -1, 1), A(A::RELIC_GAIN_COIN, 3, 1)},
        {"relic reroll", Event(Event::RELIC_GIVE_REROLL, 1, -1, 2), A(A::RELIC_GAIN_REROLL, 1, 2)},
        {"relic tooltip", Event(Event::SHOW_RELIC_TOOLTIP, 0, 1), A(A::SHOW_RELIC_TOOLTIP, 0, 1)},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {shop_hero({0, 0})};
        const auto actions = run({c.event});
        EXPECT_EQ(actions, std::vector<A>{c.expected}) << c.what;
    }
}

// Resolving only returns actions and plays none, so the environment must have been told about the
// income during the run itself.
TEST_F(ShopEvents, IncomeIsGainedBeforeAnythingIsPlayed) {
    chars = {shop_hero({0, 0})};
    run({Event(Event::GAIN_INCOME, 2, 0)});
    EXPECT_EQ(catalogue.income, 2);
}

TEST_F(ShopEvents, CoinGainInBattleWakesItsListeners) {
    // A hero whose death gains a coin, and one that answers coins gained, as in a battle.
    fixtures::HeroRecipe dying;
    dying.trigger = EffectTrigger::ON_DEATH;
    dying.actions = {fixtures::scripted(
        [](int receiver, int, int, int64_t) { return std::vector<Event>{Event(Event::COIN_GAIN, 1, receiver)}; })};
    auto chicken = fixtures::hero(dying, {0, 0}, L);
    auto knight = listener("knight", EffectTrigger::ON_COINS_GAINED, {1, 0});
    // listener() has sent the hero to the shop, so the flag is set back here to make it a battle
    // hero.
    knight->is_in_battle = true;
    chars = {chicken, knight};
    const auto actions = run({Event(Event::EMIT_DIED, 0, 0, -1, 0)});
    // Stops the test if there is no such action, since front() on an empty list is undefined.
    ASSERT_FALSE(only(actions, A::COIN_GAIN).empty());
    EXPECT_EQ(only(actions, A::COIN_GAIN).front(), A(A::COIN_GAIN, 1, 0));
    EXPECT_EQ(heard, (std::vector<Heard>{{"knight", 0, -1, 1}}));
}

// The hero at row -1 is off the grid and keeps its 5 health. The other two are served from the
// highest index down, so hero 2 comes before hero 0, each as both subject and target of its
// change.
TEST_F(ShopEvents, RelicHealthGoesToGridHeroesFromTheLast) {
    chars = {shop_hero({0, 0}), shop_hero({1, -1}), shop_hero({1, 1})};
    const auto actions = run({Event(Event::RELIC_GIVE_HEALTH, 2, -1, 0)});
    const int64_t two = ChangeStatsInfo(2, 0).get_serialized();
    EXPECT_EQ(only(actions, A::CHANGE_STATS),
              (std::vector<A>{A(A::CHANGE_STATS, two, 2, 2), A(A::CHANGE_STATS, two, 0, 0)}));
    EXPECT_EQ(chars[1]->get_health(), 5);
    EXPECT_EQ(chars[2]->get_health(), 7);
}

// An offer is replaced by one of the next rarity: with a common and two rare offers, one of the
// rare slots turns epic. Legendary has nothing above it, so the king is exchanged for another
// legendary type, which leaves the empress.
TEST_F(ShopEvents, RerollOneRaisesAnOfferOfTheHighestRarity) {
    catalogue.add(CharacterData::KNIGHT, Rarity::COMMON);
    catalogue.add(CharacterData::WIZARD, Rarity::RARE);
    catalogue.add(CharacterData::ARCHER, Rarity::RARE);
    catalogue.add(CharacterData::DOC, Rarity::EPIC);
    catalogue.add(CharacterData::DRAGON_SLAYER, Rarity::EPIC);
    catalogue.add(CharacterData::KING, Rarity::LEGENDARY);
    catalogue.add(CharacterData::EMPRESS, Rarity::LEGENDARY);
    auto offer = [this](CharacterData::Type type) { return Character::create(catalogue.get_character_data(type)); };

    for (uint64_t seed = 1; seed <= 8; ++seed) {
        random = engine::Random(seed);
        fresh();
        shop.offers = {offer(CharacterData::KNIGHT), offer(CharacterData::WIZARD), offer(CharacterData::ARCHER)};
        // fresh() does not clear this record, so calls from the previous round would break the
        // size check.
        shop.replaced.clear();
        chars = {shop_hero({0, 0})};
        run({Event(Event::REROLL_ONE)});
        ASSERT_EQ(shop.replaced.size(), 1u) << seed;
        EXPECT_TRUE(shop.replaced[0].first == 1 || shop.replaced[0].first == 2) << seed;
        EXPECT_EQ(shop.replaced[0].second->data->rarity, Rarity::EPIC) << seed;

        fresh();
        // The null slot still counts as a position, so the king is reported at index 1 and not 0.
        shop.offers = {nullptr, offer(CharacterData::KING), offer(CharacterData::WIZARD)};
        shop.replaced.clear();
        run({Event(Event::REROLL_ONE)});
        ASSERT_EQ(shop.replaced.size(), 1u) << seed;
        EXPECT_EQ(shop.replaced[0].first, 1) << seed;
        EXPECT_EQ(shop.replaced[0].second->data->type, CharacterData::EMPRESS) << seed;
    }
}

// Four ways to find no replacement: no offer to choose, an empty row, an uncommon wizard with no
// rare type in the deck, and a king that is the sole legendary. Each must end without an action
// and without a call to the shop.
TEST_F(ShopEvents, RerollOneWithoutACandidateChangesNothing) {
    catalogue.add(CharacterData::WIZARD, Rarity::UNCOMMON);
    catalogue.add(CharacterData::KING, Rarity::LEGENDARY);
    const auto wizard = Character::create(catalogue.get_character_data(CharacterData::WIZARD));
    const auto king = Character::create(catalogue.get_character_data(CharacterData::KING));
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Character>> offers;
    };
    const std::vector<Case> cases = {
        {"every offer frozen", {nullptr, nullptr}},
        {"no offers", {}},
        {"nothing of the next rarity", {wizard}},
        // A redraw until the type differs would never end here.
        {"only the offer's own type", {king}},
    };
    for (const auto& c : cases) {
        fresh();
        shop.offers = c.offers;
        shop.replaced.clear();
        chars = {shop_hero({0, 0})};
        EXPECT_TRUE(run({Event(Event::REROLL_ONE)}).empty()) << c.what;
        EXPECT_TRUE(shop.replaced.empty()) << c.what;
    }
}

// Exactly one redraw is expected, and the roll is announced without a hero, the same as for a
// plain SHOP_ROLLED event.
TEST_F(ShopEvents, RerollShopDrawsAnewAndAnnouncesTheRoll) {
    chars = {shop_hero({0, 0}), listener("rolled", EffectTrigger::ON_SHOP_ROLLED, {1, 0})};
    run({Event(Event::REROLL_SHOP)});
    EXPECT_EQ(shop.populated, 1);
    EXPECT_EQ(heard, (std::vector<Heard>{{"rolled", -1, -1, 0}}));
}

TEST_F(ShopEvents, RerollsOutsideTheShopDoNothing) {
    // Replaces the pointer that fresh() installed in SetUp(), so both reroll events must cope with
    // a null shop.
    inside(*resolver).setup().shop = nullptr;
    chars = {shop_hero({0, 0}), listener("rolled", EffectTrigger::ON_SHOP_ROLLED, {1, 0})};
    EXPECT_TRUE(run({Event(Event::REROLL_SHOP), Event(Event::REROLL_ONE)}).empty());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace game
