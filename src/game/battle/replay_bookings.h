#pragma once
// What a replay changes outside itself. The action player asks for each the
// first time its record plays, never when a record is played again after a
// rewind; the run implements it.

#include <string_view>

namespace game {

class ReplayBookings {
public:
    virtual ~ReplayBookings() = default;

    // Coins from an effect of one of the player's heroes.
    virtual void gain_coins(int coins) = 0;
    virtual void gain_slots(int slots) = 0;
    virtual void gain_free_rerolls(int rerolls) = 0;
    // An enemy hero froze.
    virtual void count_enemy_frozen() = 0;
    // One of the player's heroes dealt a thorns hit big enough for the achievement.
    virtual void thorns_damage_dealt() = 0;
    // A poison stack big enough for the achievement was shown on an enemy hero.
    virtual void poison_overload_shown() = 0;
};

}  // namespace game
