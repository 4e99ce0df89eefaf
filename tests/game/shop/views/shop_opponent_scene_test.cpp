// The round's opponent seen through the real shop screen, made by the run's
// screens as the game makes them and played by mouse at screen positions:
// the opponent comes only from the shop's own path (the server, else the
// worker's build, weakened, saved, announced once), never from the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/offscreen.h"
#include "engine/media/ui/gui.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/run_screens.h"
#include "game/run/views/game_scenes.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
constexpr int MAX_FRAMES = 60 * 120;

// What the run's screens need, wired as main() wires them; the game server is away.
class RunWorld {
public:
    RunWorld(engine::Renderer& renderer, const fs::path& data, int player_level) {
        const fs::path source(test_support::SOURCE_DIR);
        Services::Options options;
        options.data_dir = data;
        options.content_dir = source / "content";
        options.assets_dir = source / "assets";
        options.seed = 33;
        options.print = [](std::string_view) {};
        options.system_locale = [] { return std::string("en_US"); };
        services.emplace(tree, std::move(options));
        services->start();
        services->settings().set_shop_animation_speed(Settings::AnimationSpeed::INSTANT);
        services->settings().set_battle_animation_speed(Settings::AnimationSpeed::INSTANT);
        services->settings().set_unspent_resources_warning_enabled(false);
        services->player_profile().set_level(player_level);
        gui = tree.root().emplace_child<engine::Gui>(&input);
        kit = ScreenKit::open(renderer, source / "assets", &input);
        scenes.emplace(services->scene_transition(), services->game_manager());
        add_run_screens(*scenes, ScreenContext{tree, *services, &*kit, nullptr, &*scenes});
        // Every announcement of the opponent, counted from before the shop's set-up.
        made = scenes->scene_made.connect([this](engine::Node& scene) {
            auto* shop = dynamic_cast<ShopScene*>(&scene);
            if (!shop) return;
            announced = 0;
            heard = shop->shop().received_enemy_squad.connect([this, shop] {
                ++announced;
                on_announced(*shop);
            });
        });
    }
    ~RunWorld() {
        heard.disconnect();
        if (engine::Node* scene = services->scene_transition().current_scene()) tree.root().remove_child(scene);
        scenes.reset();
        tree.root().remove_child(gui);
    }

    GameManager& game() { return services->game_manager(); }
    template <typename T>
    T* scene_as() {
        return services->scene_transition().changes_running() == 0
                   ? dynamic_cast<T*>(services->scene_transition().current_scene())
                   : nullptr;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60);
    }
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < MAX_FRAMES && !done(); ++i) step();
        return done();
    }
    void click(engine::Vector2 at) {
        for (const engine::InputEvent& event :
             {engine::InputEvent(engine::MouseMotionEvent{at.x, at.y}),
              engine::InputEvent(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, true}),
              engine::InputEvent(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, false})}) {
            input.handle(event);
            canvas.dispatch(tree.root(), event);
        }
        step(2);
    }
    // A new run of the mode, into its shop screen.
    ShopScene* open_shop(GameState::GameMode mode) {
        game().run().start_new_game(1, mode);
        scenes->go_to_shop();
        if (!until([&] { return scene_as<ShopScene>() != nullptr; })) return nullptr;
        return scene_as<ShopScene>();
    }

    engine::SceneTree tree;
    std::optional<Services> services;
    engine::Input input;
    engine::Canvas canvas;
    engine::Gui* gui = nullptr;
    std::unique_ptr<ScreenKit> kit;
    std::optional<GameScenes> scenes;
    engine::Connection made;
    engine::Connection heard;
    int announced = 0;
    std::function<void(ShopScene&)> on_announced = [](ShopScene&) {};
};

class ShopOpponentScene : public engine::testing::Offscreen {
protected:
    void SetUp() override { open(480, 270); }
    test_support::TempDir dir;
};

TEST_F(ShopOpponentScene, ARankedRunWithTheServerAwayCannotEndItsTurn) {
    RunWorld world(*renderer, dir.path(), 12);
    ShopScene* shop = world.open_shop(GameState::GameMode::Ranked);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(world.until([&] { return shop->is_settled(); }));
    world.step(120);
    EXPECT_FALSE(shop->shop().enemy_squad()) << "no opponent is made while the server is away";
    EXPECT_FALSE(shop->end_turn_button().can_interact());
    world.click(shop->end_turn_button().screen_center());
    world.step(180);
    EXPECT_FALSE(world.game().run().battle_data());
    EXPECT_EQ(world.announced, 0);
    ASSERT_EQ(world.services->scene_transition().changes_running(), 0);
    ASSERT_EQ(world.scene_as<ShopScene>(), shop) << "the shop stays";
    EXPECT_FALSE(shop->shop().has_battle_started());
}

