// The game's own CPU time for one frame of the shop screen: the scene's step
// (figures, tweens, the heads-up display), its views and the draw submission,
// with a full squad of nine, five offers (two frozen on the bench), the item
// places and the pointer moving over the board. It draws into a tiny output,
// so the software rasteriser's fill is not counted; the "full" case draws at
// 1920 by 1080 for comparison.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/gui.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_layer.h"
#include "support/build_paths.h"
#include "temp_folder.h"

namespace {

using namespace game;

constexpr double FRAME = 1.0 / 60.0;

struct Bench {
    bench::TempFolder folder;
    std::optional<engine::SdlContext> context;
    std::optional<engine::Renderer> renderer;
    engine::SceneTree tree;
    engine::Canvas canvas;
    engine::Input input;
    std::unique_ptr<Services> services;
    std::unique_ptr<ScreenKit> kit;
    engine::Gui* gui = nullptr;
    TooltipLayer* tooltips = nullptr;
    ShopScene* scene = nullptr;
    int frame_number = 0;

    ~Bench() {
        for (engine::Node* node :
             {static_cast<engine::Node*>(scene), static_cast<engine::Node*>(tooltips), static_cast<engine::Node*>(gui)})
            if (node) tree.root().remove_child(node);
        kit.reset();
        services.reset();
    }

    bool build(int width, int height) {
        if (folder.path.empty()) return false;
        context = engine::SdlContext::open(true);
        if (!context) return false;
        renderer = engine::Renderer::create_offscreen(width, height);
        if (!renderer) return false;
        renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        Services::Options options;
        options.data_dir = folder.path;
        options.content_dir = std::filesystem::path(test_support::SOURCE_DIR) / "content";
        options.assets_dir = std::filesystem::path(test_support::SOURCE_DIR) / "assets";
        options.seed = 7;
        options.print = [](std::string_view) {};
        options.system_locale = [] { return std::string("en_US"); };
        services = std::make_unique<Services>(tree, std::move(options));
        services->start();
        kit = ScreenKit::open(*renderer, std::filesystem::path(test_support::SOURCE_DIR) / "assets", &input);
        if (!kit) return false;
        gui = tree.root().emplace_child<engine::Gui>(&input);
        tooltips = tree.root().emplace_child<TooltipLayer>(services->tooltip_manager(), kit->tooltip_assets(), &input);
        tooltips->set_theme(kit->theme());

        // Round 9: five offers and two item places; nine heroes of nine kinds, two offers frozen.
        GameManager& game = services->game_manager();
        game.run().start_new_game(9, GameState::GameMode::Casual);
        game.run().counters().slots_total.set(9);
        const auto& all = game.content().all_characters();
        GameState::CharacterList squad;
        for (int i = 0; i < 9 && static_cast<size_t>(i) < all.size(); ++i) {
            auto hero = Character::create(all[static_cast<size_t>(i * 7 % all.size())]);
            hero->set_experience(i % 6, Character::FORCE_PERMA);
            hero->set_grid_pos({i % 3, i / 3}, Character::FORCE_PERMA);
            squad.push_back(hero);
        }
        game.run().set_active_characters(squad);
        game.run().counters().slots_used.set(static_cast<int>(game.run().active_characters().size()));
        game.run().set_frozen_shop_characters(
            {nullptr, nullptr, nullptr, Character::create(all[3]), Character::create(all[5])});
        scene = tree.root().add_child(std::make_unique<ShopScene>(ScreenContext{tree, *services, &*kit}));
        for (int i = 0; i < 600 && !scene->is_settled(); ++i) step();
        return scene->shop().get_current_characters().size() == 9 && scene->shop().shop_tile_count() == 5;
    }

    void step() {
        // The pointer sweeps across the board, hovering heroes, places and buttons.
        const float x = static_cast<float>(100 + (frame_number * 13) % 1700);
        const float y = static_cast<float>(200 + (frame_number * 7) % 700);
        const engine::InputEvent motion = engine::MouseMotionEvent{x, y};
        input.begin_frame();
        input.handle(motion);
        canvas.dispatch(tree.root(), motion, &input.map());
        tree.step(FRAME);
        ++frame_number;
    }

    void frame() {
        step();
        renderer->clear({0, 0, 0, 255});
        canvas.draw(tree.root(), *renderer);
        renderer->present();
    }
};

void run(benchmark::State& state, int width, int height) {
    Bench bench;
    if (!bench.build(width, height)) {
        state.SkipWithError("cannot build the shop screen offscreen");
        return;
    }
    for (auto _ : state) bench.frame();
    state.counters["batches"] = bench.renderer->batches_last_frame();
}

// The goal: under 2 ms of the game's own CPU time per frame.
void BM_ShopSceneFrame(benchmark::State& state) {
    run(state, 16, 9);
}
void BM_ShopSceneFrameFull(benchmark::State& state) {
    run(state, 1920, 1080);
}

BENCHMARK(BM_ShopSceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopSceneFrameFull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
