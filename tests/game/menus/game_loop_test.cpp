// The whole game offscreen, as main() builds it, over one data folder with a
// fixed seed: the main menu, the deck menu, a casual run played round after
// round through the real shop, battle and end screens at the fastest speed by
// scripted mouse and controller input, a quit in the middle and a continue,
// and the saved files checked against what the screens showed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/offscreen.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/gui.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/menu_screens.h"
#include "game/menus/pause_menu_view.h"
#include "game/menus/player_stats_view.h"
#include "game/menus/run_screens.h"
#include "game/online/player_profile.h"
#include "game/run/views/game_scenes.h"
#include "game/services.h"
#include "game/shop/views/level_up_rewards_view.h"
#include "game/shop/views/relic_choice_view.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_layer.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"
#include "support/top_check.h"

namespace game {
namespace {

namespace fs = std::filesystem;
constexpr uint64_t SEED = 26;
constexpr int MAX_FRAMES = 60 * 600;

// One start of the game: everything main() makes, over a data folder.
class World {
public:
    World(engine::Renderer& renderer, const fs::path& data) {
        const fs::path source(test_support::SOURCE_DIR);
        Services::Options options;
        options.data_dir = data;
        options.content_dir = source / "content";
        options.assets_dir = source / "assets";
        options.seed = SEED;
        options.print = [](std::string_view) {};
        services.emplace(tree, std::move(options));
        services->start();
        // A player who has been through the first-run tutorial (it has its own test).
        services->tutorial_manager().has_finished_tutorial = true;
        services->tutorial_manager().save_to_file();
        Settings& settings = services->settings();
        settings.set_shop_animation_speed(Settings::AnimationSpeed::INSTANT);
        settings.set_battle_animation_speed(Settings::AnimationSpeed::INSTANT);
        settings.set_unspent_resources_warning_enabled(false);
        settings.set_name_override("Ada");
        gui = tree.root().emplace_child<engine::Gui>(&input);
        gui->warp_pointer = [this](engine::Vector2 p) { input.handle(engine::MouseMotionEvent{p.x, p.y}); };
        kit = ScreenKit::open(renderer, source / "assets", &input);
        tooltips = tree.root().emplace_child<TooltipLayer>(services->tooltip_manager(), kit->tooltip_assets(), &input);
        tooltips->set_theme(kit->theme());
        scenes.emplace(services->scene_transition(), services->game_manager());
        ScreenContext context{tree,    *services, &*kit,
                              nullptr, &*scenes,  [this](engine::Node& screen) { menus->open_pause_menu(screen); },
                              tooltips};
        add_run_screens(*scenes, context, [this](BattleScene& battle) { menus->attach_end_screen(battle); });
        menus.emplace(*scenes, *services, context, MenuScreens::Wiring{[this] { quit = true; }});
        menus->go_to_main_menu();
    }
    ~World() {
        if (engine::Node* scene = services->scene_transition().current_scene()) tree.root().remove_child(scene);
        menus.reset();
        scenes.reset();
        tree.root().remove_child(tooltips);
        tree.root().remove_child(gui);
    }

    GameManager& game() { return services->game_manager(); }
    engine::Node* scene() { return services->scene_transition().current_scene(); }
    template <typename T>
    T* scene_as() {
        return services->scene_transition().changes_running() == 0 ? dynamic_cast<T*>(scene()) : nullptr;
    }
    // An overlay of a kind open over the current scene, or null.
    template <typename T>
    T* overlay(engine::Node* shown) {
        if (!shown) return nullptr;
        engine::Control& overlays = OverlayLayer::of(*shown).root();
        for (size_t i = 0; i < overlays.child_count(); ++i) {
            if (auto* view = dynamic_cast<T*>(overlays.child(i))) return view;
        }
        return nullptr;
    }
    PauseMenuView* pause_menu() { return overlay<PauseMenuView>(scene()); }
    EndScreenView* end_screen() { return overlay<EndScreenView>(scene_as<BattleScene>()); }
    // Pointer and pixels agree over the whole screen as it stands.
    test_support::TopCheck top_check(engine::Renderer& renderer) {
        return test_support::TopCheck(tree.root(), canvas, renderer, *gui,
                                      [this](const engine::InputEvent& event) { send(event); });
    }

