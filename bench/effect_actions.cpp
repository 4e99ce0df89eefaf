// How long one run of an effect action takes on a full board: finding the
// candidates, ordering them and selecting, then building the events.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"

namespace {

using game::Character;
using game::CharacterData;
using game::CharacterFilter;

// Two full grids of nine heroes each.
CharacterFilter::CharacterList full_board() {
    CharacterFilter::CharacterList chars;
    // All 18 heroes share this one definition; they differ only in side, cell and health.
    auto data = std::make_shared<CharacterData>();
    data->type = CharacterData::KNIGHT;
    // The list holds the left side first, then the right, each row by row: a hero's index is side
    // * 9 + y * 3 + x, so the centre of the right grid is 9 + 3 + 1 = 13.
    for (int side = 0; side < 2; ++side) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                auto hero = Character::create(data);
                hero->is_left_side = side == 0;
                hero->set_grid_pos({x, y});
                hero->prepare_for_battle();
                hero->is_in_battle = true;
                // Set after the preparation, so this spread is what the filters see. Health runs
                // from 3 to 7: cell (2, 0) gives 3 + 14 % 5 = 7, and cells (0, 0), (1, 1) and (2,
                // 2) all give 3.
                hero->set_health(3 + (x * 7 + y * 3) % 5);
                chars.push_back(hero);
            }
        }
    }
    return chars;
}

void BM_ChangeStatsOfAllAllies(benchmark::State& state) {
    auto chars = full_board();
    auto allies = std::make_shared<CharacterFilter>();
    allies->teams = CharacterFilter::ALLIES;
    allies->positions = CharacterFilter::POSITIONS_ALL;
    game::CharacterEffectActionChangeStats action;
    action.filter = allies;
    // Made once outside the loop, so its state carries on from one run to the next.
    engine::Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(action.execute(nullptr, chars, 4, -1, -1, 0, random));
    }
}
BENCHMARK(BM_ChangeStatsOfAllAllies);

void BM_DamageToTheWeakestEnemy(benchmark::State& state) {
    auto chars = full_board();
    auto enemies = std::make_shared<CharacterFilter>();
    enemies->teams = CharacterFilter::ENEMIES;
    enemies->positions = CharacterFilter::POSITIONS_ALL;
    game::CharacterEffectActionDealDamage action;
    action.filter = enemies;
    // Three enemies tie for the lowest health, 3, so the selection meets a tie on this board.
    action.filter_selector = game::CharacterEffectAction::LOWEST_HEALTH;
    action.damage_modifier = 3;
    engine::Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(action.execute(nullptr, chars, 4, -1, -1, 0, random));
    }
}
BENCHMARK(BM_DamageToTheWeakestEnemy);

}  // namespace

BENCHMARK_MAIN();
