/*
 * Builds one key table for each effect action class and registers it under the class's own name.
 * Registration stores only the address of character_effect_action_class_schema<C>, and the table
 * is built when that function is first called. It starts from the keys shared by all actions, adds
 * those of the matching own_keys overload and ends with a check that runs validate(). A class with
 * a KeysFrom specialization takes the whole table of another class instead. A new kind therefore
 * needs an entry in the registration list and, if it has keys of its own, an own_keys overload.
 */
#include "game/data/content/action_schemas.h"

#include <string>
#include <type_traits>
#include <vector>

#include "game/data/actions/character_effect_action_attack.h"
#include "game/data/actions/character_effect_action_burn_tile.h"
#include "game/data/actions/character_effect_action_burn_tile_and_trigger.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_copy_effect.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_gain_free_character.h"
#include "game/data/actions/character_effect_action_gain_income.h"
#include "game/data/actions/character_effect_action_gain_more_rewards.h"
#include "game/data/actions/character_effect_action_gain_reroll.h"
#include "game/data/actions/character_effect_action_gain_slot.h"
#include "game/data/actions/character_effect_action_increase_buffs.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/character_effect_action_increment_burn.h"
#include "game/data/actions/character_effect_action_kill_and_absorb.h"
#include "game/data/actions/character_effect_action_replace_debuff_with_stats.h"
#include "game/data/actions/character_effect_action_reroll_one.h"
#include "game/data/actions/character_effect_action_reroll_shop.h"
#include "game/data/actions/character_effect_action_satyr.h"
#include "game/data/actions/character_effect_action_split_remaining_poison.h"
#include "game/data/actions/character_effect_action_steal_stacks.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/actions/character_effect_action_trigger_burn.h"
#include "game/data/actions/character_effect_action_trigger_effect.h"
#include "game/data/actions/character_effect_action_trigger_stack.h"
#include "game/data/actions/character_effect_action_use_throwable_buffs.h"
#include "game/data/content/content_schemas.h"
#include "game/data/content/enum_traits.h"

