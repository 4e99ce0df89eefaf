// A squad as a server answer or a lobby packet gives it: read for either side
// with the game's hero definitions. A squad that is accepted must be able to
// fight, so it is written back, read again and fought against itself.

#include <cstddef>
#include <cstdint>

#include "engine/core/random.h"
#include "game/battle/battle.h"
#include "game/data/squad.h"
#include "game/run/game_manager.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    if (!json) return 0;
    const game::Squad::DefinitionLookup lookup = fuzz::hero_lookup();
    auto left = game::Squad::from_dict(*json, true, lookup);
    if (!left) return 0;
    // What was accepted reads back the same way.
    auto right = game::Squad::from_dict(left->to_dict(), false, lookup);
    if (!right || right->chars.size() != left->chars.size()) __builtin_trap();
    engine::Random random(size);
    game::Battle::resolve_battle(*left, *right, random, left->game_round);
    return 0;
}
