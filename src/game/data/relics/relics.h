/*
 * Numbers the relic kinds and keeps the amounts of their rules in one place. RelicData holds a
 * Type that starts as INVALID, and Relic::discount_by_chance multiplies DISCOUNT_CHANCE by the
 * relic's count. The replacement table refers to the constants instead of repeating their numbers,
 * so a changed amount reaches its placeholder without a second edit.
 */
#pragma once
// The kinds of relic and the fixed amounts their rules use.

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "game/data/enum_member.h"

namespace game {

class Relics {
public:
    enum Type : int {
        INVALID = 0,
        BUFFKEEPER = 1,
        BUFF_INCREASE = 2,
        BULK_UP = 3,
        COIN_BAG = 4,
        COINS = 5,
        DISCOUNT = 6,
        END_TURN = 7,
        FREE_PURCHASE = 8,
        FUNDING = 9,
        SHOP_HEALTH = 10,
        HELP_FROM_ABOVE = 11,
        LEVEL_BOOST = 12,
        PROTECTION = 13,
        HIGHER_RARITY = 14,
        SHOP_STACKS = 15,
        FREE_REROLL = 16,
        START_TURN = 17,
        LOW_RARITY = 18,
        DICE_CUP = 19,
    };
    // Counts INVALID as well, so it is one more than the highest number. It sizes the table below,
    // where a row beyond this count does not compile.
    static constexpr int TYPE_COUNT = 20;
    static constexpr std::array<EnumMember<Type>, TYPE_COUNT> TYPE_MEMBERS{{
        {"INVALID", INVALID},         {"BUFFKEEPER", BUFFKEEPER},   {"BUFF_INCREASE", BUFF_INCREASE},
        {"BULK_UP", BULK_UP},         {"COIN_BAG", COIN_BAG},       {"COINS", COINS},
        {"DISCOUNT", DISCOUNT},       {"END_TURN", END_TURN},       {"FREE_PURCHASE", FREE_PURCHASE},
        {"FUNDING", FUNDING},         {"SHOP_HEALTH", SHOP_HEALTH}, {"HELP_FROM_ABOVE", HELP_FROM_ABOVE},
        {"LEVEL_BOOST", LEVEL_BOOST}, {"PROTECTION", PROTECTION},   {"HIGHER_RARITY", HIGHER_RARITY},
        {"SHOP_STACKS", SHOP_STACKS}, {"FREE_REROLL", FREE_REROLL}, {"START_TURN", START_TURN},
        {"LOW_RARITY", LOW_RARITY},   {"DICE_CUP", DICE_CUP},
    }};
    // Found through argument-dependent lookup: the type of the argument picks this overload, and
    // its value is ignored.
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    static constexpr int HEALTH_BOOST_AMOUNT = 2;
    static constexpr int LUCKY_CHARM_CHANCE = 10;  // percent per count
    // Relic::discount_by_chance draws from 1 to 100 against count times this: a count of 3
    // succeeds on 1 to 15, and from a count of 20 on each draw succeeds.
    static constexpr int DISCOUNT_CHANCE = 5;      // percent per count
    static constexpr int DISCOUNT_AMOUNT = 1;
    static constexpr int LEVEL_BOOST_AMOUNT = 5;
    static constexpr int BULK_UP_AMOUNT = 1;
    static constexpr int FREE_ROLL_AMOUNT = 1;
    static constexpr int COINS_AMOUNT = 1;
    static constexpr int STACK_AMOUNT = 1;
    static constexpr int BUFF_INC_AMOUNT = 1;
    static constexpr int BUFFKEEP_AMOUNT = 1;

    // The placeholders relic descriptions may use, with their values.
    static constexpr std::array<std::pair<std::string_view, int>, 11> STRING_FORMAT_REPLACEMENTS{{
        {"health_boost_amount", HEALTH_BOOST_AMOUNT},
        {"lucky_charm_chance", LUCKY_CHARM_CHANCE},
        {"discount_chance", DISCOUNT_CHANCE},
        {"discount_amount", DISCOUNT_AMOUNT},
        {"level_boost_amount", LEVEL_BOOST_AMOUNT},
        {"bulk_up_amount", BULK_UP_AMOUNT},
        {"free_roll_amount", FREE_ROLL_AMOUNT},
        {"coins_amount", COINS_AMOUNT},
        {"stack_amount", STACK_AMOUNT},
        {"buff_inc_amount", BUFF_INC_AMOUNT},
        {"buffkeep_amount", BUFFKEEP_AMOUNT},
    }};

    static std::string_view get_type_name(Type type) { return enum_name<Type>(TYPE_MEMBERS, type); }
};

}  // namespace game