    void send(const engine::InputEvent& event) {
        input.handle(event);
        canvas.dispatch(tree.root(), event);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60);
    }
    // Steps until the condition holds; false when it never did.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < MAX_FRAMES; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void click(engine::Vector2 at) {
        send(engine::MouseMotionEvent{at.x, at.y});
        send(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, true});
        send(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, false});
        step(2);
    }
    void click(const engine::Control& control) { click(control.screen_center()); }
    void drag(engine::Vector2 from, engine::Vector2 to) {
        send(engine::MouseMotionEvent{from.x, from.y});
        send(engine::MouseButtonEvent{from.x, from.y, SDL_BUTTON_LEFT, true});
        step();
        for (int i = 1; i <= 4; ++i) {
            const engine::Vector2 p = from + (to - from) * (i / 4.0f);
            send(engine::MouseMotionEvent{p.x, p.y});
            step();
        }
        send(engine::MouseButtonEvent{to.x, to.y, SDL_BUTTON_LEFT, false});
        step(2);
    }
    void pad(int button) {
        send(engine::ControllerButtonEvent{0, button, true});
        send(engine::ControllerButtonEvent{0, button, false});
        step(2);
    }

    engine::SceneTree tree;
    std::optional<Services> services;
    engine::Input input;
    engine::Canvas canvas;
    engine::Gui* gui = nullptr;
    std::unique_ptr<ScreenKit> kit;
    TooltipLayer* tooltips = nullptr;
    std::optional<GameScenes> scenes;
    std::optional<MenuScreens> menus;
    bool quit = false;
};

// What an end screen showed, and the counters behind it.
struct Shown {
    int lives = 0;
    int wins = 0;
    int rounds = 0;
    std::string result;
    // The type names of the heroes bought in the round.
    std::vector<std::string> bought;
};

class GameLoop : public engine::testing::Offscreen {
protected:
    void SetUp() override {
        open(480, 270);
        renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
    }

    int64_t runs_played(World& world) {
        const auto* stats = world.services->player_profile().stats_for(GameManager::GameMode::DEFAULT);
        const int64_t* counter = stats ? stats->counter(PlayerProfile::RUNS_PLAYED) : nullptr;
        return counter ? *counter : -1;
    }

    // A relic or a level-up reward on offer is taken: the first card (on the first hero).
    static void take_choices(World& world, ShopScene& shop) {
        for (int guard = 0; guard < 6; ++guard) {
            world.step(60);
            if (auto* relics = shop.relic_view(); relics && !relics->cards().empty()) {
                world.click(*relics->cards().front());
            } else if (auto* rewards = shop.rewards_view(); rewards && !rewards->cards().empty()) {
                world.click(*rewards->cards().front());
                world.step(30);
                if (shop.rewards_view()) world.click(shop.squad_slot(0).screen_center());
            } else {
                return;
            }
            world.until([&] { return shop.is_settled(); });
        }
    }

