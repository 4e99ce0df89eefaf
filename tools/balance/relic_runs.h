#pragma once
// Simulated runs through the real shop, to measure what a relic is worth: a
// plain shopping policy plays rounds 1 to 12 against opponents built as the
// game builds them when the server has none. One arm takes the relic at the
// first relic choice (round 2) where the others skip it for a coin; every
// arm plays the same seeds, so the difference is the relic's.

#include <cstdint>
#include <memory>

#include "game/data/deck.h"
#include "game/data/relics/relic_data.h"
#include "game/run/game_manager.h"

namespace balance {

struct RelicRuns {
    int runs = 0;
    int battles = 0;
    double wins = 0;  // a draw is half a win
    double win_rate() const { return battles > 0 ? wins / battles : 0.0; }
    // A relic that keeps lives plays more (and later) battles: wins per run counts that in.
    double wins_per_run() const { return runs > 0 ? wins / runs : 0.0; }
};

// `runs` runs from seed `seed` on; null relic: the baseline, which skips every choice.
RelicRuns play_relic_runs(game::GameManager& game, const game::Deck& deck,
                          const std::shared_ptr<const game::RelicData>& relic, int runs, uint64_t seed);

}  // namespace balance
