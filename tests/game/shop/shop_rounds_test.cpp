// Three whole shop rounds played through the shop's rules, checking the
// counters, the offers, the bench and the saved run after each step, then a
// restart that continues the saved shop where it was.

#include <gtest/gtest.h>

#include "game/battle/battle.h"
#include "shop_fixture.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::offer;
using shop_test::saved_types;
using shop_test::ShopRun;
using shop_test::squad;
using shop_test::take_first_reward;
using shop_test::take_lucky_charm;
using test_support::TempDir;

// Types of the test content: 1..10 common (cost 1), 11..20 uncommon (cost 2).
constexpr int PAGE = 1;
constexpr int SCOUT = 2;

// The battle scene's side of a round: the next round is paid and entered.
void next_round(ShopRun& run) {
    run.manager.run().counters().rounds.change_by(1);
    run.manager.run().counters().coins.change_by(GameManager::COINS_PER_ROUND);
}

TEST(ShopRounds, ThreeRoundsAndAContinuedShop) {
    TempDir dir;
    auto run = std::make_unique<ShopRun>(dir);
    GameManager& game = run->manager;
    auto& c = game.run().counters();
    game.run().start_new_game();
    ASSERT_EQ(c.coins.get(), 10);

    // ---- Round 1 ----
    auto shop = run->make_shop();
    shop->enter();
    ASSERT_EQ(shop->shop_tile_count(), 3);
    for (const auto& slot : shop->offer_slots()) EXPECT_NE(slot.character, nullptr);
    EXPECT_EQ(run->saved()["game_round"], 1);
    EXPECT_EQ(saved_types(run->saved()["shop_chars"]).size(), 3u);

    // Buy a page into the front corner.
    shop->reroll_shop_character(0, make(game, PAGE));
    ASSERT_EQ(shop->drop_data(offer(0), squad({0, 0})), Shop::DropResult::BOUGHT);
    EXPECT_EQ(c.coins.get(), 9);
    EXPECT_EQ(c.slots_used.get(), 1);
    EXPECT_EQ(shop->offer_slots()[0].character, nullptr);
    EXPECT_EQ(saved_types(run->saved()["chars"]), std::vector<int>{PAGE});
    EXPECT_EQ(saved_types(run->saved()["shop_chars"])[0], -1);
    EXPECT_EQ(run->saved()["coins"], 9);

    // A second page merges into it without a free slot.
    shop->reroll_shop_character(1, make(game, PAGE));
    ASSERT_EQ(shop->drop_data(offer(1), squad({0, 0})), Shop::DropResult::MERGED);
    const auto page = shop->get_squad_slot({0, 0}).character;
    EXPECT_EQ(page->get_experience(), 1);
    EXPECT_EQ(c.coins.get(), 8);
    EXPECT_EQ(c.slots_used.get(), 1);
    EXPECT_EQ(run->saved()["chars"][0]["perma_exp"], 1);

    // A scout has no slot to go to until one is bought.
    shop->reroll_shop_character(2, make(game, SCOUT));
    EXPECT_EQ(shop->drop_data(offer(2), squad({1, 0})), Shop::DropResult::REFUSED);
    EXPECT_EQ(shop->refusal(), Shop::Refusal::NOT_ENOUGH_HERO_SLOTS);
    EXPECT_EQ(run->presenter.popups.back(), "Not enough hero slots");
    EXPECT_EQ(c.coins.get(), 8);
    ASSERT_TRUE(shop->on_buy_slot());
    EXPECT_EQ(c.coins.get(), 5);
    EXPECT_EQ(c.slots_total.get(), 2);
    EXPECT_EQ(run->saved()["slots_total"], 2);
    ASSERT_EQ(shop->drop_data(offer(2), squad({1, 0})), Shop::DropResult::BOUGHT);
    EXPECT_EQ(c.coins.get(), 4);
    EXPECT_EQ(c.slots_used.get(), 2);
    EXPECT_EQ(saved_types(run->saved()["chars"]).size(), 2u);

    // A paid reroll fills every offer place again.
    ASSERT_TRUE(shop->on_roll_shop());
    EXPECT_EQ(c.coins.get(), 3);
    for (const auto& slot : shop->offer_slots()) EXPECT_NE(slot.character, nullptr);
    EXPECT_FALSE(shop->is_reroll_locked());

    // Offer 1 goes to the bench and survives the next reroll.
    ASSERT_TRUE(shop->freeze(1));
    const auto benched = shop->offer_slots()[1].character;
    EXPECT_EQ(saved_types(run->saved()["bench_chars"])[1], static_cast<int>(benched->data->type));
    EXPECT_EQ(saved_types(run->saved()["shop_chars"])[1], -1);
    const auto offer0 = shop->offer_slots()[0].character;
    ASSERT_TRUE(shop->on_roll_shop());
    EXPECT_EQ(c.coins.get(), 2);
    EXPECT_EQ(shop->offer_slots()[1].character, benched);
    EXPECT_NE(shop->offer_slots()[0].character, offer0);

    // Selling the level-1 common scout brings nothing (its sell value is 0) and frees its slot.
    ASSERT_TRUE(shop->sell_character(Shop::squad_slot_index({1, 0})));
    EXPECT_EQ(c.coins.get(), 2);
    EXPECT_EQ(c.slots_used.get(), 1);
    EXPECT_EQ(shop->get_squad_slot({1, 0}).character, nullptr);
    EXPECT_EQ(saved_types(run->saved()["chars"]), std::vector<int>{PAGE});

    // End of the turn: coins are lost, the battle is fought and saved, the scene changes.
    shop->set_enemy_squad(Squad{});
    shop->end_turn_pressed();
    EXPECT_TRUE(shop->has_battle_started());
    EXPECT_EQ(c.coins.get(), 0);
    ASSERT_TRUE(game.run().battle_data().has_value());
    EXPECT_EQ(game.run().battle_data()->get_result(), 1);
    EXPECT_TRUE(run->files.exists(Battle::BATTLE_DATA_PATH));
    EXPECT_EQ(run->saved()["active_battle"], std::string(Battle::BATTLE_DATA_PATH));
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"battle"});
    ASSERT_EQ(game.run().frozen_shop_characters().size(), 3u);
    EXPECT_EQ(game.run().frozen_shop_characters()[1], benched);
    EXPECT_EQ(game.run().active_characters(), Shop::CharacterList(1, page));
    // A second end of turn in the same shop phase does nothing.
    shop->prepare_battle();
    EXPECT_EQ(run->scenes.calls.size(), 1u);

    // ---- Round 2 ----
    next_round(*run);
    shop = run->make_shop();
    shop->enter();
    take_lucky_charm(*shop);
    EXPECT_EQ(run->saved()["active_battle"], "");
    EXPECT_EQ(shop->offer_slots()[1].character, benched);
    EXPECT_TRUE(shop->offer_slots()[1].is_frozen);
    EXPECT_EQ(shop->get_squad_slot({0, 0}).character, page);
    EXPECT_EQ(c.coins.get(), 10);
    // The page levels to 2: experience 1 + (0 + 1).
    shop->reroll_shop_character(0, make(game, PAGE));
    ASSERT_EQ(shop->drop_data(offer(0), squad({0, 0})), Shop::DropResult::MERGED);
    EXPECT_EQ(page->get_experience(), 2);
    EXPECT_EQ(page->get_level(), 2);
    EXPECT_EQ(c.coins.get(), 9);
    EXPECT_EQ(run->saved()["chars"][0]["perma_exp"], 2);
    take_first_reward(*shop);
    shop->set_enemy_squad(Squad{});
    shop->end_turn_pressed();
    EXPECT_EQ(run->scenes.calls.size(), 2u);

    // ---- Round 3 ----
    next_round(*run);
    shop = run->make_shop();
    shop->enter();
    take_lucky_charm(*shop);
    EXPECT_EQ(c.coins.get(), 10);
    // Level 3: experience 2 + (2 + 1).
    shop->reroll_shop_character(0, make(game, PAGE, 2));
    ASSERT_EQ(shop->drop_data(offer(0), squad({0, 0})), Shop::DropResult::MERGED);
    EXPECT_EQ(page->get_experience(), 5);
    EXPECT_EQ(page->get_level(), 3);
    EXPECT_EQ(c.coins.get(), 9);
    take_first_reward(*shop);
    shop->reroll_shop_character(2, make(game, PAGE));
    EXPECT_EQ(shop->drop_data(offer(2), squad({0, 0})), Shop::DropResult::REFUSED);
    EXPECT_EQ(shop->refusal(), Shop::Refusal::MAX_LEVEL_REACHED);
    EXPECT_EQ(c.coins.get(), 9);
    ASSERT_TRUE(shop->freeze(2));
    const auto saved_offers = saved_types(run->saved()["shop_chars"]);
    const auto saved_bench = saved_types(run->saved()["bench_chars"]);
    const auto saved_coins = run->saved()["coins"];

    // ---- The game restarts and continues the saved shop ----
    shop.reset();
    run = std::make_unique<ShopRun>(dir);
    run->manager.run().load_last_run();
    ASSERT_NE(run->manager.run().last_run(), nullptr);
    run->manager.run().continue_from_game_state(run->manager.run().last_run());
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"shop"});
    shop = run->make_shop();
    shop->enter();
    EXPECT_EQ(run->manager.run().counters().coins.get(), saved_coins.template get<int>());
    EXPECT_EQ(run->manager.run().counters().rounds.get(), 3);
    std::vector<int> offers;
    std::vector<int> bench;
    for (const auto& slot : shop->offer_slots()) {
        const int type = slot.character ? static_cast<int>(slot.character->data->type) : -1;
        offers.push_back(slot.is_frozen ? -1 : type);
        bench.push_back(slot.is_frozen ? type : -1);
    }
    EXPECT_EQ(offers, saved_offers);
    EXPECT_EQ(bench, saved_bench);
    const auto restored = shop->get_squad_slot({0, 0}).character;
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->get_experience(), 5);
    // A continued shop does not start its turn again: no walk back.
    for (const auto& line : run->presenter.log) EXPECT_NE(line, "walk back");
}

}  // namespace
}  // namespace game
