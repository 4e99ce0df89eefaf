// Faults a player met in the shipped game, each replayed as that player did:
// through GameApp offscreen, only by input events at screen positions.
#include <gtest/gtest.h>

#include <SDL.h>

#include "game/battle/views/battle_scene.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/pause_menu_view.h"
#include "game/shop/views/level_up_rewards_view.h"
#include "game/shop/views/relic_choice_view.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_views.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::ShippedGame;

class Playthrough : public ::testing::Test {
protected:
    // A new player named, through Play and Casual, in the settled shop of round 1.
    ShopScene* reach_shop(ShippedGame& g) {
        if (!g.until([&] { return g.scene<MainMenuScene>() && g.shown<NamePopupView>(); })) return nullptr;
        g.frames(60);
        NamePopupView* name = g.shown<NamePopupView>();
        g.click(name->field()->screen_center());
        g.type("Ada");
        g.click(name->okay_button()->screen_center());
        if (!g.until([&] { return g.shown<NamePopupView>() == nullptr; }, 120)) return nullptr;
        MainMenuScene* menu = g.scene<MainMenuScene>();
        g.frames(60);
        g.click(menu->button(MainMenu::Button::PLAY)->screen_center());
        if (!g.until([&] { return menu->deck_menu() != nullptr; }, 60)) return nullptr;
        g.frames(90);
        g.click(menu->deck_menu()->button(DeckMenu::Button::CASUAL)->screen_center());
        if (!g.until([&] { return g.scene<ShopScene>() != nullptr; })) return nullptr;
        ShopScene* shop = g.scene<ShopScene>();
        if (!g.until([&] { return shop->is_settled(); })) return nullptr;
        g.frames(30);
        return shop;
    }

    test_support::TempDir dir;
};

// End turn's tooltip slides in and the pointer goes off towards the coins-left warning on the
// very frame the slide ends; then the warning is opened and left by Back. The tooltip's solid area
// must never outlive the panel it follows (the sanitizer of the debug build watches).
TEST_F(Playthrough, EndTurnsTooltipSettlingAsThePointerLeavesForTheCoinsWarning) {
    ShippedGame g(dir.path());
    ASSERT_TRUE(g.context && g.renderer);
    ShopScene* shop = reach_shop(g);
    ASSERT_NE(shop, nullptr);
    ASSERT_GT(g.game().run().counters().coins.get(), 0);
    TooltipManager& tips = g.services->tooltip_manager();
    const engine::Vector2 end_turn = shop->end_turn_button().screen_center();

    g.move(end_turn);
    ASSERT_TRUE(g.until([&] { return tips.stack_size() == 1 && tips.tooltip_timer() <= 0; }, 120))
        << "End turn's tooltip never slides in";
    // Frame by frame to the last one of the slide.
    auto left = [&] { return tips.panel_at(0)->screen_rect().position.distance_to(tips.solid_position_at(0)); };
    float before = left();
    g.frames(1);
    ASSERT_EQ(tips.stack_size(), 1u);
    const float step = before - left();
    ASSERT_GT(step, 0.0f) << "the tooltip does not slide";
    for (int frame = 0; frame < 60 && left() > step * 1.01f; ++frame) g.frames(1);
    ASSERT_EQ(tips.stack_size(), 1u);
    ASSERT_GT(left(), 0.0f);
    // Off the button, on the frame the slide ends.
    g.move(end_turn - engine::Vector2{500, 300});
    g.frames(2);
    EXPECT_EQ(tips.stack_size(), 0u) << "the tooltip stays after the pointer left";

    g.click(end_turn);
    ASSERT_TRUE(g.until([&] { return g.shown<CoinsLeftConfirmationView>() != nullptr; }, 120));
    g.frames(30);
    g.click(g.shown<CoinsLeftConfirmationView>()->back_button()->screen_center());
    g.frames(60);
    EXPECT_EQ(g.shown<CoinsLeftConfirmationView>(), nullptr);
    EXPECT_EQ(g.scene<ShopScene>(), shop) << "Back went on to the battle";
}

// Pause pressed while the shop fades out into the battle: the battle opens paused under the
// pause menu, and Resume lets it play.
TEST_F(Playthrough, PausePressedAsTheBattleStartsIsKept) {
    ShippedGame g(dir.path());
    ASSERT_TRUE(g.context && g.renderer);
    ShopScene* shop = reach_shop(g);
    ASSERT_NE(shop, nullptr);
    g.click(shop->end_turn_button().screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<CoinsLeftConfirmationView>() != nullptr; }, 120));
    g.frames(30);
    g.click(g.shown<CoinsLeftConfirmationView>()->start_button()->screen_center());
    SceneTransition& transition = g.services->scene_transition();
    ASSERT_GT(transition.changes_running(), 0u) << "the battle did not start";
    g.click(shop->hud().button(Hud::Button::PAUSE).screen_center());

    ASSERT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
    BattleScene* battle = g.scene<BattleScene>();
    EXPECT_TRUE(g.until([&] { return g.shown<PauseMenuView>() != nullptr; }, 60)) << "the press was lost";
    EXPECT_TRUE(g.tree.paused());
    const int action = battle->player().current_action();
    g.frames(120);
    EXPECT_EQ(battle->player().current_action(), action) << "the battle went on under the pause";
    PauseMenuView* menu = g.shown<PauseMenuView>();
    ASSERT_NE(menu, nullptr);
    g.look();
    EXPECT_UNCOVERED(g, menu->panel());
    g.click(menu->button(PauseMenu::Button::RESUME)->screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<PauseMenuView>() == nullptr; }, 60));
    EXPECT_FALSE(g.tree.paused());
    EXPECT_TRUE(g.until([&] { return battle->player().current_action() > action; }, 600)) << "the battle never plays";
}

}  // namespace
}  // namespace game
