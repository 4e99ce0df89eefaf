// The saved run ("last_run.save") as Continue reads it: a run that is
// accepted is written again and must read back, and its squad can fight the
// saved enemy squad.

#include <cstddef>
#include <cstdint>

#include "engine/core/random.h"
#include "game/battle/battle.h"
#include "game/run/game_manager.h"
#include "game/run/game_state.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const game::GameManager& game = fuzz::game_with_content();
    game::GameState state;
    if (state.from_json_string(fuzz::as_text(data, size), game) != game::GameState::ParseResult::SUCCESS) return 0;
    game::GameState again;
    if (again.from_json_string(state.to_json_string(), game) != game::GameState::ParseResult::SUCCESS) __builtin_trap();
    game::Squad squad;
    squad.chars = state.chars;
    game::Squad enemy;
    enemy.chars = state.quorvel_squad;
    engine::Random random(size);
    game::Battle::resolve_battle(squad, enemy, random, state.game_round);
    return 0;
}
