// The tutorials in the shipped game, played through GameApp offscreen by
// input events at screen positions, by mouse and by controller: the panel
// opened from the heads-up display in the shop and in battle, a preview
// opened from it and closed, the pause it holds meanwhile, the badge's count,
// and the orb of the completion flying onto the player's panel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/golden.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/developer_panels_view.h"
#include "game/menus/exp_icon_view.h"
#include "game/menus/game_app.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/menu_screens.h"
#include "game/menus/tutorial_views.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_views.h"
#include "support/hands.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::find_below;
using test_support::Hands;
using test_support::ShippedGame;

class TutorialScreens : public ::testing::TestWithParam<test_support::Way> {
protected:
    void SetUp() override {
        g.emplace(dir.path());
        ASSERT_TRUE(g->until([&] { return g->scene<MainMenuScene>() != nullptr; }));
        hands = GetParam().hands();
    }
    TutorialManager& tutorials() { return g->services->tutorial_manager(); }
    ShopScene& shop() {
        g->game().run().start_new_game(1);
        g->app->menus()->go_to_shop();
        ShopScene* shop = nullptr;
        EXPECT_TRUE(g->until([&] { return (shop = g->scene<ShopScene>()) != nullptr && shop->is_settled(); }));
        g->frames(30);
        return *shop;
    }
    // The panel from the heads-up display's button, and an entry's preview from the panel.
    TutorialPanelView* open_panel(HudView& hud) {
        g->look();
        EXPECT_SHOWN(*g, hud.button(Hud::Button::TUTORIALS));
        hands->press(*g, hud.button(Hud::Button::TUTORIALS));
        g->frames(20);
        return g->shown<TutorialPanelView>();
    }
    TutorialPreviewView* open_preview(TutorialPanelView& panel, size_t entry) {
        panel.list().ensure_visible(*panel.entries()[entry]);
        g->frames(2);
        g->look();
        EXPECT_SHOWN(*g, *panel.entries()[entry]);
        hands->press(*g, *panel.entries()[entry]);
        g->frames(40);
        return g->shown<TutorialPreviewView>();
    }
    // What the last frame shows of a control (the rest of the screen differs between builds).
    engine::Image region(const engine::Control& control) {
        const auto r = control.screen_rect();
        return g->frame->get_region({static_cast<int>(r.position.x), static_cast<int>(r.position.y),
                                     static_cast<int>(r.size.x), static_cast<int>(r.size.y)});
    }
    // Leaves the preview, which takes the controller's focus on its close button when it opens.
    void close(TutorialPreviewView& preview) {
        if (!hands->is_mouse()) {
            EXPECT_EQ(g->focused(), preview.close_button());
        }
        hands->back(*g, *preview.close_button());
    }
    int badge(TutorialHost& host) { return host.badge()->visible() ? std::stoi(host.badge()->text()) : 0; }

    test_support::TempDir dir;
    std::optional<ShippedGame> g;
    std::unique_ptr<Hands> hands;
};

