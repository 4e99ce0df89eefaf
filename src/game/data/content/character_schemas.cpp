// Key tables of hero definitions and what they are built from: effects,
// effect levels, triggers, filters and the keys every effect action shares.
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/character_effect_action.h"
#include "game/data/character_effect_level.h"
#include "game/data/character_filter.h"
#include "game/data/content/content_schemas.h"
#include "game/data/content/enum_traits.h"
#include "game/data/effect_trigger.h"
#include "game/data/tooltip_link_target.h"

namespace game {

namespace {

// Names of the bits of a filter's freeze_state and burn_state.
enum FreezeState { NOT_FROZEN = CharacterFilter::STATE_WITHOUT, FROZEN = CharacterFilter::STATE_WITH };
// Both enumerations reuse the two state bits of CharacterFilter but give them different words.
// FROZEN and BURNING are both 2, and either pair combined gives 3, the default that accepts both
// states.
enum BurnState { NOT_BURNING = CharacterFilter::STATE_WITHOUT, BURNING = CharacterFilter::STATE_WITH };
// The unnamed parameter only selects the table by its type. The function shares the unnamed
// namespace with its enumeration, so argument-dependent lookup can find it from a template defined
// elsewhere.
[[maybe_unused]] std::span<const EnumMember<FreezeState>> enum_members(FreezeState) {
    static constexpr EnumMember<FreezeState> table[] = {{"NOT_FROZEN", NOT_FROZEN}, {"FROZEN", FROZEN}};
    return table;
}
[[maybe_unused]] std::span<const EnumMember<BurnState>> enum_members(BurnState) {
    static constexpr EnumMember<BurnState> table[] = {{"NOT_BURNING", NOT_BURNING}, {"BURNING", BURNING}};
    return table;
}

}  // namespace

// Filters and triggers nest in each other: a filter lists triggers, and a trigger holds two
// filters. For that reason effect_trigger_schema is passed as a function and not called here.
// Calling it while this static is being initialized would lead back into this function before the
// table exists, which is undefined behaviour.
const RecordSchema<CharacterFilter>& character_filter_schema() {
    using F = CharacterFilter;
    static const RecordSchema<F> schema =
        RecordSchema<F>("CharacterFilter")
            .boolean("is_self", &F::is_self)
            .flags<F::Team>("teams", &F::teams)
            .flags<F::Position>("positions", &F::positions)
            .flags<F::Level>("levels", &F::levels)
            .flags<F::CharRarity>("rarities", &F::rarities)
            .member("filter_base", &F::filter_base)
            .boolean("include_dead", &F::include_dead)
            .boolean("add_subject", &F::add_subject)
            .boolean("add_target", &F::add_target)
            .members("types_allowed", &F::types_allowed)
            .members("types_forbidden", &F::types_forbidden)
            .members("stacks_allowed", &F::stacks_allowed)
            .members("stacks_forbidden", &F::stacks_forbidden)
            .records("triggers_allowed", &F::triggers_allowed, effect_trigger_schema)
            .records("triggers_forbidden", &F::triggers_forbidden, effect_trigger_schema)
            .boolean("count_stacks", &F::count_stacks)
            .flags<FreezeState>("freeze_state", &F::freeze_state)
            .flags<BurnState>("burn_state", &F::burn_state)
            .check([](const F& f, const ContentReader& r) {
                // Counting stacks needs to know which ones to count, so the flag is refused with
                // an empty list. The rule spans two keys, so the error is reported on the record
                // and not on one key.
                if (f.count_stacks && f.stacks_allowed.empty())
                    r.error("count_stacks needs at least one entry in stacks_allowed");
                for (auto s : f.stacks_allowed) {
                    // INVALID is a value of the enumeration like the others, so it has to be
                    // turned away here. Each such entry gives its own error.
                    if (s == BuffStack::INVALID) r.key("stacks_allowed").error("INVALID is no stack");
                }
            });
    return schema;
}

// The other half of the cycle with character_filter_schema, which is again passed uncalled. An
// INVALID trigger gets through this table; the check in character_effect_schema rejects it where
// the trigger is the one that starts a hero's effect.
const RecordSchema<EffectTrigger>& effect_trigger_schema() {
    using T = EffectTrigger;
    static const RecordSchema<T> schema =
        RecordSchema<T>("EffectTrigger")
            .text("title", &T::title)
            .reference<TooltipLinkTarget>("tooltip", &T::tooltip, "tooltip link", tooltip_link_key)
            .member("trigger", &T::trigger, KeyNeed::REQUIRED)
            .record("subject_filter", &T::subject_filter, character_filter_schema)
            .record("target_filter", &T::target_filter, character_filter_schema)
            .boolean("works_in_shop", &T::works_in_shop)
            .boolean("works_in_battle", &T::works_in_battle);
    return schema;
}

// Holds only what all action classes share. character_effect_action_class_schema includes it ahead
// of a class's own keys, so a key added here becomes available to each of them and must not clash
// with a name they already use. It has no check of its own, as validate() runs from the class
// tables.
const RecordSchema<CharacterEffectAction>& character_effect_action_schema() {
    using A = CharacterEffectAction;
    static const RecordSchema<A> schema = RecordSchema<A>("CharacterEffectAction")
                                              .record("filter", &A::filter, character_filter_schema)
                                              .member("filter_selector", &A::filter_selector)
                                              .record("count_filter", &A::count_filter, character_filter_schema)
                                              .integer("repetitions", &A::repetitions, {0, 99});
    return schema;
}

// Which keys an action takes depends on its class, so the actions are read as objects and no
// schema function is named for them. The upper limit follows MAX_ACTIONS, and an empty list is
// allowed, so code that looks at the first action has to test for one.
const RecordSchema<CharacterEffectLevel>& character_effect_level_schema() {
    using L = CharacterEffectLevel;
    static const RecordSchema<L> schema = RecordSchema<L>("CharacterEffectLevel")
                                              .objects("actions", &L::actions, {0, L::MAX_ACTIONS})
                                              .integer("charges", &L::charges, {-1, 99});
    return schema;
}

// The base level and both overrides share one table, so an override accepts the same keys and
// ranges as the base. Only the trigger and the base are required.
const RecordSchema<CharacterEffect>& character_effect_schema() {
    using E = CharacterEffect;
    static const RecordSchema<E> schema =
        RecordSchema<E>("CharacterEffect")
            .record("effect_trigger", &E::effect_trigger, effect_trigger_schema, KeyNeed::REQUIRED)
            .text("description_format", &E::description_format)
            .record("base", &E::base, character_effect_level_schema, KeyNeed::REQUIRED)
            .record("lvl2_override", &E::lvl2_override, character_effect_level_schema)
            .record("lvl3_override", &E::lvl3_override, character_effect_level_schema)
            .member("current_value_style", &E::current_value_style)
            .check([](const E& e, const ContentReader& r) {
                // The tests below dereference both records, so there is nothing to judge when
                // either is null.
                if (!e.effect_trigger || !e.base) return;
                if (e.effect_trigger->trigger == EffectTrigger::INVALID) {
                    r.key("effect_trigger").error("trigger INVALID never fires");
                }
                // Summons on death are made on leaving the grid.
                if (e.effect_trigger->trigger == EffectTrigger::ON_DEATH && !e.base->actions.empty() &&
                    e.base->actions.front() && e.base->actions.front()->get_type() == CharacterEffectAction::SUMMON) {
                    // The first action of the base level decides, and the conditions before it
                    // cover an empty list and a null entry. The message names the trigger to use
                    // instead, although the error is attached to the base key.
                    r.key("base").error("a summon on ON_DEATH: use ON_REMOVED_FROM_GRID for summoning");
                }
            });
    return schema;
}

// The top of the nesting: a hero holds effects, an effect holds levels, and a level holds actions.
// The range {1, 1} asks for exactly one effect although the field is a list. Health starts at 1
// but attack may be 0, and only the first level's sprite frames are required.
const RecordSchema<CharacterData>& character_data_schema() {
    using C = CharacterData;
    static const RecordSchema<C> schema =
        RecordSchema<C>("CharacterData")
            .member("type", &C::type, KeyNeed::REQUIRED)
            .asset("sprite_frames_level_1", &C::sprite_frames_level_1, KeyNeed::REQUIRED)
            .asset("sprite_frames_level_2", &C::sprite_frames_level_2)
            .asset("sprite_frames_level_3", &C::sprite_frames_level_3)
            .name_text("name", &C::name)
            .integer("health", &C::health, {1, 999})
            .integer("attack", &C::attack, {0, 999})
            .text("description", &C::description)
            .integer("base_sell_value", &C::base_sell_value, {0, 99})
            .integer("max_level", &C::max_level, {1, 3})
            .member("rarity", &C::rarity)
            .member("stack_type", &C::stack_type)
            .integer("stack_amount", &C::stack_amount, {0, 999})
            .members("tags", &C::tags)
            .records("effects", &C::effects, character_effect_schema, {1, 1}, KeyNeed::REQUIRED)
            .asset("buy_sound", &C::buy_sound)
            .check([](const C& c, const ContentReader& r) {
                if (c.type == CharacterData::INVALID) r.key("type").error("INVALID stands for no hero");
                // Stack type and amount must be given together. No type with amount 0 passes, and
                // no type with amount 3 fails here.
                if (c.stack_type == BuffStack::INVALID && c.stack_amount != 0) {
                    r.key("stack_amount").error("an initial stack needs a stack_type");
                }
                // The range of stack_amount has to admit 0 for heroes without a stack, so the
                // minimum of 1 can only be enforced once the type is known. A valid type with
                // amount 0 fails here, and with amount 1 it passes.
                if (c.stack_type != BuffStack::INVALID && c.stack_amount < 1) {
                    r.error("an initial stack of " + std::string(BuffStack::get_title(c.stack_type)) +
                            " needs a stack_amount of at least 1");
                }
                // An empty tag list passes, while each INVALID entry in it is reported separately.
                for (auto t : c.tags) {
                    if (t == CharacterData::Tag::INVALID) r.key("tags").error("INVALID is no tag");
                }
            });
    return schema;
}

}  // namespace game
