// A new profile's first run of the shipped game, the first-run tutorial done
// before (the tutorial's own run has its test): started through GameApp as
// the executable starts it, offscreen on a manual clock, and played only by
// input events at screen positions through the real main loop, once by mouse
// and once by controller. Controls are read only to aim at them; each step
// checks the rules' state and, in the rendered frame, that what is aimed at
// is what is drawn there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/image.h"
#include "engine/core/scene_tree.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/line_edit.h"
#include "game/battle/views/battle_scene.h"
#include "game/build_features.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/game_app.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/pause_menu_view.h"
#include "game/online/platform_manager.h"
#include "game/services.h"
#include "game/shop/views/level_up_rewards_view.h"
#include "game/shop/views/relic_choice_view.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_views.h"
#include "support/hands.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::find_below;
using test_support::Hands;
using test_support::ShippedGame;

class FirstRun : public ::testing::TestWithParam<test_support::Way> {
protected:
    // A relic or a level-up reward on offer (over a shop that has settled) is taken: the first
    // card, a reward given to the hero at the grid's centre.
    void take_choices(ShippedGame& g, Hands& hands, ShopScene& shop) {
        for (int guard = 0; guard < 6; ++guard) {
            g.frames(60);
            if (RelicChoiceView* relics = shop.relic_view(); relics && !relics->cards().empty()) {
                g.look();
                EXPECT_UNCOVERED(g, *relics->cards().front());
                hands.press(g, *relics->cards().front());
            } else if (LevelUpRewardsView* rewards = shop.rewards_view(); rewards && !rewards->cards().empty()) {
                g.look();
                EXPECT_UNCOVERED(g, *rewards->cards().front());
                hands.press(g, *rewards->cards().front());
                g.frames(30);
                if (shop.rewards_view()) hands.press(g, shop.squad_slot(4));
            } else {
                return;
            }
            ASSERT_TRUE(g.until([&] { return shop.is_settled(); }));
        }
    }

    // From a settled shop: one offer bought onto the grid, what it cost paid.
    void buy(ShippedGame& g, Hands& hands, ShopScene& shop, int offer, int cell) {
        const int coins = g.game().run().counters().coins.get();
        const std::shared_ptr<Character> offered = shop.shop().offer_slots()[static_cast<size_t>(offer)].character;
        ASSERT_NE(offered, nullptr);
        g.look();
        EXPECT_SHOWN(g, *shop.figure_of(offered.get()));
        hands.carry(g, shop.offer_slot(offer), shop.squad_slot(cell));
        ASSERT_TRUE(g.until([&] { return shop.is_settled(); }));
        EXPECT_LT(g.game().run().counters().coins.get(), coins);
        EXPECT_EQ(shop.shop().squad_slots()[static_cast<size_t>(cell)].character, offered);
        g.look();
        EXPECT_SHOWN(g, *shop.figure_of(offered.get()));
    }

    // The heads-up display's pause: the game stands still under the menu.
    PauseMenuView* pause(ShippedGame& g, Hands& hands, HudView& hud) {
        g.look();
        EXPECT_SHOWN(g, hud.button(Hud::Button::PAUSE));
        hands.press(g, hud.button(Hud::Button::PAUSE));
        EXPECT_TRUE(g.until([&] { return g.shown<PauseMenuView>() != nullptr; }, 60));
        EXPECT_TRUE(g.tree.paused());
        EXPECT_EQ(g.services->platform_manager().current_activity(), PlatformManager::Activity::PAUSE);
        g.frames(60);
        g.look();
        return g.shown<PauseMenuView>();
    }
    // Resume: the game goes on where it was, and the platform hears of it again.
    void resume(ShippedGame& g, Hands& hands, PauseMenuView& menu, PlatformManager::Activity activity) {
        hands.press(g, *menu.button(PauseMenu::Button::RESUME));
        ASSERT_TRUE(g.until([&] { return g.shown<PauseMenuView>() == nullptr; }, 60));
        EXPECT_FALSE(g.tree.paused());
        EXPECT_EQ(g.services->platform_manager().current_activity(), activity);
    }

