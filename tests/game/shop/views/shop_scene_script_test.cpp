// One shop turn played on the real screen, once by mouse and once by
// controller: a merge that levels a hero up, its reward, a hero slot bought,
// a hero bought by drag, a reroll, a freeze, a sale on the sell area and the
// end of the turn, with the headless shop's state checked after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/views/shop_scene.h"
#include "shop_scene_fixture.h"

namespace game::shop_scene_test {
namespace {

enum class Play { MOUSE, CONTROLLER };

class ShopScript : public ShopSceneTest, public testing::WithParamInterface<Play> {
protected:
    // The hero of `from` onto `to`: by a mouse drag, or picked up and put down by the controller.
    void move_hero(engine::Control& from, engine::Control& to) {
        if (GetParam() == Play::MOUSE) {
            drag(centre(from), centre(to));
        } else {
            ASSERT_TRUE(focus_on(from));
            accept();
            ASSERT_TRUE(scene->drag_source()) << "the controller picked nothing up";
            ASSERT_TRUE(focus_on(to));
            accept();
        }
    }
    void use(engine::Control& control) {
        if (GetParam() == Play::MOUSE) {
            click(centre(control));
        } else {
            ASSERT_TRUE(focus_on(control));
            accept();
        }
    }
    int squad_size() { return static_cast<int>(scene->shop().get_current_characters().size()); }
    const std::shared_ptr<Character>& squad_hero(GridPos pos) {
        return scene->shop().squad_slots()[static_cast<size_t>(Shop::squad_slot_index(pos))].character;
    }
    const std::shared_ptr<Character>& offer(int index) {
        return scene->shop().offer_slots()[static_cast<size_t>(index)].character;
    }
};

TEST_P(ShopScript, OneTurnFromMergeToBattle) {
    start_run(1);
    const auto knight = knights_ready_to_merge();
    ShopScene& shop = open_scene();
    ASSERT_EQ(offer(0)->data->type, CharacterData::KNIGHT);
    ASSERT_TRUE(shop.shop().offer_slots()[0].is_frozen);
    ASSERT_EQ(counters().coins.get(), 10);

    // Merge: the knight levels up and its reward choice opens.
    const int merge_cost = offer(0)->get_cost();
    // The frozen knight stands on its bench: the mouse takes it there, the controller's focus is its place.
    move_hero(GetParam() == Play::MOUSE ? shop.freeze_slot(0) : shop.offer_slot(0),
              shop.squad_slot(Shop::squad_slot_index({0, 0})));
    EXPECT_EQ(squad_hero({0, 0}), knight);
    EXPECT_EQ(knight->get_experience(Character::FORCE_PERMA), 2);
    EXPECT_EQ(knight->get_level(), 2);
    EXPECT_FALSE(offer(0));
    EXPECT_EQ(counters().coins.get(), 10 - merge_cost);
    EXPECT_EQ(counters().slots_used.get(), 1);
    LevelUpRewardsUI& rewards = shop.shop().level_up_rewards();
    ASSERT_TRUE(rewards.is_open());
    ASSERT_NE(shop.rewards_view(), nullptr);
    ASSERT_FALSE(shop.rewards_view()->cards().empty());
    EXPECT_FALSE(game().run().is_interaction_enabled());

    // Choose a reward: the first card, aimed at the knight when it needs a target.
    use(*shop.rewards_view()->cards().front());
    if (rewards.choosing_character()) {
        EXPECT_TRUE(shop.rewards_view()->is_choosing_target());
        use(shop.squad_slot(Shop::squad_slot_index({0, 0})));
    }
    EXPECT_FALSE(rewards.is_open());
    EXPECT_EQ(shop.rewards_view(), nullptr);
    EXPECT_TRUE(game().run().is_interaction_enabled());
    EXPECT_TRUE(game().run().state()->rewards.empty());
    const int coins_after_reward = counters().coins.get();

    // Buy a hero slot.
    ASSERT_GE(coins_after_reward, Shop::SLOT_COST);
    use(shop.buy_slot_button());
    EXPECT_EQ(counters().slots_total.get(), 2);
    EXPECT_EQ(counters().coins.get(), coins_after_reward - Shop::SLOT_COST);

    // Buy by drag into the new slot.
    const auto bought = offer(1);
    ASSERT_TRUE(bought);
    const int coins_before_buy = counters().coins.get();
    ASSERT_GE(coins_before_buy, bought->get_cost());
    move_hero(shop.offer_slot(1), shop.squad_slot(Shop::squad_slot_index({1, 0})));
    EXPECT_EQ(squad_hero({1, 0}), bought);
    EXPECT_FALSE(offer(1));
    EXPECT_EQ(squad_size(), 2);
    EXPECT_EQ(counters().slots_used.get(), 2);
    EXPECT_EQ(counters().coins.get(), coins_before_buy - bought->get_cost());
    EXPECT_NE(shop.figure_of(bought.get()), nullptr);

    // Reroll: every offer not frozen is drawn anew.
    ASSERT_GE(counters().coins.get(), Shop::ROLL_COST);
    const int coins_before_roll = counters().coins.get();
    const auto old_offer = offer(2);
    use(shop.reroll_button());
    EXPECT_EQ(counters().coins.get(), coins_before_roll - Shop::ROLL_COST);
    ASSERT_TRUE(offer(2));
    EXPECT_NE(offer(2), old_offer);
    ASSERT_TRUE(offer(1));
    EXPECT_NE(shop.figure_of(offer(2).get()), nullptr);

    // Freeze the new third offer: it moves to its bench.
    use(shop.freeze_button(2));
    EXPECT_TRUE(shop.shop().offer_slots()[2].is_frozen);
    ShopHeroView* frozen = shop.figure_of(offer(2).get());
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->is_frozen());
    EXPECT_NEAR(frozen->position().y, ShopScene::offer_position(2, true).y, 20.0f);

    // Sell the bought hero on the sell area.
    const int value = bought->get_sell_value();
    const int coins_before_sale = counters().coins.get();
    move_hero(shop.squad_slot(Shop::squad_slot_index({1, 0})), shop.sell_button());
    EXPECT_FALSE(squad_hero({1, 0}));
    EXPECT_EQ(squad_size(), 1);
    EXPECT_EQ(counters().coins.get(), coins_before_sale + value);
    EXPECT_EQ(counters().slots_used.get(), 1);
    EXPECT_FALSE(shop.drag_source());
    EXPECT_EQ(shop.figure_of(bought.get()), nullptr);

    // End the turn: the squad walks out and the battle is resolved and shown.
    use(shop.end_turn_button());
    EXPECT_TRUE(shop.shop().has_battle_started());
    EXPECT_EQ(scenes.calls, std::vector<std::string>{"battle"});
    ASSERT_TRUE(game().run().battle_data());
    EXPECT_EQ(game().run().battle_data()->initial_left_squad.chars.size(), 1u);
    EXPECT_EQ(game().run().active_characters(), std::vector<std::shared_ptr<Character>>{knight});
    // The frozen offer waits for the next round.
    ASSERT_EQ(game().run().frozen_shop_characters().size(), 3u);
    EXPECT_TRUE(game().run().frozen_shop_characters()[2]);
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndByController, ShopScript, testing::Values(Play::MOUSE, Play::CONTROLLER),
                         [](const testing::TestParamInfo<Play>& info) {
                             return info.param == Play::MOUSE ? std::string("Mouse") : std::string("Controller");
                         });

}  // namespace
}  // namespace game::shop_scene_test
