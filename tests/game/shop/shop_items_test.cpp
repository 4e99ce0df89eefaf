// The shop's item places: their number per round, the draw and the frozen
// items kept, the use of an item on a squad hero with its price, refusals and
// repetitions, and what the saved run holds while an item is being used.

#include <gtest/gtest.h>

#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/character_filter.h"
#include "game/resolver/resolver_fixtures.h"
#include "game/shop/shop_items.h"
#include "shop_fixture.h"
#include "support/run_state.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::ShopRun;
using test_support::TempDir;

constexpr int PAGE = 1;  // common, level 3 at most

std::shared_ptr<CharacterFilter> self_filter() {
    auto filter = std::make_shared<CharacterFilter>();
    filter->is_self = true;
    return filter;
}

template <typename Action>
std::shared_ptr<ShopItem> item_with(std::shared_ptr<Action> action, int price, int repetitions = 1) {
    action->filter = self_filter();
    action->repetitions = repetitions;
    auto item = std::make_shared<ShopItem>();
    item->name = "Test item";
    item->price = price;
    item->effect = std::move(action);
    // Frozen, so that the round's draw keeps it in its place.
    item->is_frozen = true;
    return item;
}

std::shared_ptr<ShopItem> damage_item(int damage, int repetitions) {
    auto action = std::make_shared<CharacterEffectActionDealDamage>();
    action->damage_modifier = damage;
    return item_with(action, 1, repetitions);
}

std::shared_ptr<ShopItem> stats_item(int price, int repetitions = 1) {
    auto action = std::make_shared<CharacterEffectActionChangeStats>();
    action->attack_modifier = 1;
    action->health_modifier = 0;
    return item_with(action, price, repetitions);
}

class ShopItemsTest : public ::testing::Test {
public:
    // A shop of the round whose first item place holds `item`.
    void open(int round, std::shared_ptr<ShopItem> item = nullptr, bool held = false) {
        shop.reset();
        run = std::make_unique<ShopRun>(dir);
        run->manager.run().start_new_game(round);
        if (item)
            test_support::change_run_state(run->manager.run(),
                                           [&](game::GameState& state) { state.shop_items = {item}; });
        shop = run->make_shop(held);
        shop->enter();
        if (held) {
            while (run->held_replay.is_held()) run->held_replay.release();
        }
        shop_test::take_lucky_charm(*shop);
        run->manager.run().counters().slots_total.set(3);
    }
    std::shared_ptr<Character> place(GridPos pos, int type, int experience = 0) {
        auto hero = make(run->manager, type, experience);
        shop->get_squad_slot(pos).set_new_data(hero);
        run->manager.run().counters().slots_used.change_by(1);
        return hero;
    }
    bool use(int place, GridPos on) {
        shop->items().shop_item_pressed(place);
        return shop->items().character_chosen(Shop::squad_slot_index(on));
    }
    int coins() { return run->manager.run().counters().coins.get(); }
    size_t saved_items() { return run->saved()["shop_items"].size(); }

    TempDir dir;
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
};

TEST_F(ShopItemsTest, PlacesPerRoundAndAFrozenItemKeptBesideANewOne) {
    open(4);
    EXPECT_EQ(shop->items().place_count(), 1);
    ASSERT_NE(shop->items().item(0), nullptr);
    ASSERT_TRUE(shop->items().freeze_item(0));
    const auto frozen = shop->items().item(0);
    EXPECT_TRUE(run->saved()["shop_items"][0]["shop_item_frozen"].get<bool>());
    // A reroll draws anew only what is not frozen.
    ASSERT_TRUE(shop->on_roll_shop());
    EXPECT_EQ(shop->items().item(0), frozen);

    // The next round has a second place; the frozen item comes back in the first.
    run->manager.run().counters().rounds.set(5);
    shop = run->make_shop();
    shop->enter();
    EXPECT_EQ(shop->items().place_count(), 2);
    ASSERT_NE(shop->items().item(0), nullptr);
    EXPECT_EQ(shop->items().item(0)->name, frozen->name);
    EXPECT_TRUE(shop->items().item(0)->is_frozen);
    EXPECT_NE(shop->items().item(1), nullptr);
    EXPECT_EQ(saved_items(), 2u);
}

TEST_F(ShopItemsTest, TheDemoBuildHasNoItems) {
    shop.reset();
    run = std::make_unique<ShopRun>(dir);
    // A demo manager over the same content.
    GameManager demo(BuildFeatures({"demo"}), dir.path());
    demo.load_data(shop_test::shop_content());
    demo.run().set_services({&run->files, run->decks.get(), &run->scenes, nullptr, nullptr});
    demo.run().start_new_game(5);
    Shop::Services services{demo, run->random, run->presenter, run->replay};
    services.files = &run->files;
    Shop demo_shop(services);
    demo_shop.enter();
    EXPECT_EQ(demo_shop.items().place_count(), 0);
    EXPECT_TRUE(demo_shop.items().get_current_shop_items().empty());
    EXPECT_TRUE(run->saved()["shop_items"].empty());
}

