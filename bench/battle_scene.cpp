// The battle screen replaying a dense 9 against 9 battle of the game's content
// at normal speed, with its numbers, pop-ups, thrown pictures, the combat log,
// the statistics and the heads-up display: the CPU time of one frame (the
// scene's rules, its animations, its layout and the canvas building and
// submitting every draw).
// It draws into a tiny output, so the software rasteriser's fill is left out.
// A battle that ends is started again outside the timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/font_library.h"
#include "engine/media/ui/glyph_atlas.h"
#include "game/battle/views/battle_scene.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/services.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "sim_environment.h"
#include "squad_reader.h"
#include "support/build_paths.h"
#include "temp_folder.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct Setup {
    bench::TempFolder folder;
    std::optional<engine::SdlContext> context;
    std::optional<engine::Renderer> renderer;
    std::optional<engine::FontLibrary> fonts;
    std::optional<engine::GlyphAtlas> atlas;
    std::shared_ptr<engine::Theme> theme;
    game::ContentClasses classes = game::ContentClasses::standard();
    game::ContentSet content;
    std::optional<battle_sim::SimEnvironment> environment;
    std::optional<game::Battle::Data> data;
    // The run's services and pictures, for the heads-up display.
    engine::SceneTree tree;
    std::unique_ptr<game::Services> services;
    std::unique_ptr<game::ScreenKit> kit;
    std::optional<game::ScreenContext> screen;

    ~Setup() {
        kit.reset();
        services.reset();
    }

    bool open() {
        const std::filesystem::path root(test_support::SOURCE_DIR);
        if (folder.path.empty()) return false;
        context = engine::SdlContext::open(true);
        if (!context) return false;
        renderer = engine::Renderer::create_offscreen(16, 9);
        if (!renderer) return false;
        renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        fonts = engine::FontLibrary::open(engine::FontLibrary::system_paths());
        if (!fonts) return false;
        atlas.emplace(*renderer);
        theme = std::make_shared<engine::Theme>();
        theme->fonts = &*fonts;
        theme->atlas = &*atlas;
        theme->font_size = 22;
        game::ContentIssues issues;
        content = game::ContentLoader(classes).load(root / "content", issues);
        environment.emplace(content.characters);
        std::string error;
        const auto input = battle_sim::SquadReader::load((root / "tests/fixtures/battle_sim/dense.json").string(),
                                                         *environment, error);
        if (!input) return false;
        data = battle_sim::SquadReader::fight(*input, *environment, input->seed.value_or(11));
        game::Services::Options options;
        options.data_dir = folder.path;
        options.content_dir = root / "content";
        options.assets_dir = root / "assets";
        options.seed = 7;
        options.print = [](std::string_view) {};
        options.system_locale = [] { return std::string("en_US"); };
        services = std::make_unique<game::Services>(tree, std::move(options));
        services->start();
        services->game_manager().run().start_new_game(5, game::GameState::GameMode::Casual);
        kit = game::ScreenKit::open(*renderer, root / "assets", nullptr);
        return kit != nullptr;
    }

    std::unique_ptr<game::BattleScene> scene() {
        // The run's battle as the game makes it, in the bench's fonts, with the combat log open.
        services->settings().set_statistics_visibile_in_battle(true);
        services->settings().set_statistics_selected_tab_index(1);
        services->settings().set_battle_animation_speed(game::Settings::AnimationSpeed::NORMAL);
        game::BattleScene::Options options;
        options.theme = theme;
        options.start_delay = 0;
        screen.emplace(game::ScreenContext{tree, *services, &*kit});
        auto lookup = [this](int type) {
            return environment->get_character_data(static_cast<game::CharacterData::Type>(type));
        };
        return std::make_unique<game::BattleScene>(*screen, *data, lookup, options);
    }
};

void BM_BattleSceneFrame(benchmark::State& state) {
    Setup setup;
    if (!setup.open()) {
        state.SkipWithError("cannot open the offscreen renderer, the fonts or the content");
        return;
    }
    engine::SceneTree& tree = setup.tree;
    game::BattleScene* scene = nullptr;
    engine::Canvas canvas;
    auto restart = [&] {
        if (scene) tree.root().remove_child(scene);
        scene = tree.root().add_child(setup.scene());
    };
    restart();
    int64_t frames = 0;
    for (auto _ : state) {
        tree.step(FRAME);
        setup.renderer->clear({0, 0, 0, 255});
        canvas.draw(tree.root(), *setup.renderer);
        ++frames;
        if (scene->is_finished()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    tree.root().remove_child(scene);
}
BENCHMARK(BM_BattleSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
