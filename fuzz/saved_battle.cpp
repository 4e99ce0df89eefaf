// The saved battle ("last_battle.save") as the shop reads it back to replay:
// a battle that is accepted is written again and must read back the same.

#include <cstddef>
#include <cstdint>

#include "game/battle/battle.h"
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
    auto battle = game::Battle::dict_to_data(*json, lookup);
    if (!battle) return 0;
    auto again = game::Battle::dict_to_data(nlohmann::json::parse(game::Battle::data_to_dict(*battle).dump()), lookup);
    if (!again || again->actions != battle->actions || again->all_chars.size() != battle->all_chars.size()) {
        __builtin_trap();
    }
    return 0;
}
