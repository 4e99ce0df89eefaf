#pragma once
// One relic owned in a run: its record and how many times it was gained.

#include <memory>

#include "engine/core/random.h"
#include "game/data/relics/relic_data.h"

namespace game {

class Relic {
public:
    std::shared_ptr<const RelicData> data;
    int amount = 1;           // the count
    int gained_in_round = 1;  // round of the last gain; a restored relic says 1

    // One draw: true with a chance of amount times DISCOUNT_CHANCE percent.
    bool discount_by_chance(engine::Random& random) const {
        return random.randi_range(1, 100) <= static_cast<int64_t>(amount) * Relics::DISCOUNT_CHANCE;
    }
};

}  // namespace game
