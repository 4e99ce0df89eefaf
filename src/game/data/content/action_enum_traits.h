/*
 * Gives the content loader the names and values of four enumerations, one EnumTraits
 * specialization each. Each members() returns a view of a table that is built once and lives until
 * the program ends. Three of the tables come from a count and a name function of the class that
 * owns the enumeration, while the one for the stats mode is written out by hand.
 */
#pragma once
// Member names, for the content loader, of the enumerations of effect actions.

#include <span>

#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/character.h"
#include "game/data/character_effect_action.h"
#include "game/data/content/model_enum_traits.h"

namespace game {

template <>
struct EnumTraits<CharacterEffectAction::AmountType> {
    static std::span<const EnumMember<CharacterEffectAction::AmountType>> members() {
        // The table has to be static: the returned span holds no entries of its own and would
        // dangle over a local one.
        static const auto table = detail::numbered_members<CharacterEffectAction::AmountType>(
            CharacterEffectAction::AMOUNT_TYPE_COUNT, CharacterEffectAction::amount_type_name);
        return table;
    }
};

template <>
struct EnumTraits<CharacterEffectActionSummon::SpawnPositionType> {
    static std::span<const EnumMember<CharacterEffectActionSummon::SpawnPositionType>> members() {
        static const auto table = detail::numbered_members<CharacterEffectActionSummon::SpawnPositionType>(
            CharacterEffectActionSummon::SPAWN_POSITION_TYPE_COUNT,
            CharacterEffectActionSummon::spawn_position_type_name);
        return table;
    }
};

template <>
struct EnumTraits<CharacterEffectActionSummon::CharacterSelector> {
    static std::span<const EnumMember<CharacterEffectActionSummon::CharacterSelector>> members() {
        static const auto table = detail::numbered_members<CharacterEffectActionSummon::CharacterSelector>(
            CharacterEffectActionSummon::CHARACTER_SELECTOR_COUNT,
            CharacterEffectActionSummon::character_selector_name);
        return table;
    }
};

template <>
struct EnumTraits<Character::StatsMode> {
    static std::span<const EnumMember<Character::StatsMode>> members() {
        // No count drives this table, so a mode added to Character::StatsMode needs its own row
        // here before content can name it.
        static constexpr EnumMember<Character::StatsMode> table[] = {
            {"AUTO", Character::AUTO},
            {"FORCE_PERMA", Character::FORCE_PERMA},
            {"FORCE_BATTLE", Character::FORCE_BATTLE},
        };
        return table;
    }
};

}  // namespace game
