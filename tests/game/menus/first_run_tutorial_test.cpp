// A new player's first two rounds in the shipped game, through the whole
// first-run tutorial: started through GameApp offscreen and played only by
// input events at screen positions, once by mouse and once by controller,
// from the main menu's Play to the closing panel of the second shop; and the
// game quit at every step and started again, which always leads to a step
// the player can finish.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/golden.h"
#include "engine/media/ui/rich_text_label.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/first_run_tutorial_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/pause_menu_view.h"
#include "game/menus/tutorial_views.h"
#include "game/run/settings.h"
#include "game/services.h"
#include "game/shop/views/relic_choice_view.h"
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

// A new player's game, the tutorial's view and what it asks for.
class Player {
public:
    Player(const std::filesystem::path& dir, Hands& hands) : hands(hands) {
        // A player's build in every configuration: a debug build adds the makers' panel to the shop.
        g.emplace(
            dir, ShippedGame::SEED, std::filesystem::path{},
            [](Services::Options& options) { options.debug_build = false; }, false);
        // The battles are not what is tested here.
        g->services->settings().set_battle_animation_speed(Settings::AnimationSpeed::INSTANT);
    }

    TutorialManager& tutorials() { return g->services->tutorial_manager(); }
    ShopScene* shop() { return g->scene<ShopScene>(); }
    FirstRunTutorialView* view() {
        ShopScene* s = shop();
        auto* host = s ? find_below<TutorialHost>(*s) : nullptr;
        return host ? host->first_run() : nullptr;
    }
    int step() {
        FirstRunTutorialView* v = view();
        return v ? v->rules().step() : -1;
    }
    bool settled() { return shop() && shop()->is_settled(); }

    // The main menu up, named, and Play pressed: a new player goes straight into the shop.
    void play_from_main_menu(bool expect_continue = false) {
        ASSERT_TRUE(g->until([&] { return g->scene<MainMenuScene>() != nullptr; }));
        if (g->until([&] { return g->shown<NamePopupView>() != nullptr; }, 30)) {
            g->frames(60);
            NamePopupView* name = g->shown<NamePopupView>();
            test_support::fill_in(*g, hands, *name->field(), *name->okay_button(), "Ada");
            ASSERT_TRUE(g->until([&] { return g->shown<NamePopupView>() == nullptr; }, 120));
        }
        MainMenuScene* menu = g->scene<MainMenuScene>();
        g->frames(90);
        // The levels the tutorials of an earlier start gave are announced first.
        if (LevelUpMenuView* level_up = g->shown<LevelUpMenuView>()) {
            hands.press(*g, *level_up->okay_button());
            ASSERT_TRUE(g->until([&] { return g->shown<LevelUpMenuView>() == nullptr; }, 60));
            g->frames(30);
        }
        EXPECT_EQ(menu->button(MainMenu::Button::CONTINUE)->is_visible_in_tree(), expect_continue);
        const MainMenu::Button which = expect_continue ? MainMenu::Button::CONTINUE : MainMenu::Button::PLAY;
        g->look();
        EXPECT_SHOWN(*g, *menu->button(which));
        hands.press(*g, *menu->button(which));
        EXPECT_EQ(menu->deck_menu(), nullptr) << "a new player chooses no deck";
    }

    // The shop with the tutorial's first panel, paused; then its button.
    void begin() {
        ASSERT_TRUE(g->until([&] { return view() != nullptr && view()->panel_button() != nullptr; }));
        EXPECT_EQ(step(), 1);
        EXPECT_TRUE(g->tree.paused());
        EXPECT_EQ(g->game().run().counters().rounds.get(), 1);
        EXPECT_EQ(g->game().run().counters().coins.get(), FirstRunTutorial::FIRST_RUN_COINS);
        const auto& offers = shop()->shop().offer_slots();
        EXPECT_EQ(offers[0].character, nullptr);
        g->frames(40);
        g->look();
        EXPECT_UNCOVERED(*g, *view()->panel());
        hands.press(*g, *view()->panel_button());
        ASSERT_TRUE(g->until([&] { return step() == 2 && view()->rules().overlay() == 2 && settled(); }));
        EXPECT_FALSE(g->tree.paused());
        EXPECT_EQ(offers[1].character->data->type, CharacterData::DWARF_FIGHTER);
        EXPECT_EQ(offers[2].character->data->type, CharacterData::KNIGHT);
    }