    // End of turn from a settled shop, through the warning of the coins left, into the battle.
    BattleScene* end_turn(ShippedGame& g, Hands& hands, ShopScene& shop) {
        g.look();
        EXPECT_SHOWN(g, shop.end_turn_button());
        hands.press(g, shop.end_turn_button());
        if (g.game().run().counters().coins.get() > 0) {
            EXPECT_TRUE(g.until([&] { return g.shown<CoinsLeftConfirmationView>() != nullptr; }, 120));
            if (CoinsLeftConfirmationView* warning = g.shown<CoinsLeftConfirmationView>()) {
                g.frames(60);
                g.look();
                EXPECT_UNCOVERED(g, warning->panel());
                hands.press(g, *warning->start_button());
            }
        }
        EXPECT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
        return g.scene<BattleScene>();
    }

    test_support::TempDir dir;
};

TEST_P(FirstRun, APlayerPastTheFirstRunTutorialPlaysTwoRoundsPausesQuitsAndContinues) {
    ShippedGame g(dir.path());
    ASSERT_TRUE(g.context && g.renderer);
    const std::unique_ptr<Hands> hands = GetParam().hands();

    // A player without a name is asked for one over the main menu.
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() && g.shown<NamePopupView>(); }));
    g.frames(60);
    NamePopupView* name = g.shown<NamePopupView>();
    g.look();
    EXPECT_UNCOVERED(g, name->panel());
    test_support::fill_in(g, *hands, *name->field(), *name->okay_button(), "Ada");
    EXPECT_EQ(g.services->settings().values().name_override, "Ada");
    ASSERT_TRUE(g.until([&] { return g.shown<NamePopupView>() == nullptr; }, 120));

    MainMenuScene* menu = g.scene<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->button(MainMenu::Button::CONTINUE)->visible());
    g.frames(60);
    g.look();
    EXPECT_SHOWN(g, *menu->button(MainMenu::Button::PLAY));
    hands->press(g, *menu->button(MainMenu::Button::PLAY));
    ASSERT_TRUE(g.until([&] { return menu->deck_menu() != nullptr; }, 60));

    engine::Button* casual = menu->deck_menu()->button(DeckMenu::Button::CASUAL);
    g.frames(90);
    g.look();
    EXPECT_SHOWN(g, *casual);
    hands->press(g, *casual);
    ASSERT_TRUE(g.until([&] { return g.scene<ShopScene>() != nullptr; }));
    ShopScene* shop = g.scene<ShopScene>();
    ASSERT_TRUE(g.until([&] { return shop->is_settled(); }));
    EXPECT_EQ(g.game().run().counters().rounds.get(), 1);
    ASSERT_NE(g.game().run().state(), nullptr);
    EXPECT_EQ(g.game().run().state()->game_mode, GameState::GameMode::Casual);

    take_choices(g, *hands, *shop);
    buy(g, *hands, *shop, 0, 4);
    PauseMenuView* paused = pause(g, *hands, shop->hud());
    ASSERT_NE(paused, nullptr);
    EXPECT_UNCOVERED(g, paused->panel());
    resume(g, *hands, *paused, PlatformManager::Activity::SHOP);

    BattleScene* battle = end_turn(g, *hands, *shop);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(g.until([&] { return battle->player().current_action() >= 0; }, 120)) << "the replay never starts";

    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
    EndScreenView* result = g.shown<EndScreenView>();
    EXPECT_TRUE(result->rules().report().booked);
    EXPECT_FALSE(result->rules().result_text().empty());
    EXPECT_EQ(g.game().run().counters().rounds.get(), 2);
    ASSERT_TRUE(g.until([&] { return result->entered(); }));
    g.look();
    EXPECT_SHOWN(g, *result->button(EndScreen::Button::SHOP));

    // On to round two, with a pause in the shop and one in the battle.
    hands->press(g, *result->button(EndScreen::Button::SHOP));
    ASSERT_TRUE(g.until([&] { return g.scene<ShopScene>() != nullptr; }));
    shop = g.scene<ShopScene>();
    ASSERT_TRUE(g.until([&] { return shop->is_settled(); }));
    EXPECT_EQ(g.game().run().counters().rounds.get(), 2);
    take_choices(g, *hands, *shop);
    paused = pause(g, *hands, shop->hud());
    ASSERT_NE(paused, nullptr);
    EXPECT_UNCOVERED(g, paused->panel());
    resume(g, *hands, *paused, PlatformManager::Activity::SHOP);
    // A second hero needs a second place on the grid.
    const int slots = g.game().run().counters().slots_total.get();
    g.look();
    EXPECT_SHOWN(g, shop->buy_slot_button());
    hands->press(g, shop->buy_slot_button());
    ASSERT_TRUE(g.until([&] { return shop->is_settled(); }));
    EXPECT_EQ(g.game().run().counters().slots_total.get(), slots + 1);
    buy(g, *hands, *shop, 0, 3);
    battle = end_turn(g, *hands, *shop);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->hud(), nullptr);
    ASSERT_TRUE(g.until([&] { return battle->player().current_action() >= 0; }, 120)) << "the replay never starts";
    // In battle the replay stands still under the pause.
    paused = pause(g, *hands, *battle->hud());
    ASSERT_NE(paused, nullptr);
    EXPECT_UNCOVERED(g, paused->panel());
    const int action = battle->player().current_action();
    g.frames(60);
    EXPECT_EQ(battle->player().current_action(), action) << "the replay went on under the pause";
    resume(g, *hands, *paused, PlatformManager::Activity::BATTLE);

    // Quit to the main menu in the middle of the battle: the run waits there.
    const int lives = g.game().run().counters().lives.get();
    const int wins = g.game().run().counters().wins.get();
    hands->press(g, battle->hud()->button(Hud::Button::PAUSE));
    ASSERT_TRUE(g.until([&] { return g.shown<PauseMenuView>() != nullptr; }, 60));
    hands->press(g, *g.shown<PauseMenuView>()->button(PauseMenu::Button::EXIT));
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr; }));
    EXPECT_FALSE(g.tree.paused());
    menu = g.scene<MainMenuScene>();
    ASSERT_TRUE(g.until([&] { return menu->button(MainMenu::Button::CONTINUE)->is_visible_in_tree(); }, 120));
    ASSERT_NE(g.game().run().last_run(), nullptr);
    EXPECT_EQ(g.game().run().last_run()->game_round, 2);
    g.frames(60);
    // The first battle and the tutorials the two rounds completed brought a level: its screen comes first.
    if (LevelUpMenuView* level_up = g.shown<LevelUpMenuView>()) {
        g.frames(60);
        hands->press(g, *level_up->okay_button());
        ASSERT_TRUE(g.until([&] { return g.shown<LevelUpMenuView>() == nullptr; }, 60));
        g.frames(30);
    }
    g.look();
    EXPECT_SHOWN(g, *menu->button(MainMenu::Button::CONTINUE));

    // Continue goes back into the saved battle, which is booked once, at its end.
    hands->press(g, *menu->button(MainMenu::Button::CONTINUE));
    ASSERT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
    EXPECT_EQ(g.game().run().counters().rounds.get(), 2);
    EXPECT_EQ(g.game().run().counters().lives.get(), lives);
    EXPECT_EQ(g.game().run().counters().wins.get(), wins);
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
    const BattleResult::Report& report = g.shown<EndScreenView>()->rules().report();
    EXPECT_TRUE(report.booked);
    EXPECT_EQ(g.game().run().counters().rounds.get(), 3);
    EXPECT_EQ(g.game().run().counters().wins.get(), wins + (report.outcome == Battle::State::LEFT_WON ? 1 : 0));
    EXPECT_EQ(g.game().run().counters().lives.get(), lives - (report.outcome == Battle::State::RIGHT_WON ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstRun, test_support::both_ways(), test_support::way_name);

}  // namespace
}  // namespace game
