// The leaderboard at 100,000 players: the local server's query for its best
// rated (the index on the rating makes it independent of the table's size;
// goal: under 1 ms) and the game reading the capped answer (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "game/menu_logic/leaderboards.h"
#include "storage.h"

namespace {

constexpr int PLAYERS = 100000;
constexpr int LISTED = 100;

// One database for every run of the program, filled once.
server::Storage& storage() {
    static std::unique_ptr<server::Storage> db = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_leaderboard.db";
        std::filesystem::remove(path);
        std::string error;
        auto s = server::Storage::open(path.string(), error);
        if (!s) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        s->in_transaction([&] {
            for (int i = 0; i < PLAYERS; ++i) {
                server::Storage::Player p;
                p.external_provider = "steam";
                p.external_id = std::to_string(76561190000000000ull + static_cast<uint64_t>(i));
                p.player_name = "Player " + std::to_string(i);
                p.elo = (static_cast<int64_t>(i) * 7919) % 5000;
                if (s->create_player(p) < 0) return false;
            }
            return true;
        });
        return s;
    }();
    return *db;
}

void BM_BestRatedOfAllPlayers(benchmark::State& state) {
    server::Storage& db = storage();
    for (auto _ : state) benchmark::DoNotOptimize(db.players_by_elo(LISTED));
}
BENCHMARK(BM_BestRatedOfAllPlayers)->Unit(benchmark::kMicrosecond);

void BM_ReadTheAnswer(benchmark::State& state) {
    nlohmann::json answer = nlohmann::json::array();
    for (const auto& p : storage().players_by_elo(static_cast<int>(state.range(0)))) {
        answer.push_back({{"id", p.id},
                          {"player_name", p.player_name},
                          {"elo", p.elo},
                          {"external_provider", p.external_provider},
                          {"external_id", p.external_id}});
    }
    game::Leaderboards::Identity me;
    me.steam_id = 76561190000000042ull;
    me.steam_friends = {76561190000000043ull, 76561190000000044ull};
    for (auto _ : state) benchmark::DoNotOptimize(game::Leaderboards::read_players(answer, me));
}
// The capped answer, and every player should the cap ever go.
BENCHMARK(BM_ReadTheAnswer)->Arg(LISTED)->Arg(PLAYERS)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
