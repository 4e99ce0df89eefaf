#pragma once
// One exchange of blows between the two front heroes of a row; the subject is
// the left fighter, the target the right one. Data of FIGHT and
// DEAL_DAMAGE_FROM_FIGHT events and of the FIGHT_PREPARE (row only) and
// FIGHT_DEAL_DAMAGE replay actions.
//   bits 0..15 subject_deals_amount, 16..31 target_deals_amount,
//   32 subject_does_last_hit, 33 target_does_last_hit, 34..35 row,
//   36..45 subject_reduction_from_armor, 46..55 target_reduction_from_armor.

#include <cstdint>

namespace game {

class FightInfo {
public:
    // Damage each fighter deals, after the other's armour.
    int subject_deals_amount = 0;
    int target_deals_amount = 0;
    bool subject_does_last_hit = false;
    bool target_does_last_hit = false;
    // 0..2; set before packing.
    int row = -1;
    // How much of each fighter's blow the other's armour absorbed.
    int subject_reduction_from_armor = 0;
    int target_reduction_from_armor = 0;

    FightInfo() = default;
    FightInfo(int subject_deals_amount, int target_deals_amount)
        : subject_deals_amount(subject_deals_amount), target_deals_amount(target_deals_amount) {}

    static int64_t serialize(const FightInfo& info);
    static FightInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const FightInfo&, const FightInfo&) = default;
};

}  // namespace game