TEST_P(TutorialScreens, TheShopsPanelOpensAPreviewThatPausesAndCompletesItsTutorialWithAnOrb) {
    ShopScene& s = shop();
    auto* host = find_below<TutorialHost>(s);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(badge(*host), 13);
    EXPECT_EQ(tutorials().tutorial_ui, nullptr) << "closed when it was closed last";

    TutorialPanelView* panel = open_panel(s.hud());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(g->services->settings().values().tutorials_visible);
    EXPECT_TRUE(s.hud().rules().is_toggled(Hud::Button::TUTORIALS));
    ASSERT_EQ(panel->entries().size(), 13u);
    g->look();
    EXPECT_SHOWN(*g, *panel);

    // The battle's tutorial completes when its preview is closed.
    TutorialPreviewView* preview = open_preview(*panel, 5);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->rules().record().name, "battle_tutorial");
    EXPECT_TRUE(g->tree.paused());
    const int clip_frame = preview->clip()->frame();
    g->frames(30);
    EXPECT_NE(preview->clip()->frame(), clip_frame) << "the clip plays while the game is paused";
    g->look();
    EXPECT_UNCOVERED(*g, preview->panel());
    if (hands->is_mouse()) {
        EXPECT_TRUE(engine::testing::matches_golden(region(preview->panel()), "tutorial_preview"));
    }

    const int exp_before = g->services->player_profile().total_earned_exp();
    close(*preview);
    g->frames(2);
    EXPECT_EQ(g->shown<TutorialPreviewView>(), nullptr);
    EXPECT_FALSE(g->tree.paused());
    EXPECT_EQ(tutorials().tutorials[5]->state, TutorialData::DONE);
    EXPECT_EQ(g->services->player_profile().total_earned_exp(), exp_before + 1);
    EXPECT_EQ(badge(*host), 12);
    EXPECT_TRUE(panel->check_mark(5)->visible());
    // The orb flies from the pointer onto the player's panel and gives it its point there.
    auto* orb = find_below<ExpIconView>(g->tree.root());
    ASSERT_NE(orb, nullptr);
    const int64_t shown_before = s.hud().player().rules().displayed_exp();
    EXPECT_TRUE(g->until([&] { return find_below<ExpIconView>(g->tree.root()) == nullptr; }, 180));
    EXPECT_EQ(s.hud().player().rules().displayed_exp(), shown_before + 1);
    g->look();
    EXPECT_SHOWN(*g, *panel->check_mark(5));
    if (hands->is_mouse()) {
        EXPECT_TRUE(engine::testing::matches_golden(region(*panel), "tutorial_panel"));
    }

    // The button closes the panel again, remembered for the next shop.
    hands->press(*g, s.hud().button(Hud::Button::TUTORIALS));
    g->frames(5);
    EXPECT_EQ(g->shown<TutorialPanelView>(), nullptr);
    EXPECT_FALSE(g->services->settings().values().tutorials_visible);
}

TEST_P(TutorialScreens, TheBattleReopensItsPanelAndAPreviewThereHoldsOnlyItsOwnPause) {
    g->services->settings().set_tutorials_visible_in_battle(true);
    ShopScene& s = shop();
    EXPECT_EQ(g->shown<TutorialPanelView>(), nullptr) << "the shop's own choice is closed";
    hands->press(*g, s.end_turn_button());
    if (g->until([&] { return g->shown<CoinsLeftConfirmationView>() != nullptr; }, 120)) {
        g->frames(60);
        hands->press(*g, *g->shown<CoinsLeftConfirmationView>()->start_button());
    }
    ASSERT_TRUE(g->until([&] { return g->scene<BattleScene>() != nullptr; }));
    BattleScene& battle = *g->scene<BattleScene>();
    g->frames(30);
    auto* panel = g->shown<TutorialPanelView>();
    ASSERT_NE(panel, nullptr) << "open in battle when it was open there last";
    EXPECT_TRUE(battle.hud()->rules().is_toggled(Hud::Button::TUTORIALS));
    // The end-turn tutorial was completed by ending the turn.
    EXPECT_TRUE(panel->check_mark(6)->visible());

    TutorialPreviewView* preview = open_preview(*panel, 0);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->rules().close_text(), "Okay");
    EXPECT_TRUE(g->tree.paused());
    // The pause menu over the preview: resuming it leaves the preview's pause.
    g->tree.set_paused(true);
    g->tree.set_paused(false);
    EXPECT_TRUE(g->tree.paused());
    close(*preview);
    g->frames(2);
    EXPECT_FALSE(g->tree.paused());
    // Closing an "Okay" preview completes nothing.
    EXPECT_EQ(tutorials().tutorials[0]->state, TutorialData::NEW);
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorialScreens, test_support::both_ways(), test_support::way_name);

