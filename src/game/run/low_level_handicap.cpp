#include "game/run/low_level_handicap.h"

#include <algorithm>
#include <cstdint>

namespace game {

int LowLevelHandicap::percent(int round, bool trade_fair) {
    const int step = trade_fair ? 15 : 10;
    return std::clamp(50 + (round - 1) * step, 0, 100);
}

void LowLevelHandicap::apply(Squad& squad, int round, bool trade_fair) {
    const int factor = percent(round, trade_fair);
    if (factor >= 100) return;
    // In 64 bits: a server squad's values may be large enough to overflow the product.
    const auto scale = [factor](int value) {
        return static_cast<int>(std::max<int64_t>(1, static_cast<int64_t>(value) * factor / 100));
    };
    for (const auto& hero : squad.chars) {
        if (!hero) continue;
        const int battle_health = hero->get_health(Character::FORCE_BATTLE);
        const int battle_attack = hero->get_attack(Character::FORCE_BATTLE);
        // The lasting write moves the battle value along; the battle write then sets its own.
        hero->set_health(scale(hero->get_health(Character::FORCE_PERMA)), Character::FORCE_PERMA);
        hero->set_attack(scale(hero->get_attack(Character::FORCE_PERMA)), Character::FORCE_PERMA);
        hero->set_health(scale(battle_health), Character::FORCE_BATTLE);
        hero->set_attack(scale(battle_attack), Character::FORCE_BATTLE);
    }
}

}  // namespace game