    // One round from a settled shop: buy what the coins allow, end the turn, watch the battle
    // to its end screen. Returns what the end screen showed.
    Shown play_round(World& world) {
        ShopScene* shop = world.scene_as<ShopScene>();
        EXPECT_NE(shop, nullptr);
        if (!shop) return {};
        // The round-three life comes back through its pop-up.
        auto life_back = [shop] { return dynamic_cast<LifeBackView*>(shop->popup()); };
        world.until([&] { return shop->is_settled() || life_back() != nullptr; });
        if (LifeBackView* popup = life_back()) {
            world.gui->set_focus(popup->back_button());
            world.pad(SDL_CONTROLLER_BUTTON_A);
        }
        EXPECT_TRUE(world.until([&] { return shop->is_settled(); }))
            << "resolving " << shop->shop().is_resolving() << " life back " << (life_back() != nullptr) << " round "
            << world.game().run().counters().rounds.get() << " paused " << world.tree.paused();
        take_choices(world, *shop);
        std::vector<std::string> bought;
        for (int slot = 0; slot < 3 && world.game().run().counters().coins.get() >= 3; ++slot) {
            const auto& offered = shop->shop().offer_slots()[0].character;
            const std::string type = offered && offered->data ? std::string(offered->data->get_type_name()) : "";
            const int coins = world.game().run().counters().coins.get();
            world.drag(shop->offer_slot(0).screen_center(), shop->squad_slot(slot).screen_center());
            world.until([&] { return shop->is_settled(); });
            if (world.game().run().counters().coins.get() < coins) bought.push_back(type);
        }
        take_choices(world, *shop);
        world.click(shop->end_turn_button());
        EXPECT_TRUE(world.until([&] { return world.end_screen() != nullptr; })) << "no end screen";
        EndScreenView* screen = world.end_screen();
        if (!screen) return {};
        Shown shown;
        // A bursting heart is the life just lost; a breaking shield keeps its life.
        for (const auto& life : screen->rules().lives())
            shown.lives += life.filled && (life.is_protected || !life.explodes);
        shown.wins = world.game().run().counters().wins.get();
        shown.rounds = world.game().run().counters().rounds.get();
        shown.result = screen->rules().result_text();
        shown.bought = std::move(bought);
        return shown;
    }

    test_support::TempDir dir;
};

