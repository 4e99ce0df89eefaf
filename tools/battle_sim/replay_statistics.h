#pragma once
// The battle statistics of a fight as the battle screen's side panel counts
// them: the battle's replay, played over displays that draw nothing, feeding
// the same statistics as the screen does.

#include <vector>

#include "game/battle/battle.h"
#include "game/data/squad.h"

namespace battle_sim {

class ReplayStatistics {
public:
    // A hero's totals in the panel's four lists.
    struct Totals {
        int damage = 0;
        int hurt = 0;
        int heal = 0;
        int attack_buff = 0;
        friend bool operator==(const Totals&, const Totals&) = default;
    };

    // One entry per hero of all_chars, once the whole battle has been replayed.
    static std::vector<Totals> of(const game::Battle::Data& data, const game::Squad::DefinitionLookup& lookup);
};

}  // namespace battle_sim