// The end of the turn completes its tutorial as the shop gives way to the battle: the scene change
// frees the orb before it lands, and when it was the last new tutorial the all-finished step still
// runs, also at instant speed.
TEST(TutorialOrbs, TheLastTutorialCompletedByASceneChangeStillFinishesTheList) {
    test_support::TempDir dir;
    ShippedGame g(dir.path());
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr; }));
    TutorialManager& tutorials = g.services->tutorial_manager();
    for (auto& t : tutorials.tutorials) {
        if (t->data->name != "end_turn") t->set_done();
    }
    g.services->settings().set_tutorials_visible(true);
    g.services->settings().set_shop_animation_speed(Settings::AnimationSpeed::INSTANT);
    g.services->settings().set_battle_animation_speed(Settings::AnimationSpeed::INSTANT);
    g.game().run().start_new_game(1);
    g.app->menus()->go_to_shop();
    ShopScene* shop = nullptr;
    ASSERT_TRUE(g.until([&] { return (shop = g.scene<ShopScene>()) != nullptr && shop->is_settled(); }));
    ASSERT_NE(g.shown<TutorialPanelView>(), nullptr);
    g.click(shop->end_turn_button().screen_center());
    if (g.until([&] { return g.shown<CoinsLeftConfirmationView>() != nullptr; }, 120)) {
        g.frames(60);
        g.click(g.shown<CoinsLeftConfirmationView>()->start_button()->screen_center());
    }
    ASSERT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
    EXPECT_EQ(tutorials.num_tutorials_new(), 0);
    EXPECT_FALSE(g.services->settings().values().tutorials_visible);
    EXPECT_FALSE(g.services->settings().values().tutorials_visible_in_battle);
    EXPECT_EQ(g.shown<TutorialPanelView>(), nullptr);
    const auto saved = g.services->file_helper().load(TutorialManager::SAVE_PATH).data;
    EXPECT_EQ(saved["tutorial_states"]["end_turn"], 1);
    // The badge of the battle's heads-up display has nothing to count.
    auto* host = find_below<TutorialHost>(*g.scene<BattleScene>());
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->badge()->visible());
}

// The main menu's reset key, F9: a developer's build only clears the finished flag of the interactive
// tutorial and keeps the rest; the trade-fair kiosk deletes the file and starts every tutorial anew,
// both flags cleared and saved.
TEST(TutorialReset, TheMainMenusResetKeyRewritesTheTutorialFile) {
    struct Case {
        const char* name;
        bool debug;
        std::vector<std::string> tags;
        bool first_stays_done, deck_flag_kept;
        const char* label;
    };
    for (const Case& c : {Case{"debug build", true, {}, true, true, "Tutorial reset"},
                          Case{"kiosk", false, {"vandrel"}, false, false, "State reset"}}) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        ShippedGame g(dir.path(), ShippedGame::SEED, {}, [&](Services::Options& options) {
            options.debug_build = c.debug;
            for (const auto& tag : c.tags) options.features.add(tag);
        });
        ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr; }));
        TutorialManager& tutorials = g.services->tutorial_manager();
        ASSERT_FALSE(tutorials.tutorials.empty());
        tutorials.tutorials[0]->set_done();
        tutorials.has_finished_tutorial = true;
        tutorials.has_seen_deck_menu_tutorial = true;
        ASSERT_TRUE(tutorials.save_to_file());
        g.frames(90);

        g.loop().push_event(engine::KeyEvent{SDLK_F9, SDL_SCANCODE_F9, true});
        g.frames(1);
        g.loop().push_event(engine::KeyEvent{SDLK_F9, SDL_SCANCODE_F9, false});
        g.frames(2);

        const auto* notice = g.scene<MainMenuScene>()->developer_panels_view()->notice();
        EXPECT_TRUE(notice->is_visible_in_tree());
        EXPECT_EQ(notice->text(), c.label);
        const auto saved = g.services->file_helper().load(TutorialManager::SAVE_PATH).data;
        EXPECT_EQ(saved["has_finished_tutorial"], false);
        EXPECT_EQ(saved["has_seen_deck_menu_tutorial"], c.deck_flag_kept);
        const std::string first = tutorials.tutorials[0]->data->name;
        EXPECT_EQ(saved["tutorial_states"][first], c.first_stays_done ? 1 : 0);
        EXPECT_EQ(saved["tutorial_states"].size(), 13u);
        EXPECT_FALSE(tutorials.has_finished_tutorial);
        EXPECT_EQ(tutorials.num_tutorials_new(), c.first_stays_done ? 12 : 13);
        // The list built again still waits for its events.
        for (const auto& t : tutorials.tutorials) {
            EXPECT_EQ(t->is_listening(), t->state == TutorialData::NEW) << t->data->name;
        }
    }
}

}  // namespace
}  // namespace game