TEST_F(GameLoop, ACasualRunFromTheMainMenuToItsEndScreenSurvivesAQuitInTheMiddle) {
    Shown before_quit;
    {
        World world(*renderer, dir.path());
        ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
        MainMenuScene* menu = world.scene_as<MainMenuScene>();
        EXPECT_FALSE(menu->button(MainMenu::Button::CONTINUE)->visible());
        EXPECT_EQ(world.scenes->get_active_game_scene(), menu);
        EXPECT_EQ(world.scenes->get_canvas_layer_from_scene(menu), menu->main_menu_ui());
        world.step(120);
        EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());
        // The mouse opens the deck menu, the controller starts the run.
        world.click(*menu->button(MainMenu::Button::PLAY));
        ASSERT_NE(menu->deck_menu(), nullptr);
        world.step(2);
        ASSERT_EQ(world.gui->focused(), menu->deck_menu()->button(DeckMenu::Button::CASUAL));
        world.pad(SDL_CONTROLLER_BUTTON_A);
        world.pad(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(world.until([&] { return world.scene_as<ShopScene>() != nullptr; }));
        EXPECT_EQ(runs_played(world), 1);

        for (int round = 0; round < 2; ++round) {
            before_quit = play_round(world);
            ASSERT_FALSE(before_quit.result.empty());
            if (round == 0) {
                EndScreenView* screen = world.end_screen();
                ASSERT_TRUE(world.until([&] { return screen->entered(); }));
                // The result screen is what is seen over the battle, and what its buttons take.
                EXPECT_TRUE(world.top_check(*renderer).nothing_covers(*screen));
                EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());
                world.click(*screen->button(EndScreen::Button::SHOP));
                world.click(*screen->button(EndScreen::Button::SHOP));
                ASSERT_TRUE(world.until([&] { return world.scene_as<ShopScene>() != nullptr; }));
            }
        }
        // Quit on the second end screen: the booked result is in the saved run.
    }
    World world(*renderer, dir.path());
    ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
    MainMenuScene* menu = world.scene_as<MainMenuScene>();
    // The battles and the tutorials the first start completed brought a level: its screen comes first.
    world.step(60);
    if (LevelUpMenuView* level_up = world.overlay<LevelUpMenuView>(menu)) {
        world.step(60);
        world.click(*level_up->okay_button());
        ASSERT_TRUE(world.until([&] { return world.overlay<LevelUpMenuView>(menu) == nullptr; }));
    }
    ASSERT_TRUE(menu->button(MainMenu::Button::CONTINUE)->visible());
    ASSERT_NE(world.game().run().last_run(), nullptr);
    EXPECT_EQ(world.game().run().last_run()->lives, before_quit.lives);
    EXPECT_EQ(world.game().run().last_run()->wins, before_quit.wins);
    EXPECT_EQ(world.game().run().last_run()->game_round, before_quit.rounds);
    world.click(*menu->button(MainMenu::Button::CONTINUE));
    // The saved battle is shown again, and nothing of it is booked twice.
    ASSERT_TRUE(world.until([&] { return world.end_screen() != nullptr || world.scene_as<ShopScene>() != nullptr; }));
    if (EndScreenView* again = world.end_screen()) {
        EXPECT_FALSE(again->rules().report().booked);
        EXPECT_EQ(world.game().run().counters().lives.get(), before_quit.lives);
        EXPECT_EQ(world.game().run().counters().rounds.get(), before_quit.rounds);
        ASSERT_TRUE(world.until([&] { return again->entered(); }));
        world.click(*again->button(EndScreen::Button::SHOP));
        ASSERT_TRUE(world.until([&] { return world.scene_as<ShopScene>() != nullptr; }));
    }
    // Entering round three below full lives gives one back as the shop opens.
    const int life_back =
        world.game().run().counters().rounds.get() == 3 && before_quit.lives < GameManager::MAX_LIVES ? 1 : 0;
    EXPECT_EQ(world.game().run().counters().lives.get(), before_quit.lives + life_back);
    EXPECT_EQ(world.game().run().counters().wins.get(), before_quit.wins);

    // On to the end of the run.
    Shown last;
    for (int round = 0; round < 30; ++round) {
        last = play_round(world);
        ASSERT_FALSE(last.result.empty());
        EndScreenView* screen = world.end_screen();
        ASSERT_NE(screen, nullptr);
        if (screen->rules().report().run_over()) break;
        // The saved run holds what the screen showed.
        world.game().run().load_last_run();
        ASSERT_NE(world.game().run().last_run(), nullptr);
        EXPECT_EQ(world.game().run().last_run()->lives, last.lives);
        EXPECT_EQ(world.game().run().last_run()->wins, last.wins);
        ASSERT_TRUE(world.until([&] { return screen->entered(); }));
        world.click(*screen->button(EndScreen::Button::SHOP));
        ASSERT_TRUE(world.until([&] { return world.scene_as<ShopScene>() != nullptr; }));
    }
    EndScreenView* screen = world.end_screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->rules().report().run_over());
    EXPECT_EQ(runs_played(world), 1) << "one run started, however often it was continued";
    const EndScreen::Button leave = screen->rules().visible(EndScreen::Button::MAIN_MENU)
                                        ? EndScreen::Button::MAIN_MENU
                                        : EndScreen::Button::MAIN_MENU_RUN_WON;
    world.click(*screen->button(leave));
    world.click(*screen->button(leave));
    ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
    EXPECT_FALSE(world.game().run().has_last_run()) << "a finished run is never offered again";
    EXPECT_FALSE(world.scene_as<MainMenuScene>()->button(MainMenu::Button::CONTINUE)->visible());
}

// Each window the main menu's buttons open is drawn over the menu and takes the clicks where it is seen.
TEST_F(GameLoop, TheMainMenusWindowsAreWhatIsSeenAndWhatTakesTheClicks) {
    for (MainMenu::Button opener : {MainMenu::Button::PLAY, MainMenu::Button::CREDITS, MainMenu::Button::LEADERBOARDS,
                                    MainMenu::Button::STATISTICS}) {
        SCOPED_TRACE(static_cast<int>(opener));
        World world(*renderer, dir.path());
        ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
        MainMenuScene* menu = world.scene_as<MainMenuScene>();
        world.step(120);
        engine::Control& overlays = OverlayLayer::of(*menu).root();
        const size_t before = overlays.child_count();
        world.click(*menu->button(opener));
        world.step(60);
        ASSERT_GT(overlays.child_count(), before) << "the button opened nothing";
        auto* opened = dynamic_cast<engine::Control*>(overlays.child(overlays.child_count() - 1));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(world.top_check(*renderer).nothing_covers(*opened));
        EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());
    }
}

