#include "game/menus/run_screens.h"

#include <memory>

#include "engine/core/log.h"
#include "game/battle/views/battle_scene.h"
#include "game/run/views/game_scenes.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/views/screen_context.h"

namespace game {

void add_run_screens(GameScenes& scenes, const ScreenContext& context, std::function<void(BattleScene&)> on_battle) {
    // The factories keep the context: it is the same for every scene they make.
    auto shared = std::make_shared<const ScreenContext>(context);
    scenes.add_scene(GameScenes::SHOP, [shared]() -> std::unique_ptr<engine::Node> {
        // Until the first run's tutorial is done its shop offers fixed heroes and sells nothing.
        const TutorialManager& tutorials = shared->services.tutorial_manager();
        ShopScene::Options options;
        options.tutorial_finished = tutorials.has_finished_tutorial || !tutorials.is_loaded();
        return std::make_unique<ShopScene>(*shared, options);
    });
    scenes.add_scene(GameScenes::BATTLE, [shared, on_battle]() -> std::unique_ptr<engine::Node> {
        const GameManager& game = shared->services.game_manager();
        if (!game.run().battle_data()) {
            engine::log::error("scene", "no battle to show");
            return nullptr;
        }
        auto scene = std::make_unique<BattleScene>(
            *shared, *game.run().battle_data(), [&game](int type) { return game.content().get_character_data(type); },
            BattleScene::Options{});
        if (on_battle) on_battle(*scene);
        return scene;
    });
}

}  // namespace game
