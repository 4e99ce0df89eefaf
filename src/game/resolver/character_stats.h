#pragma once
// Damage one hero dealt during a resolution, before armour, by kind of hit.

namespace game {

struct CharacterStats {
    int damage_dealt_attack = 0;
    int damage_dealt_ranged = 0;
    int damage_dealt_thorns = 0;

    int total_damage_dealt() const { return damage_dealt_attack + damage_dealt_ranged + damage_dealt_thorns; }

    friend bool operator==(const CharacterStats&, const CharacterStats&) = default;
};

}  // namespace game
