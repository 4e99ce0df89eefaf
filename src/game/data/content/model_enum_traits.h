/*
 * Supplies the name and value tables by which members of the game's enumerations are looked up
 * from text and written back as text. Enumerations whose class can name a number are walked from 0
 * up to their count, and the resulting vector is kept in a function-local static; the others are
 * spelled out as constexpr arrays. Either way members() returns a span over static storage, so the
 * span stays valid after the call. C++ wants a specialisation declared before the first use that
 * would instantiate the general template, so code that declares keys of these enumerations has to
 * include this header first.
 */
#pragma once
// Member names, for the content loader, of the enumerations whose classes
// keep their names in their own tables.

#include <span>
#include <string_view>
#include <vector>

#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/character_effect_action.h"
#include "game/data/character_filter.h"
#include "game/data/content/enum_traits.h"
#include "game/data/effect_trigger.h"
#include "game/data/rarity.h"

namespace game {

namespace detail {
// The table of numbers 0 to count - 1 that have a name.
template <typename E>
std::vector<EnumMember<E>> numbered_members(int count, std::string_view (*name)(int)) {
    // The entries keep the string_view that name() returns, not a copy of the characters, so
    // name() must return views of text that lives as long as the table.
    std::vector<EnumMember<E>> out;
    for (int i = 0; i < count; ++i) {
        // A number with an empty name is left out without shifting the ones after it: names "A",
        // "" and "C" for 0, 1 and 2 give A = 0 and C = 2.
        if (auto n = name(i); !n.empty()) out.push_back({n, static_cast<E>(i)});
    }
    return out;
}
}  // namespace detail

// The names come from an array here, so a lambda without captures, which converts to the plain
// function pointer wanted, does the indexing. The index is not checked: MEMBER_NAMES needs at
// least Rarity::COUNT entries.
template <>
struct EnumTraits<Rarity::Value> {
    static std::span<const EnumMember<Rarity::Value>> members() {
        // Built on the first call and then reused. Were it not static, the returned span would
        // point into a vector destroyed on return.
        static const auto table = detail::numbered_members<Rarity::Value>(
            Rarity::COUNT, [](int i) { return Rarity::MEMBER_NAMES[static_cast<size_t>(i)]; });
        return table;
    }
};

template <>
struct EnumTraits<CharacterData::Type> {
    static std::span<const EnumMember<CharacterData::Type>> members() {
        static const auto table =
            detail::numbered_members<CharacterData::Type>(CharacterData::TYPE_COUNT, CharacterData::type_name);
        return table;
    }
};

template <>
struct EnumTraits<CharacterData::Tag> {
    static std::span<const EnumMember<CharacterData::Tag>> members() {
        static const auto table =
            detail::numbered_members<CharacterData::Tag>(CharacterData::TAG_COUNT, CharacterData::tag_member_name);
        return table;
    }
};

// What get_title() returns is the name a content file has to write, so a changed title changes
// which files load.
template <>
struct EnumTraits<BuffStack::Type> {
    static std::span<const EnumMember<BuffStack::Type>> members() {
        static const auto table =
            detail::numbered_members<BuffStack::Type>(BuffStack::TYPE_COUNT, BuffStack::get_title);
        return table;
    }
};

template <>
struct EnumTraits<EffectTrigger::Trigger> {
    static std::span<const EnumMember<EffectTrigger::Trigger>> members() {
        static const auto table = detail::numbered_members<EffectTrigger::Trigger>(EffectTrigger::TRIGGER_COUNT,
                                                                                   EffectTrigger::get_trigger_name);
        return table;
    }
};

// Spelled out by hand: a member added to the enumeration is refused as unknown in content files
// until it gets a line here.
template <>
struct EnumTraits<CharacterEffect::CurrentValueStyle> {
    static std::span<const EnumMember<CharacterEffect::CurrentValueStyle>> members() {
        static constexpr EnumMember<CharacterEffect::CurrentValueStyle> table[] = {
            {"NONE", CharacterEffect::NONE},
            {"BASIC", CharacterEffect::BASIC},
            {"ALLIES_KILLED", CharacterEffect::ALLIES_KILLED}};
        return table;
    }
};

// Six names are within the limit of describe_members(), so listings spell them out, in the order
// of this table.
template <>
struct EnumTraits<CharacterEffectAction::FilterSelector> {
    static std::span<const EnumMember<CharacterEffectAction::FilterSelector>> members() {
        using A = CharacterEffectAction;
        static constexpr EnumMember<A::FilterSelector> table[] = {
            {"ALL", A::ALL},
            {"SELECT_RANDOM", A::SELECT_RANDOM},
            {"HIGHEST_HEALTH", A::HIGHEST_HEALTH},
            {"HIGHEST_ATTACK", A::HIGHEST_ATTACK},
            {"LOWEST_HEALTH", A::LOWEST_HEALTH},
            {"LOWEST_ATTACK", A::LOWEST_ATTACK},
        };
        return table;
    }
};

template <>
struct EnumTraits<CharacterFilter::Team> {
    static std::span<const EnumMember<CharacterFilter::Team>> members() {
        static constexpr EnumMember<CharacterFilter::Team> table[] = {{"ALLIES", CharacterFilter::ALLIES},
                                                                      {"ENEMIES", CharacterFilter::ENEMIES}};
        return table;
    }
};

// The bits, then the named combinations "ALL", "ADJACENT" and "ADJACENT_X2".
template <>
struct EnumTraits<CharacterFilter::Position> {
    static std::span<const EnumMember<CharacterFilter::Position>> members() {
        using F = CharacterFilter;
        // With 22 entries this table is over the limit of 12 in describe_members(), so listings
        // say "one of 22 member names". The last three stand for several bits at once: flags() ORs
        // them in when reading, but leaves them out when it writes a default. They are cast
        // because an array entry takes a Position.
        static constexpr EnumMember<F::Position> table[] = {
            {"ALL_BUT_SELF", F::ALL_BUT_SELF},
            {"SELF", F::SELF},
            {"SAME_ROW", F::SAME_ROW},
            {"SAME_COLUMN", F::SAME_COLUMN},
            {"ABOVE", F::ABOVE},
            {"ABOVE_X2", F::ABOVE_X2},
            {"BELOW", F::BELOW},
            {"BELOW_X2", F::BELOW_X2},
            {"BEHIND", F::BEHIND},
            {"BEHIND_X2", F::BEHIND_X2},
            {"FRONT", F::FRONT},
            {"FRONT_X2", F::FRONT_X2},
            {"FIRST_IN_ANY_ROW", F::FIRST_IN_ANY_ROW},
            {"LAST_IN_ANY_ROW", F::LAST_IN_ANY_ROW},
            {"FIRST_IN_SAME_ROW", F::FIRST_IN_SAME_ROW},
            {"LAST_IN_SAME_ROW", F::LAST_IN_SAME_ROW},
            {"FRONT_COLUMN_ANY_ROW", F::FRONT_COLUMN_ANY_ROW},
            {"LAST_COLUMN_ANY_ROW", F::LAST_COLUMN_ANY_ROW},
            {"SHOP", F::SHOP},
            {"ALL", static_cast<F::Position>(F::POSITIONS_ALL)},
            {"ADJACENT", static_cast<F::Position>(F::POSITIONS_ADJACENT)},
            {"ADJACENT_X2", static_cast<F::Position>(F::POSITIONS_ADJACENT_X2)},
        };
        return table;
    }
};

template <>
struct EnumTraits<CharacterFilter::Level> {
    static std::span<const EnumMember<CharacterFilter::Level>> members() {
        static constexpr EnumMember<CharacterFilter::Level> table[] = {{"LEVEL_1", CharacterFilter::LEVEL_1},
                                                                       {"LEVEL_2", CharacterFilter::LEVEL_2},
                                                                       {"LEVEL_3", CharacterFilter::LEVEL_3}};
        return table;
    }
};

template <>
struct EnumTraits<CharacterFilter::CharRarity> {
    static std::span<const EnumMember<CharacterFilter::CharRarity>> members() {
        using F = CharacterFilter;
        static constexpr EnumMember<F::CharRarity> table[] = {{"COMMON", F::COMMON},
                                                              {"UNCOMMON", F::UNCOMMON},
                                                              {"RARE", F::RARE},
                                                              {"EPIC", F::EPIC},
                                                              {"LEGENDARY", F::LEGENDARY}};
        return table;
    }
};

template <>
struct EnumTraits<CharacterFilter::FilterBase> {
    static std::span<const EnumMember<CharacterFilter::FilterBase>> members() {
        using B = CharacterFilter::FilterBase;
        // CharacterFilter::SELF is the Position member used in the table above, so these members
        // are reached through their own enumeration.
        static constexpr EnumMember<B> table[] = {{"SELF", B::SELF}, {"SUBJECT", B::SUBJECT}, {"TARGET", B::TARGET}};
        return table;
    }
};

}  // namespace game
