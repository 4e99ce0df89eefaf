// The shop screen offscreen over the game's content, played by mouse and by
// controller, with the headless shop's state checked after each step.
#include "game/shop/views/shop_scene.h"

#include <gtest/gtest.h>

#include "engine/media/golden.h"
#include "shop_scene_fixture.h"

namespace game::shop_scene_test {
namespace {

TEST_F(ShopSceneTest, RoundOneOpensWithThreeOffersWalkedInAndTheSquadEmpty) {
    ShopScene& shop = open_shop();
    EXPECT_EQ(game().shop_scene, &shop);
    EXPECT_EQ(game().get_active_game_scene(), &shop);
    EXPECT_EQ(game().get_canvas_layer_from_scene(&shop), shop.canvas_layer());
    ASSERT_EQ(shop.shop().shop_tile_count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& hero = shop.shop().offer_slots()[static_cast<size_t>(i)].character;
        ASSERT_TRUE(hero) << "offer " << i;
        ShopHeroView* figure = shop.figure_of(hero.get());
        ASSERT_NE(figure, nullptr) << "offer " << i;
        EXPECT_FALSE(figure->is_walking());
        const engine::Vector2 place = ShopScene::offer_position(i, false);
        EXPECT_NEAR(figure->position().x, place.x, 0.5f);
        EXPECT_TRUE(shop.freeze_button(i).visible());
    }
    EXPECT_FALSE(shop.freeze_button(3).visible());
    EXPECT_TRUE(shop.shop().get_current_characters().empty());
    EXPECT_EQ(counters().coins.get(), 10);
    EXPECT_TRUE(shop.reroll_button().can_interact());
    EXPECT_TRUE(shop.end_turn_button().can_interact());
    EXPECT_FALSE(shop.sell_button().can_interact());
}

// Golden frames of the real screen, each looked at: the start of round 1, a hero dragged over
// the squad, the level-up reward panel and the relic choice.
class ShopFrames : public ShopSceneTest {
protected:
    // A knight one experience short of level 2 in the squad and a second knight on the bench.
    void knights_ready_to_merge() {
        auto knight = Character::create(game().get_character_data(CharacterData::KNIGHT));
        knight->set_experience(1, Character::FORCE_PERMA);
        knight->set_grid_pos({0, 0}, Character::FORCE_PERMA);
        game().active_characters = {knight};
        game().counters.slots_used.set(1);
        game().frozen_shop_characters = {Character::create(game().get_character_data(CharacterData::KNIGHT))};
    }
};

TEST_F(ShopFrames, TheStartOfRoundOne) {
    open_shop();
    frames(30);
    EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_round_1"));
}

TEST_F(ShopFrames, AHeroDraggedOverTheSquad) {
    start_run(1);
    knights_ready_to_merge();
    ShopScene& shop = open_scene();
    const engine::Vector2 from = centre(shop.offer_slot(1));
    const engine::Vector2 to = centre(shop.squad_slot(Shop::squad_slot_index({1, 1})));
    move(from);
    press(from);
    frame();
    for (int step = 1; step <= 6; ++step) {
        move(from + (to - from) * (step / 6.0));
        frame();
    }
    frames(10);
    ASSERT_TRUE(shop.drag_source());
    ASSERT_NE(shop.drag_preview(), nullptr);
    // The held offer's figure is dark on its place; the free squad places light green and the
    // knight's place, a merge, yellow.
    EXPECT_TRUE(shop.figure_of(shop.shop().offer_slots()[1].character.get())->is_dragged());
    EXPECT_EQ(shop.squad_slot(Shop::squad_slot_index({1, 1})).selection_color(), ShopSlotView::DEFAULT_SELECTION_COLOR);
    EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_drag"));
    release(to);
    settle();
}

TEST_F(ShopFrames, TheLevelUpRewardPanel) {
    start_run(1);
    knights_ready_to_merge();
    ShopScene& shop = open_scene();
    drag(centre(shop.offer_slot(0)), centre(shop.squad_slot(Shop::squad_slot_index({0, 0}))));
    frames(90);
    ASSERT_NE(shop.rewards_view(), nullptr);
    EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_level_up_rewards"));
}

TEST_F(ShopFrames, TheRelicChoice) {
    // From round 2 on a relic choice opens once the squad has walked back in.
    start_run(2);
    ShopScene& shop = open_scene();
    frames(60);
    ASSERT_NE(shop.relic_view(), nullptr);
    ASSERT_FALSE(shop.relic_view()->cards().empty());
    EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_relic_choice"));
}

}  // namespace
}  // namespace game::shop_scene_test
