// A shop script as the shop simulator reads it: any document is refused with
// a reason or read into steps whose cells, offers, places and cards are in range.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/shop/shop_script.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    if (!json) return 0;
    std::string error;
    const auto script = game::ShopScript::read(*json, error);
    if (!script) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (script->round < 1 || script->round > game::ShopScript::MAX_ROUND) __builtin_trap();
    for (const auto& step : script->steps) {
        if (step.offer < -1 || step.offer > 4) __builtin_trap();
        if (step.place < -1 || step.place > 1 || step.card < -1 || step.card > 3) __builtin_trap();
        for (const auto cell : {step.from, step.to}) {
            const bool unset = cell.x == -1 && cell.y == -1;
            if (!unset && (cell.x < 0 || cell.x > 2 || cell.y < 0 || cell.y > 2)) __builtin_trap();
        }
    }
    return 0;
}