TEST_F(ShopItemsTest, RepetitionsResolveOneAfterAnotherAndStopWhenTheTargetDies) {
    // Three hits of 1 on a hero of 2 health: it dies at the second, and the third is never run.
    open(2, damage_item(1, 3), /*held=*/true);
    auto hero = place({0, 0}, PAGE);
    hero->set_health(2, Character::FORCE_PERMA);
    const int before = coins();
    ASSERT_TRUE(use(0, {0, 0}));
    EXPECT_EQ(coins(), before - 1);
    // Paid: the item is out of the saved run while its resolutions are still running.
    EXPECT_EQ(saved_items(), 0u);
    EXPECT_EQ(shop->items().item(0), nullptr);
    // Each hit is resolved when the one before has replayed: 1 health left, then none.
    int replays = 0;
    while (run->held_replay.is_held()) {
        ++replays;
        EXPECT_EQ(saved_items(), 0u);
        EXPECT_EQ(hero->get_health(), 2 - replays);
        run->held_replay.release();
    }
    // One replay per hit until the hero died (the coins spent set nothing off here).
    EXPECT_EQ(replays, 2);
    EXPECT_TRUE(hero->is_marked_dead);
    EXPECT_EQ(shop->get_squad_slot({0, 0}).character, nullptr);
    EXPECT_FALSE(shop->items().is_using());
    EXPECT_TRUE(run->saved()["bought_any_items"].get<bool>());

    // A hero that survives takes every repetition, each its own resolution.
    open(2, stats_item(0, 3), /*held=*/true);
    auto strong = place({1, 1}, PAGE);
    const int attack = strong->get_attack();
    ASSERT_TRUE(use(0, {1, 1}));
    replays = 0;
    while (run->held_replay.is_held()) {
        EXPECT_EQ(strong->get_attack(), attack + replays + 1);
        ++replays;
        run->held_replay.release();
    }
    EXPECT_EQ(replays, 3);
    EXPECT_EQ(strong->get_attack(), attack + 3);
}

TEST_F(ShopItemsTest, RefusalsAndShortfallsLeaveCoinsAndItem) {
    auto experience = std::make_shared<CharacterEffectActionIncreaseExperience>();
    auto charges = std::make_shared<CharacterEffectActionIncreaseCharges>();
    struct Case {
        const char* what;
        std::shared_ptr<ShopItem> item;
        int experience;
        int coins;
        std::string popup;
    };
    const std::vector<Case> cases = {
        {"experience at the maximum level", item_with(experience, 1), 5, 10, "Max level reached"},
        {"charges on a hero without", item_with(charges, 1), 0, 10, "Can't have charges"},
        {"too few coins", stats_item(3), 0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(2, c.item);
        place({0, 0}, PAGE, c.experience);
        run->manager.run().counters().coins.set(c.coins);
        run->presenter.popups.clear();
        EXPECT_FALSE(use(0, {0, 0}));
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(shop->items().item(0), c.item);
        EXPECT_FALSE(shop->items().choosing_character());
        EXPECT_TRUE(run->taken.items.empty());
        if (c.popup.empty()) {
            // The press already warned; the release on the hero does nothing.
            EXPECT_EQ(run->presenter.popups, std::vector<std::string>{"Need more coins"});
        } else {
            EXPECT_EQ(run->presenter.popups, std::vector<std::string>{c.popup});
        }
    }
}

TEST_F(ShopItemsTest, TheFreePurchaseIsUsedUpOnlyByAnItemWithAPrice) {
    open(2, stats_item(0));
    test_support::add_relic(run->manager.run(), Relic{test_support::make_relic("Coupon", Relics::FREE_PURCHASE), 1, 1});
    place({0, 0}, PAGE);
    const int before = coins();
    ASSERT_TRUE(use(0, {0, 0}));
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(run->manager.run().is_next_purchase_free());

    open(2, stats_item(2));
    test_support::add_relic(run->manager.run(), Relic{test_support::make_relic("Coupon", Relics::FREE_PURCHASE), 1, 1});
    place({0, 0}, PAGE);
    run->manager.run().counters().coins.set(0);
    ASSERT_TRUE(use(0, {0, 0}));
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(run->manager.run().is_next_purchase_free());
    EXPECT_EQ(run->taken.items, std::vector<std::string>{"Test item"});
}

TEST_F(ShopItemsTest, SquadSlotsLightForTheDraggedItem) {
    auto charges = item_with(std::make_shared<CharacterEffectActionIncreaseCharges>(), 1);
    charges->content_path = "shop_items/charge_test.json";
    fixtures::HeroRecipe recipe;
    recipe.charges = 2;
    using H = ShopItems::Highlight;
    struct Case {
        const char* what;
        std::shared_ptr<ShopItem> item;
        bool hero_has_charges;
        H expected;
    };
    const std::vector<Case> cases = {
        {"a charge item over a hero with charges", charges, true, H::USEFUL},
        {"a charge item over a hero without", charges, false, H::INVALID},
        {"any other item over a hero", stats_item(1), false, H::VALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(2, c.item);
        auto hero = c.hero_has_charges ? Character::create(fixtures::definition(recipe)) : make(run->manager, PAGE);
        shop->get_squad_slot({0, 0}).set_new_data(hero);
        EXPECT_EQ(shop->items().highlight(Shop::squad_slot_index({0, 0})), H::NONE);  // nothing dragged yet
        ASSERT_TRUE(shop->items().shop_item_pressed(0));
        EXPECT_EQ(shop->items().highlight(Shop::squad_slot_index({0, 0})), c.expected);
        EXPECT_EQ(shop->items().highlight(Shop::squad_slot_index({1, 1})), H::NONE);  // an empty slot
        shop->items().abort_drag();
    }
}

}  // namespace
}  // namespace game