// The fighters of a squad as (type, cell, lasting health, lasting attack, battle health, battle attack).
struct Fighter {
    int type;
    GridPos pos;
    int health;
    int attack;
    int battle_health;
    int battle_attack;
    bool operator==(const Fighter&) const = default;
};
std::vector<Fighter> fighters(const std::vector<std::shared_ptr<Character>>& heroes) {
    std::vector<Fighter> out;
    for (const auto& hero : heroes) {
        out.push_back({hero->data->type, hero->get_grid_pos(Character::FORCE_PERMA),
                       hero->get_health(Character::FORCE_PERMA), hero->get_attack(Character::FORCE_PERMA),
                       hero->get_health(Character::FORCE_BATTLE), hero->get_attack(Character::FORCE_BATTLE)});
    }
    return out;
}

// A casual turn ended at once, before the worker can have built the opponent.
struct CasualTurn {
    int announced = 0;
    // The opponent as it was announced, and as the run saved it then.
    std::vector<Fighter> announced_squad;
    std::vector<Fighter> saved_squad;
    // The right-hand squad the battle was fought against.
    std::vector<Fighter> fought;
};

CasualTurn play_casual_turn(engine::Renderer& renderer, const fs::path& data, int player_level) {
    CasualTurn turn;
    RunWorld world(renderer, data, player_level);
    world.on_announced = [&](ShopScene& shop) {
        if (shop.shop().enemy_squad()) turn.announced_squad = fighters(shop.shop().enemy_squad()->chars);
        // The run is saved before the opponent is announced: the saved file holds it.
        auto saved = world.services->file_helper().load(Run::GAME_STATE_SAVE_PATH);
        GameState state;
        if (saved.ok() && state.from_dict(saved.data, world.game()) == GameState::ParseResult::SUCCESS)
            turn.saved_squad = fighters(state.quorvel_squad);
    };
    ShopScene* shop = world.open_shop(GameState::GameMode::Casual);
    EXPECT_NE(shop, nullptr);
    if (!shop) return turn;
    world.click(shop->end_turn_button().screen_center());
    EXPECT_TRUE(world.until([&] { return world.scene_as<BattleScene>() != nullptr; })) << "no battle";
    world.step(2);
    turn.announced = world.announced;
    if (world.game().run().battle_data())
        turn.fought = fighters(world.game().run().battle_data()->initial_right_squad.chars);
    return turn;
}

TEST_F(ShopOpponentScene, ACasualTurnFightsTheWeakenedOpponentTheShopSavedAnnouncedOnce) {
    // The same seed twice: a new player's opponent is weakened, a level-10 player's is not.
    const CasualTurn weak = play_casual_turn(*renderer, dir.path() / "new_player", 3);
    const CasualTurn full = play_casual_turn(*renderer, dir.path() / "seasoned", 10);
    for (const CasualTurn* turn : {&weak, &full}) {
        EXPECT_EQ(turn->announced, 1);
        ASSERT_FALSE(turn->fought.empty());
        EXPECT_EQ(turn->fought, turn->announced_squad);
        EXPECT_EQ(turn->fought, turn->saved_squad);
    }
    ASSERT_EQ(weak.fought.size(), full.fought.size());
    bool weakened = false;
    for (size_t i = 0; i < weak.fought.size(); ++i) {
        const Fighter& w = weak.fought[i];
        const Fighter& f = full.fought[i];
        EXPECT_EQ(w.type, f.type);
        EXPECT_EQ(w.pos, f.pos);
        // Round one halves every value, never below 1.
        EXPECT_EQ(w.health, std::max(1, f.health / 2)) << "hero " << i;
        EXPECT_EQ(w.attack, std::max(1, f.attack / 2)) << "hero " << i;
        EXPECT_EQ(w.battle_health, std::max(1, f.battle_health / 2)) << "hero " << i;
        EXPECT_EQ(w.battle_attack, std::max(1, f.battle_attack / 2)) << "hero " << i;
        weakened = weakened || w.health < f.health;
    }
    EXPECT_TRUE(weakened);
}

}  // namespace
}  // namespace game
