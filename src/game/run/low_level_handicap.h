#pragma once
// Weak players meet weakened opponents in their first casual rounds: every
// enemy hero's values are scaled by a factor that grows with the round.

#include "game/data/squad.h"

namespace game {

class LowLevelHandicap {
public:
    // Players of this level and above fight opponents unchanged.
    static constexpr int LEVEL_LIMIT = 10;

    // Casual runs of players below the level limit only.
    static bool applies(int player_level, bool ranked) { return !ranked && player_level < LEVEL_LIMIT; }
    // The factor in hundredths: 0.5 plus 0.1 a round (0.15 in the trade-fair edition), at most 1.
    // Kept in whole hundredths so that 0.7 times 90 is 63, as meant, not the 62.99... of a double.
    static int percent(int round, bool trade_fair);
    // Lasting and battle health and attack of every hero become max(1, value times the factor, cut).
    static void apply(Squad& squad, int round, bool trade_fair);
};

}  // namespace game
