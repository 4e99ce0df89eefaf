// The battle screen replaying a dense 9 against 9 battle of the game's content
// at normal speed, with its numbers, pop-ups, thrown pictures, the combat log
// and the statistics: the CPU time of one frame (the scene's rules, its
// animations, its layout and the canvas building and submitting every draw).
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
#include "sim_environment.h"
#include "squad_reader.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct Setup {
    std::optional<engine::SdlContext> context;
    std::optional<engine::Renderer> renderer;
    std::optional<engine::FontLibrary> fonts;
    std::optional<engine::GlyphAtlas> atlas;
    std::shared_ptr<engine::Theme> theme;
    game::ContentClasses classes = game::ContentClasses::standard();
    game::ContentSet content;
    std::optional<battle_sim::SimEnvironment> environment;
    std::optional<game::Battle::Data> data;

    bool open() {
        const std::filesystem::path root(NINEFOLD_SOURCE_DIR);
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
        return true;
    }

    std::unique_ptr<game::BattleScene> scene(engine::SceneTree& tree) {
        game::BattleScene::Options options;
        options.assets_dir = std::filesystem::path(NINEFOLD_SOURCE_DIR) / "assets";
        options.renderer = &*renderer;
        options.theme = theme;
        options.speed = 1.0;
        options.statistics_visible = true;
        options.statistics_tab = 1;
        options.start_delay = 0;
        auto lookup = [this](int type) {
            return environment->get_character_data(static_cast<game::CharacterData::Type>(type));
        };
        return std::make_unique<game::BattleScene>(tree, *data, lookup, options);
    }
};

void BM_BattleSceneFrame(benchmark::State& state) {
    Setup setup;
    if (!setup.open()) {
        state.SkipWithError("cannot open the offscreen renderer, the fonts or the content");
        return;
    }
    std::optional<engine::SceneTree> tree;
    game::BattleScene* scene = nullptr;
    engine::Canvas canvas;
    auto restart = [&] {
        tree.reset();
        tree.emplace();
        scene = tree->root().add_child(setup.scene(*tree));
    };
    restart();
    int64_t frames = 0;
    for (auto _ : state) {
        tree->step(FRAME);
        setup.renderer->clear({0, 0, 0, 255});
        canvas.draw(tree->root(), *setup.renderer);
        ++frames;
        if (scene->is_finished()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BattleSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
