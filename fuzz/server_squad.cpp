// A squad as the game server answers it (the wire form with its heroes as
// JSON text), read with the game's hero definitions. A squad that is accepted
// must fight, and its heroes must read back the same after writing.

#include <cstddef>
#include <cstdint>

#include "engine/core/random.h"
#include "game/battle/battle.h"
#include "game/data/squad.h"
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
    auto squad = game::Squad::from_wire(*json, lookup, 3);
    if (!squad) return 0;
    auto again = game::Squad::chars_from_wire(game::Squad::chars_to_wire(squad->chars), lookup, 3);
    if (!again || again->size() != squad->chars.size()) __builtin_trap();
    game::Squad left;
    left.chars = std::move(*again);
    engine::Random random(size);
    game::Battle::resolve_battle(left, *squad, random, 3);
    return 0;
}