    // One step's action, then the next step's panel over its overlay.
    void act(int expected_step, const std::function<void()>& action) {
        ASSERT_EQ(step(), expected_step);
        g->look();
        EXPECT_SHOWN(*g, *view()->panel());
        action();
        ASSERT_TRUE(g->until([&] { return step() != expected_step && settled(); }))
            << "step " << expected_step << " never ended";
    }
    void buy(int offer, int cell) { hands.carry(*g, shop()->offer_slot(offer), shop()->squad_slot(cell)); }
    void press(engine::Control& control) {
        g->look();
        EXPECT_SHOWN(*g, control);
        hands.press(*g, control);
    }

    // Steps 2 to 9 from a begun tutorial; the turn ends into the battle.
    void first_part(int stop_before = 10) {
        const std::vector<std::function<void()>> actions = {
            [&] { buy(1, 4); },
            [&] { press(shop()->buy_slot_button()); },
            [&] { buy(2, 3); },
            [&] { press(shop()->reroll_button()); },
            [&] {
                buy(1, 4);
                ASSERT_EQ(step(), 6) << "one merge leaves the step open";
                EXPECT_EQ(view()->rules().merges(), 1);
                buy(2, 3);
            },
            [&] { press(shop()->reroll_button()); },
            [&] { press(shop()->freeze_button(1)); },
            [&] { press(shop()->end_turn_button()); },
        };
        for (int step_number = 2; step_number <= 9 && step_number < stop_before; ++step_number) {
            SCOPED_TRACE("step " + std::to_string(step_number));
            const FirstRunTutorial::Step& table = FirstRunTutorial::steps()[static_cast<size_t>(step_number - 1)];
            EXPECT_EQ(view()->shown_panel(), table.panel);
            ASSERT_NE(view()->overlay(), nullptr);
            EXPECT_EQ(view()->overlay()->number(), table.overlay);
            if (step_number == 9) {
                press(shop()->end_turn_button());
                EXPECT_EQ(g->shown<CoinsLeftConfirmationView>(), nullptr) << "the nine coins were all spent";
                break;
            }
            act(step_number, actions[static_cast<size_t>(step_number - 2)]);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    Hands& hands;
    std::optional<ShippedGame> g;
};

class FirstRunTutorialPlay : public ::testing::TestWithParam<test_support::Way> {
protected:
    test_support::TempDir dir;
};

TEST_P(FirstRunTutorialPlay, ANewPlayersFirstTwoRoundsGoThroughTheWholeTutorial) {
    const std::unique_ptr<Hands> hands = GetParam().hands();
    Player p(dir.path(), *hands);
    ShippedGame& g = *p.g;
    p.play_from_main_menu();
    p.begin();
    if (hands->is_mouse()) {
        g.look();
        EXPECT_TRUE(engine::testing::matches_golden(g.frame->resized_lanczos(960, 540), "first_run_step_2"));
    }
    p.first_part();
    ASSERT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
    EXPECT_TRUE(p.tutorials().first_part_done);
    EXPECT_FALSE(p.tutorials().has_finished_tutorial);
    EXPECT_FALSE(g.tree.paused());

    // The first battle's result keeps its whole content in view: no hide button.
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
    EndScreenView* result = g.shown<EndScreenView>();
    EXPECT_FALSE(result->rules().visible(EndScreen::Button::HIDE));
    ASSERT_TRUE(g.until([&] { return result->entered(); }));
    g.look();
    hands->press(g, *result->button(EndScreen::Button::SHOP));

    // The next shop shows only the closing panel, paused until its button.
    ASSERT_TRUE(g.until([&] { return p.view() != nullptr && p.view()->panel_button() != nullptr; }));
    EXPECT_EQ(g.game().run().counters().rounds.get(), 2);
    EXPECT_EQ(p.step(), FirstRunTutorial::STEP_COUNT);
    EXPECT_TRUE(g.tree.paused());
    g.frames(40);
    g.look();
    EXPECT_UNCOVERED(g, *p.view()->panel());
    if (hands->is_mouse()) {
        EXPECT_TRUE(engine::testing::matches_golden(g.frame->resized_lanczos(960, 540), "first_run_step_10"));
    }
    hands->press(g, *p.view()->panel_button());
    ASSERT_TRUE(g.until([&] { return p.view() == nullptr; }, 60));
    EXPECT_FALSE(g.tree.paused());
    EXPECT_TRUE(p.tutorials().has_finished_tutorial);
    const auto saved = g.services->file_helper().load(TutorialManager::SAVE_PATH).data;
    EXPECT_EQ(saved["has_finished_tutorial"], true);
    EXPECT_TRUE(p.shop()->shop().services().tutorial_finished) << "selling works from now on";
    EXPECT_TRUE(p.shop()->sell_key_enabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstRunTutorialPlay, test_support::both_ways(), test_support::way_name);

// A player who ends the turn by End turn's button before the first part is done (here right after
// the first hero) meets the tutorial again in the next shop: its first panel takes it up again
// rather than welcome the player to a first run a second time, and while the relic choice is open
// the step's hint waits behind it, off its Skip and Hide buttons, and comes back once it is made.
TEST(FirstRunTutorialEarlyEnd, ATurnEndedEarlyTakesTheTutorialUpAgainClearOfTheRelicChoice) {
    test_support::TempDir dir;
    test_support::Mouse hands;
    Player p(dir.path(), hands);
    ShippedGame& g = *p.g;
    p.play_from_main_menu();
    p.begin();
    EXPECT_FALSE(p.view()->rules().taken_up_again());
    p.act(2, [&] { p.buy(1, 4); });
    ASSERT_EQ(p.step(), 3);
    // Dimmed by the step's overlay, but a button still.
    hands.press(g, p.shop()->end_turn_button());
    if (auto* warning = g.shown<CoinsLeftConfirmationView>()) {
        g.frames(60);
        hands.press(g, *warning->start_button());
    }
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
    EXPECT_FALSE(p.tutorials().first_part_done);
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>()->entered(); }));
    hands.press(g, *g.shown<EndScreenView>()->button(EndScreen::Button::SHOP));