namespace game {

namespace {

// Shared by the max_value keys of the burn, stack, stats and increment-burn kinds, so that their
// limits cannot drift apart.
const IntRange MAX_VALUE_RANGE{-1, CharacterEffectAction::MAX_VALUE};

// The helpers are templates over the action class because a RecordSchema<C> binds members of C.
// They only need members with these names, so the kinds that share keys need no common base that
// declares them.
template <typename C>
void amount_keys(RecordSchema<C>& s) {
    s.member("amount_type", &C::amount_type).real("amount_modifier", &C::amount_modifier);
}

// Health and attack each have their own type and modifier in place of the single amount.
// summon_keys lists the same four keys itself, so a change here does not reach summons.
template <typename C>
void stats_keys(RecordSchema<C>& s) {
    s.member("health_type", &C::health_type)
        .real("health_modifier", &C::health_modifier)
        .member("attack_type", &C::attack_type)
        .real("attack_modifier", &C::attack_modifier);
}

// Used for changing stacks as well as for burning tiles, so a key added here appears in both
// kinds, and in the burn-and-trigger class that takes over the burn table.
template <typename C>
void burn_keys(RecordSchema<C>& s) {
    amount_keys(s);
    s.member("stats_mode", &C::stats_mode)
        .real("divisor", &C::divisor)
        .integer("max_value", &C::max_value, MAX_VALUE_RANGE);
}

// Also reaches CharacterEffectActionGainFreeCharacter, which takes its keys from the summon class.
// The schema ties no key to another here, so rules that span several of them belong in validate().
template <typename C>
void summon_keys(RecordSchema<C>& s) {
    s.member("character_selector", &C::character_selector)
        .boolean("random_type", &C::random_type)
        .member("random_rarity", &C::random_rarity)
        .member("character_type", &C::character_type)
        .boolean("override_health", &C::override_health)
        .member("health_type", &C::health_type)
        .real("health_modifier", &C::health_modifier)
        .boolean("override_attack", &C::override_attack)
        .member("attack_type", &C::attack_type)
        .real("attack_modifier", &C::attack_modifier)
        .member("experience_type", &C::experience_type)
        .real("experience_modifier", &C::experience_modifier)
        .member("spawn_pos", &C::spawn_pos);
}

// Kinds without keys of their own.
template <typename C>
void own_keys(RecordSchema<C>&) {}

// Overload resolution prefers these plain functions to the empty template above when the schema
// type matches exactly. A class with keys but no overload still compiles and gets only the shared
// keys. The overloads must stay above character_effect_action_class_schema: they sit in an unnamed
// namespace, where argument-dependent lookup from the template would not find a later one.
void own_keys(RecordSchema<CharacterEffectActionBurnTile>& s) {
    burn_keys(s);
}
void own_keys(RecordSchema<CharacterEffectActionChangeStack>& s) {
    s.member("buff_type", &CharacterEffectActionChangeStack::buff_type);
    burn_keys(s);
}
// Repeats three keys of burn_keys instead of calling it, because that helper would also bind
// amount_type and amount_modifier, whose place the health and attack pairs take here.
void own_keys(RecordSchema<CharacterEffectActionChangeStats>& s) {
    using C = CharacterEffectActionChangeStats;
    stats_keys(s);
    s.member("stats_mode", &C::stats_mode)
        .real("divisor", &C::divisor)
        .integer("max_value", &C::max_value, MAX_VALUE_RANGE);
}
void own_keys(RecordSchema<CharacterEffectActionCoinGain>& s) {
    amount_keys(s);
}
// The range keeps the level within 1 to 3, the same span that max_level has in a hero definition.
void own_keys(RecordSchema<CharacterEffectActionCopyEffect>& s) {
    s.integer("level", &CharacterEffectActionCopyEffect::level, {1, 3});
}
// The amount goes by the names damage_type and damage_modifier here, so amount_keys does not fit.
void own_keys(RecordSchema<CharacterEffectActionDealDamage>& s) {
    using C = CharacterEffectActionDealDamage;
    s.member("damage_type", &C::damage_type).real("damage_modifier", &C::damage_modifier).real("divisor", &C::divisor);
}
void own_keys(RecordSchema<CharacterEffectActionGainIncome>& s) {
    amount_keys(s);
}
void own_keys(RecordSchema<CharacterEffectActionGainReroll>& s) {
    amount_keys(s);
}
void own_keys(RecordSchema<CharacterEffectActionGainSlot>& s) {
    amount_keys(s);
}
void own_keys(RecordSchema<CharacterEffectActionIncreaseBuffs>& s) {
    amount_keys(s);
}
// Takes stats_mode without divisor and max_value, so burn_keys would offer two keys too many.
void own_keys(RecordSchema<CharacterEffectActionIncreaseCharges>& s) {
    amount_keys(s);
    s.member("stats_mode", &CharacterEffectActionIncreaseCharges::stats_mode);
}
void own_keys(RecordSchema<CharacterEffectActionIncreaseExperience>& s) {
    amount_keys(s);
}
// The reverse case of the charges above: divisor and max_value, but no stats_mode.
void own_keys(RecordSchema<CharacterEffectActionIncrementBurn>& s) {
    using C = CharacterEffectActionIncrementBurn;
    amount_keys(s);
    s.real("divisor", &C::divisor).integer("max_value", &C::max_value, MAX_VALUE_RANGE);
}
void own_keys(RecordSchema<CharacterEffectActionKillAndAbsorb>& s) {
    s.real("multiplier", &CharacterEffectActionKillAndAbsorb::multiplier);
}
void own_keys(RecordSchema<CharacterEffectActionReplaceDebuffWithStats>& s) {
    stats_keys(s);
}
void own_keys(RecordSchema<CharacterEffectActionSatyr>& s) {
    s.real("multiplier", &CharacterEffectActionSatyr::multiplier);
}
void own_keys(RecordSchema<CharacterEffectActionSplitRemainingPoison>& s) {
    s.real("multiplier", &CharacterEffectActionSplitRemainingPoison::multiplier);
}
void own_keys(RecordSchema<CharacterEffectActionStealStacks>& s) {
    amount_keys(s);
}
void own_keys(RecordSchema<CharacterEffectActionSummon>& s) {
    summon_keys(s);
}
void own_keys(RecordSchema<CharacterEffectActionTriggerEffect>& s) {
    s.boolean("amount_is_info", &CharacterEffectActionTriggerEffect::amount_is_info);
}
void own_keys(RecordSchema<CharacterEffectActionTriggerStack>& s) {
    s.member("buff_type", &CharacterEffectActionTriggerStack::buff_type);
    amount_keys(s);
}

// Classes derived from another kind's class take over its keys and checks.
template <typename C>
struct KeysFrom {
    using type = CharacterEffectAction;
};
// A specialization replaces the own_keys step completely: an own_keys overload for a class listed
// here would never be called. Such a class can have no keys beyond those of the class it points
// to, unless the schema function changes too.
template <>
struct KeysFrom<CharacterEffectActionBurnTileAndTrigger> {
    using type = CharacterEffectActionBurnTile;
};
template <>
struct KeysFrom<CharacterEffectActionGainFreeCharacter> {
    using type = CharacterEffectActionSummon;
};

// The fold adds the classes one by one and default-constructs a temporary of each just to ask its
// name. Each class must return a name of its own, since ClassRegistry asserts that no name is
// added twice; a derived class that inherited get_class_name unchanged would trip that.
template <typename... C>
void register_classes(ClassRegistry<CharacterEffectAction>& family) {
    (family.add<C>(std::string(C().get_class_name()), &character_effect_action_class_schema<C>), ...);
}

}  // namespace

// The table is a function-local static, so it is built on the first call and the returned
// reference stays valid. For CharacterEffectActionBurnTileAndTrigger, KeysFrom gives
// CharacterEffectActionBurnTile, so the function calls itself for that class, whose table holds
// the shared keys, the burn keys and the check. The result is included under the derived class's
// own name.
template <typename C>
const RecordSchema<C>& character_effect_action_class_schema() {
    static const RecordSchema<C> schema = [] {
        RecordSchema<C> s{std::string(C().get_class_name())};
        using Base = typename KeysFrom<C>::type;
        // The included table already brings its check along, so this branch adds none; a second
        // one would report each issue twice. The test is made at compile time, which also ends the
        // recursion at classes that build on CharacterEffectAction directly.
        if constexpr (!std::is_same_v<Base, CharacterEffectAction>) {
            s.include(character_effect_action_class_schema<Base>());
        } else {
            s.include(character_effect_action_schema());
            own_keys(s);
            // validate is virtual, so a derived class's record is checked by its own rules.
            s.check([](const C& action, const ContentReader& reader) {
                // validate() collects its findings in a list, so a single read reports all of them
                // and not just the first. An empty list means that the record passes.
                std::vector<std::string> issues;
                action.validate(issues);
                for (std::string& issue : issues) reader.error(std::move(issue));
            });
        }
        return s;
    }();
    return schema;
}

// Content can name an action class only if it is listed here. The body of the schema template
// lives in this file, so the list is also what instantiates the table of each class. The order has
// no effect on lookup, which goes by name. Call this once for each ContentClasses, because a
// second call would add the same names again and trip the registry's assertion.
void register_effect_action_classes(ContentClasses& classes) {
    register_classes<
        CharacterEffectActionAttack, CharacterEffectActionBurnTile, CharacterEffectActionBurnTileAndTrigger,
        CharacterEffectActionChangeStack, CharacterEffectActionChangeStats, CharacterEffectActionCoinGain,
        CharacterEffectActionCopyEffect, CharacterEffectActionDealDamage, CharacterEffectActionGainFreeCharacter,
        CharacterEffectActionGainIncome, CharacterEffectActionGainMoreRewards, CharacterEffectActionGainReroll,
        CharacterEffectActionGainSlot, CharacterEffectActionIncreaseBuffs, CharacterEffectActionIncreaseCharges,
        CharacterEffectActionIncreaseExperience, CharacterEffectActionIncrementBurn, CharacterEffectActionKillAndAbsorb,
        CharacterEffectActionReplaceDebuffWithStats, CharacterEffectActionRerollOne, CharacterEffectActionRerollShop,
        CharacterEffectActionSatyr, CharacterEffectActionSplitRemainingPoison, CharacterEffectActionStealStacks,
        CharacterEffectActionSummon, CharacterEffectActionTriggerBurn, CharacterEffectActionTriggerEffect,
        CharacterEffectActionTriggerStack, CharacterEffectActionUseThrowableBuffs>(
        classes.family<CharacterEffectAction>());
}

}  // namespace game
