// The shop screen offscreen over the game's content, played by mouse and by
// controller, with the headless shop's state checked after each step.
#include "game/shop/views/shop_scene.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game::shop_scene_test