TEST_F(GameLoop, HeroesBoughtInTheShopAreCountedAndShownInTheStatistics) {
    std::map<std::string, int64_t> bought;
    {
        World world(*renderer, dir.path());
        ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
        MainMenuScene* menu = world.scene_as<MainMenuScene>();
        world.step(120);
        world.click(*menu->button(MainMenu::Button::PLAY));
        world.step(2);
        world.pad(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(world.until([&] { return world.scene_as<ShopScene>() != nullptr; }));
        for (int round = 0; round < 2; ++round) {
            const Shown shown = play_round(world);
            for (const std::string& type : shown.bought) ++bought[type];
            EndScreenView* screen = world.end_screen();
            ASSERT_NE(screen, nullptr);
            ASSERT_TRUE(world.until([&] { return screen->entered(); }));
            world.click(*screen->button(EndScreen::Button::SHOP));
            ASSERT_TRUE(world.until([&] { return world.scene_as<ShopScene>() != nullptr; }));
        }
    }
    ASSERT_FALSE(bought.empty());
    // The game starts again; the statistics show what the run bought.
    World world(*renderer, dir.path());
    ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
    MainMenuScene* menu = world.scene_as<MainMenuScene>();
    // The run and the tutorials it completed brought a level: its screen comes first.
    world.step(60);
    if (LevelUpMenuView* level_up = world.overlay<LevelUpMenuView>(menu)) {
        world.step(60);
        world.click(*level_up->okay_button());
        ASSERT_TRUE(world.until([&] { return world.overlay<LevelUpMenuView>(menu) == nullptr; }));
    }
    world.click(*menu->button(MainMenu::Button::STATISTICS));
    PlayerStatsView* stats = menu->statistics();
    ASSERT_NE(stats, nullptr);
    world.step(30);
    std::map<std::string, int64_t> shown;
    for (size_t t = 0; t < stats->rules().tiles().size(); ++t) {
        const PlayerStats::Tile& tile = stats->rules().tiles()[t];
        if (tile.kind != PlayerStats::Kind::HEROES) continue;
        for (const PlayerStats::Bought& entry : tile.entries) {
            if (entry.amount > 0) shown[std::string(entry.hero->get_type_name())] = entry.amount;
        }
        // The tile shows its most bought hero's count.
        const PlayerStats::Bought* top = stats->rules().top(static_cast<int>(t));
        if (top) {
            EXPECT_EQ(stats->tile_count(static_cast<int>(t))->text(), std::to_string(top->amount));
        }
    }
    EXPECT_EQ(shown, bought);
    EXPECT_EQ(stats->value_label(PlayerStats::RUNS_PLAYED)->text(), "1");
    // A hero tile opens its list by mouse; B closes it, and B again the statistics.
    int tile = 0;
    while (stats->rules().top(tile)->amount == 0) ++tile;
    world.click(*stats->tile(tile));
    ASSERT_NE(stats->detail(), nullptr);
    world.step(30);
    EXPECT_TRUE(world.top_check(*renderer).nothing_covers(*stats->detail()));
    EXPECT_EQ(stats->detail()->amounts().front()->text(), std::to_string(stats->rules().top(tile)->amount));
    world.pad(SDL_CONTROLLER_BUTTON_B);
    world.step(2);
    EXPECT_EQ(stats->detail(), nullptr);
    world.pad(SDL_CONTROLLER_BUTTON_B);
    world.step(2);
    EXPECT_EQ(menu->statistics(), nullptr);
}

TEST_F(GameLoop, TheHudsPauseButtonPausesTheShopAndTheBattleUntilThePauseMenuLeaves) {
    World world(*renderer, dir.path());
    ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
    world.game().run().start_new_game(1, GameState::GameMode::Casual);
    world.scenes->go_to_shop();
    ASSERT_TRUE(world.until([&] { return world.scene_as<ShopScene>() != nullptr; }));
    ShopScene* shop = world.scene_as<ShopScene>();
    ASSERT_TRUE(world.until([&] { return shop->is_settled(); }));
    // The registry holds the live shop: the active scene, its pop-up layer and its heads-up display.
    EXPECT_EQ(world.game().game_scene, GameManager::GameScene::SHOP);
    EXPECT_EQ(world.scenes->get_active_game_scene(), shop);
    EXPECT_EQ(world.scenes->get_canvas_layer_from_scene(shop), shop->canvas_layer());
    EXPECT_EQ(world.scenes->hud(), &shop->hud());

    EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());

    world.click(shop->hud().button(Hud::Button::PAUSE));
    PauseMenuView* pause = world.pause_menu();
    ASSERT_NE(pause, nullptr);
    // Nothing of the shop (figures, prices, badges) is drawn over the pause menu, nor takes its clicks.
    EXPECT_TRUE(world.top_check(*renderer).nothing_covers(*pause));
    EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());
    EXPECT_TRUE(world.tree.paused());
    EXPECT_EQ(world.services->platform_manager().current_activity(), PlatformManager::Activity::PAUSE);
    // The legend opens over the pause menu, with nothing of the shop over it either.
    world.click(*pause->button(PauseMenu::Button::LEGEND));
    ASSERT_NE(pause->legend(), nullptr);
    world.step(30);
    EXPECT_TRUE(world.top_check(*renderer).nothing_covers(*pause->legend()));
    EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());
    world.click(*pause->legend()->back_button());
    world.step(2);
    ASSERT_EQ(pause->legend(), nullptr);
    world.click(*pause->button(PauseMenu::Button::RESUME));
    world.step(2);
    EXPECT_EQ(world.pause_menu(), nullptr);
    EXPECT_FALSE(world.tree.paused());

    // In battle the replay stands still while the menu is up.
    world.click(shop->end_turn_button());
    ASSERT_TRUE(world.until([&] {
        auto* battle = world.scene_as<BattleScene>();
        return battle && battle->player().current_action() >= 0;
    }));
    BattleScene* battle = world.scene_as<BattleScene>();
    ASSERT_NE(battle->hud(), nullptr);
    // The battle announces itself too, and the shop is gone from the references.
    EXPECT_EQ(world.game().game_scene, GameManager::GameScene::BATTLE);
    EXPECT_EQ(world.scenes->get_active_game_scene(), battle);
    EXPECT_EQ(world.scenes->get_canvas_layer_from_scene(battle), &battle->overlay());
    EXPECT_EQ(world.scenes->hud(), battle->hud());
    EXPECT_EQ(world.scenes->scene(GameManager::GameScene::SHOP), nullptr);
    EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());
    world.click(battle->hud()->button(Hud::Button::PAUSE));
    ASSERT_NE(world.pause_menu(), nullptr);
    EXPECT_TRUE(world.tree.paused());
    EXPECT_TRUE(world.top_check(*renderer).nothing_covers(*world.pause_menu()));
    EXPECT_TRUE(world.top_check(*renderer).buttons_reach_what_is_seen());
    const int stopped_at = battle->player().current_action();
    world.step(120);
    EXPECT_EQ(battle->player().current_action(), stopped_at);
    world.click(*world.pause_menu()->button(PauseMenu::Button::RESUME));
    world.step(2);
    EXPECT_FALSE(world.tree.paused());
    EXPECT_EQ(world.services->platform_manager().current_activity(), PlatformManager::Activity::BATTLE);
    EXPECT_TRUE(world.until([&] { return battle->player().current_action() > stopped_at; }));

    // Leaving by Exit ends the pause along with the battle: the main menu runs.
    world.click(battle->hud()->button(Hud::Button::PAUSE));
    ASSERT_NE(world.pause_menu(), nullptr);
    world.click(*world.pause_menu()->button(PauseMenu::Button::EXIT));
    ASSERT_TRUE(world.until([&] { return world.scene_as<MainMenuScene>() != nullptr; }));
    EXPECT_FALSE(world.tree.paused());
}

}  // namespace
}  // namespace game