    ASSERT_TRUE(g.until([&] { return p.view() != nullptr && p.view()->panel_button() != nullptr; }));
    EXPECT_EQ(g.game().run().counters().rounds.get(), 2);
    EXPECT_EQ(p.step(), 1);
    EXPECT_TRUE(p.view()->rules().taken_up_again());
    std::vector<std::string> texts;
    std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::RichTextLabel*>(&node)) texts.push_back(label->rich_text().plain_text());
        for (size_t i = 0; i < node.child_count(); ++i) collect(*node.child(i));
    };
    collect(*p.view()->panel());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), FirstRunTutorialView::TAKEN_UP_AGAIN_TEXT);
    for (const std::string& text : texts) EXPECT_EQ(text.find("Welcome"), std::string::npos) << text;
    g.frames(40);
    hands.press(g, *p.view()->panel_button());

    // The squad walks back and the relic choice opens over the shop, the hint of step 2 behind it.
    ASSERT_TRUE(g.until([&] { return p.shop()->relic_view() != nullptr && p.step() == 2; }));
    RelicChoiceView* relics = p.shop()->relic_view();
    ASSERT_TRUE(g.until([&] { return p.shop()->is_settled(); }));
    g.frames(60);
    g.look();
    EXPECT_FALSE(p.view()->panel()->is_visible_in_tree()) << "the hint lies under the choice";
    EXPECT_UNCOVERED(g, relics->skip_button());
    EXPECT_UNCOVERED(g, relics->hide_button());
    hands.press(g, relics->skip_button());
    ASSERT_TRUE(g.until([&] { return p.shop()->relic_view() == nullptr && p.shop()->is_settled(); }));
    // The step goes on where it was, its hint back in view.
    EXPECT_EQ(p.step(), 2);
    g.look();
    EXPECT_SHOWN(g, *p.view()->panel());
    ASSERT_NE(p.view()->overlay(), nullptr);
    EXPECT_TRUE(p.view()->overlay()->is_visible_in_tree());
}

