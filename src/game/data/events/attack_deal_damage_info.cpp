/*
 * Packs a hit into one int64_t and unpacks it again; both methods must keep the same offset and
 * width for each field.
 */
#include "game/data/events/attack_deal_damage_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t AttackDealDamageInfo::serialize(const AttackDealDamageInfo& info) {
    int64_t data = 0;
    // Amount 5 on a last hit of type POISON packs to 5 + 262144 (bit 18) + 1048576 (1 at bit 20) =
    // 1310725.
    data = BitTools::merge_bits_saturating(data, info.amount, 0, 16, "AttackDealDamageInfo.amount");
    data = BitTools::merge_bits(data, info.is_ranged ? 1 : 0, 16, 1);
    data = BitTools::merge_bits(data, info.is_perma ? 1 : 0, 17, 1);
    data = BitTools::merge_bits(data, info.is_last_hit ? 1 : 0, 18, 1);
    // Bit 19 is padding and stays 0.
    data = BitTools::merge_bits_saturating(data, info.damage_type, 20, 8, "AttackDealDamageInfo.damage_type");
    // This field ends at bit 37, so the packed value must stay 64 bits wide on its whole way to
    // deserialize.
    data = BitTools::merge_bits_saturating(data, info.reduction_from_armor, 28, 10,
                                           "AttackDealDamageInfo.reduction_from_armor");
    return data;
}

AttackDealDamageInfo AttackDealDamageInfo::deserialize(int64_t data) {
    AttackDealDamageInfo info(static_cast<int>(BitTools::get_bits_as_int(data, 0, 16)));
    info.is_ranged = BitTools::get_bits_as_int(data, 16, 1) != 0;
    info.is_perma = BitTools::get_bits_as_int(data, 17, 1) != 0;
    info.is_last_hit = BitTools::get_bits_as_int(data, 18, 1) != 0;
    info.damage_type = static_cast<DamageType>(BitTools::get_bits_as_int(data, 20, 8));
    info.reduction_from_armor = static_cast<int>(BitTools::get_bits_as_int(data, 28, 10));
    return info;
}

}  // namespace game
