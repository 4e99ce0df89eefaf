// Start-up cost of loading a content folder (both phases, every group).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/data/content/content_loader.h"
#include "support/build_paths.h"

namespace {

// Times loading a content folder under the source tree, for the game's own content and for the
// test fixtures.
void load(benchmark::State& state, const char* folder) {
    const auto root = std::filesystem::path(test_support::SOURCE_DIR) / folder;
    const game::ContentClasses classes = game::ContentClasses::standard();
    const game::ContentLoader loader(classes);
    for (auto _ : state) {
        // New for each load, so the check below sees the issues of this load alone.
        game::ContentIssues issues;
        // The set is destroyed at the end of the iteration, so the time includes freeing it.
        auto set = loader.load(root, issues);
        benchmark::DoNotOptimize(set);
        if (!issues.empty()) state.SkipWithError(issues.all().front().text().c_str());
    }
}

void BM_LoadGameContent(benchmark::State& state) {
    load(state, "content");
}
void BM_LoadFixtureContent(benchmark::State& state) {
    load(state, "tests/fixtures/content");
}

BENCHMARK(BM_LoadGameContent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFixtureContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
