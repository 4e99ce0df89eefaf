#pragma once
// A change of health and attack: data of CHANGE_STATS events and replay actions.
//   bits 0..15 health (signed), 16..31 attack (signed), 32..35 stats_mode.

#include <cstdint>

namespace game {

class ChangeStatsInfo {
public:
    // Never negative in a request: damage goes through DEAL_DAMAGE.
    int health = 0;
    int attack = 0;
    // A Character::StatsMode number (0 AUTO, 1 FORCE_PERMA, 2 FORCE_BATTLE).
    int stats_mode = 0;

    ChangeStatsInfo() = default;
    ChangeStatsInfo(int health, int attack, int stats_mode = 0)
        : health(health), attack(attack), stats_mode(stats_mode) {}

    static int64_t serialize(const ChangeStatsInfo& info);
    static ChangeStatsInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const ChangeStatsInfo&, const ChangeStatsInfo&) = default;
};

}  // namespace game
