/*
 * Registers how the shop and battle screens are built. The factories run at each scene change,
 * long after this function has returned, and hold references to the tree, services and kit, which
 * must therefore outlive the registration.
 */
#include "game/run/views/run_screens.h"

#include <memory>

#include "engine/core/log.h"
#include "game/battle/views/battle_scene.h"
#include "game/run/views/game_scenes.h"
#include "game/run/views/screen_kit.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"

namespace game {

void add_run_screens(GameScenes& scenes, engine::SceneTree& tree, Services& services, ScreenKit& kit) {
    scenes.add_scene(GameScenes::SHOP, [&tree, &services, &kit, &scenes]() -> std::unique_ptr<engine::Node> {
        ShopScene::Options options;
        options.scenes = &scenes;
        options.kit = &kit;
        return std::make_unique<ShopScene>(tree, services, options);
    });
    scenes.add_scene(GameScenes::BATTLE, [&tree, &services, &kit]() -> std::unique_ptr<engine::Node> {
        GameManager& game = services.game_manager();
        // Without a battle there is nothing to dereference below; the null makes
        // GameScenes::_make() give up before it touches game_scene.
        if (!game.battle_data) {
            engine::log::error("scene", "no battle to show");
            return nullptr;
        }
        BattleScene::Options options;
        options.assets_dir = kit.assets_dir();
        options.renderer = &kit.renderer();
        // Read when the scene is made, so a changed speed setting shows from the next battle scene
        // on.
        options.speed = Settings::get_animation_scale(services.settings().values().battle_animation_speed);
        options.stats_per_round = &services.stats_per_round();
        return std::make_unique<BattleScene>(
            tree, *game.battle_data, [&game](int type) { return game.get_character_data(type); }, options);
    });
}

}  // namespace game
