#pragma once
// One hit. As a DEAL_DAMAGE event's data it is the request (raw amount and
// damage type); in the ATTACK_DEAL_DAMAGE and DEAL_DAMAGE replay actions it is
// the hit as applied (amount after armour, flags and reduction filled in).
//   bits 0..15 amount, 16 is_ranged, 17 is_perma, 18 is_last_hit,
//   19 reserved (0), 20..27 damage_type, 28..37 reduction_from_armor.

#include <cstdint>

namespace game {

class AttackDealDamageInfo {
public:
    enum DamageType : int { STANDARD = 0, POISON = 1, THORNS = 2, TRUE_DAMAGE = 3, BURN = 4 };

    int amount = 0;
    // Shown as a ranged hit.
    bool is_ranged = false;
    // Reserved: the resolver never sets it, so it is stored as 0.
    bool is_perma = false;
    // The hit kills.
    bool is_last_hit = false;
    DamageType damage_type = STANDARD;
    // How much armour absorbed.
    int reduction_from_armor = 0;

    AttackDealDamageInfo() = default;
    explicit AttackDealDamageInfo(int amount) : amount(amount) {}

    static int64_t serialize(const AttackDealDamageInfo& info);
    static AttackDealDamageInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const AttackDealDamageInfo&, const AttackDealDamageInfo&) = default;
};

}  // namespace game
