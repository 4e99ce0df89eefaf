// The local opponent build over the game's own content, at an early, a middle
// and a late round (goal: under 1 ms at round 15 on one core).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/data/content/content_loader.h"
#include "game/run/enemy_squad_builder.h"
#include "game/run/game_manager.h"
#include "support/build_paths.h"

namespace {

// Times building an opponent squad for the round in range(0), with the game's content and the
// first group deck. Loading and gathering the inputs happen once, before the timed loop. The loop
// also counts the heroes built, to report the average squad size.
void BM_CreateSquadForRound(benchmark::State& state) {
    const int round = static_cast<int>(state.range(0));
    game::GameManager game({}, "");
    game::ContentIssues issues;
    game.load_data(game::ContentLoader(game::ContentClasses::standard())
                       .load(std::filesystem::path(test_support::SOURCE_DIR) / "content", issues));
    // The deck check must come before front() is dereferenced below.
    if (!issues.empty() || game.content().group_decks().empty()) {
        state.SkipWithError("the game's content did not load");
        return;
    }
    game::EnemySquadBuilder::Inputs inputs = game.enemy_squad_inputs(round, *game.content().group_decks().front());
    inputs.rounds = round;
    // A fixed seed makes runs repeatable, while the state moves on between iterations, so
    // successive squads may differ.
    engine::Random random(7);
    size_t heroes = 0;
    for (auto _ : state) {
        game::Squad squad = game::EnemySquadBuilder::create_squad_for_round(inputs, random);
        heroes += squad.chars.size();
        benchmark::DoNotOptimize(squad);
    }
    // An average: 300 heroes over 100 iterations report 3.
    state.counters["heroes per squad"] =
        benchmark::Counter(static_cast<double>(heroes) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_CreateSquadForRound)->Arg(1)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