// The game quit at a step of the tutorial (the program ended there) and started again: the next
// Play always leads to a step the player can finish, never to a shop that waits for nothing or to
// a pause nobody holds. One case per step, so that they run side by side.
class FirstRunTutorialQuit : public ::testing::TestWithParam<int> {
protected:
    // Started again (the game that played ended first): the tutorial's first panel, and its button
    // leads on into the steps.
    void quit_and_start_again() {
        Player p(dir.path(), hands);
        p.play_from_main_menu();
        p.begin();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        p.act(2, [&] { p.buy(1, 4); });
        EXPECT_EQ(p.step(), 3);
    }

    test_support::TempDir dir;
    test_support::Mouse hands;
};

TEST_P(FirstRunTutorialQuit, QuittingAtThisStepAndStartingAgainLeadsToAStepThePlayerCanFinish) {
    const int quit_at = GetParam();
    {
        Player p(dir.path(), hands);
        p.play_from_main_menu();
        if (quit_at == 1) {
            // Quit on the welcome panel itself.
            ASSERT_TRUE(p.g->until([&] { return p.view() != nullptr && p.view()->panel_button() != nullptr; }));
            ASSERT_EQ(p.step(), 1);
        } else if (quit_at < FirstRunTutorial::STEP_COUNT) {
            p.begin();
            p.first_part(quit_at);
            ASSERT_EQ(p.step(), quit_at);
        } else {
            // The whole first part and its battle: quit on the next shop's closing panel.
            p.begin();
            p.first_part();
            ShippedGame& g = *p.g;
            ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
            ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>()->entered(); }));
            hands.press(g, *g.shown<EndScreenView>()->button(EndScreen::Button::SHOP));
            ASSERT_TRUE(g.until([&] { return p.step() == FirstRunTutorial::STEP_COUNT; }));
        }
    }
    quit_and_start_again();
}

INSTANTIATE_TEST_SUITE_P(Steps, FirstRunTutorialQuit, ::testing::Range(1, FirstRunTutorial::STEP_COUNT + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "step_" + std::to_string(info.param);
                         });

// Quit to the main menu in the first battle: Continue leads back into it and on to the closing panel.
TEST(FirstRunTutorialQuitInBattle, ContinueLeadsBackIntoTheBattleAndOnToTheClosingPanel) {
    test_support::TempDir dir;
    test_support::Mouse hands;
    Player p(dir.path(), hands);
    p.play_from_main_menu();
    p.begin();
    p.first_part();
    ShippedGame& g = *p.g;
    ASSERT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
    hands.press(g, g.scene<BattleScene>()->hud()->button(Hud::Button::PAUSE));
    ASSERT_TRUE(g.until([&] { return g.shown<PauseMenuView>() != nullptr; }, 60));
    hands.press(g, *g.shown<PauseMenuView>()->button(PauseMenu::Button::EXIT));
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr; }));
    EXPECT_FALSE(g.tree.paused());
    p.play_from_main_menu(true);
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>()->entered(); }));
    hands.press(g, *g.shown<EndScreenView>()->button(EndScreen::Button::SHOP));
    ASSERT_TRUE(g.until([&] { return p.view() != nullptr && p.view()->panel_button() != nullptr; }));
    EXPECT_EQ(p.step(), FirstRunTutorial::STEP_COUNT);
    g.frames(40);
    hands.press(g, *p.view()->panel_button());
    ASSERT_TRUE(g.until([&] { return p.view() == nullptr; }, 60));
    EXPECT_TRUE(p.tutorials().has_finished_tutorial);
    EXPECT_FALSE(g.tree.paused());
}

}  // namespace
}  // namespace game
