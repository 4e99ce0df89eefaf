/*
 * Builds events that carry more than their packed word can hold, and answers questions about event
 * kinds. The factories store full values beside the word, and the matching getters prefer those to
 * the limited fields. Which trigger a notification offers is written once, as a list of rows, and
 * spread at compile time into a table indexed by event number. Names, numbers and rows must
 * therefore stay in step.
 */
#include "game/data/events/event.h"

namespace game {

namespace {

struct OfferEntry {
    Event::EventType event;
    Event::TriggerOffer offer;
};

// Shorthand for the three flags of a TriggerOffer: subject, target, amount. S, T and A are all
// plain true, so only the position counts, and the compiler will not notice a letter in the wrong
// column.
constexpr bool S = true;
constexpr bool T = true;
constexpr bool A = true;
constexpr bool NO = false;

// Every trigger kind but INVALID is offered by exactly one notification.
constexpr std::array<OfferEntry, 34> OFFERS = {{
    {Event::EMIT_START_OF_BATTLE, {EffectTrigger::ON_START_OF_BATTLE, NO, NO, NO}},
    {Event::EMIT_END_OF_BATTLE, {EffectTrigger::ON_END_OF_BATTLE, NO, NO, NO}},
    {Event::EMIT_ROW_ACTIVATED, {EffectTrigger::ON_ROW_ACTIVATED, NO, NO, NO}},
    {Event::EMIT_EMPTY_SLOT_AHEAD, {EffectTrigger::ON_EMPTY_SLOT_AHEAD, NO, NO, A}},
    {Event::EMIT_ATTACKED, {EffectTrigger::ON_ATTACK, S, T, NO}},
    {Event::EMIT_AFTER_ATTACK, {EffectTrigger::ON_AFTER_ATTACK, S, T, A}},
    {Event::EMIT_DAMAGE_DEALT, {EffectTrigger::ON_DAMAGE_DEALT, S, T, A}},
    {Event::EMIT_THORNS_DAMAGE_DEALT, {EffectTrigger::ON_THORNS_DAMAGE_DEALT, S, T, A}},
    {Event::EMIT_DIED, {EffectTrigger::ON_DEATH, S, T, NO}},
    {Event::EMIT_REMOVED_FROM_GRID, {EffectTrigger::ON_REMOVED_FROM_GRID, S, T, NO}},
    {Event::CHARACTER_FLUNG, {EffectTrigger::ON_CHARACTER_FLUNG, S, T, NO}},
    {Event::EMIT_SUMMONED, {EffectTrigger::ON_SUMMONED, S, T, NO}},
    {Event::EMIT_BOUGHT, {EffectTrigger::ON_BOUGHT, S, T, NO}},
    {Event::EMIT_SOLD, {EffectTrigger::ON_SOLD, S, T, NO}},
    {Event::EMIT_START_OF_TURN, {EffectTrigger::ON_START_OF_TURN, NO, NO, NO}},
    {Event::EMIT_END_OF_TURN, {EffectTrigger::ON_END_OF_TURN, NO, NO, NO}},
    {Event::EMIT_SHOP_ROLLED, {EffectTrigger::ON_SHOP_ROLLED, NO, NO, NO}},
    {Event::EMIT_COINS_GAINED, {EffectTrigger::ON_COINS_GAINED, S, NO, A}},
    {Event::EMIT_COINS_SPENT, {EffectTrigger::ON_COINS_SPENT, S, T, A}},
    {Event::EMIT_EFFECT_TRIGGERED, {EffectTrigger::ON_EFFECT_TRIGGERED, S, T, A}},
    {Event::EMIT_LEVEL_UP, {EffectTrigger::ON_LEVEL_UP, S, T, NO}},
    {Event::EMIT_CHARACTER_FROZEN, {EffectTrigger::ON_FROZEN, NO, T, NO}},
    {Event::EMIT_CHARACTER_BURNED, {EffectTrigger::ON_CHARACTER_BURNED, S, T, A}},
    {Event::EMIT_HEALTH_GAINED, {EffectTrigger::ON_HEALTH_GAINED, S, T, A}},
    {Event::ATTACK_GAINED, {EffectTrigger::ON_ATTACK_GAINED, S, T, A}},
    {Event::BUFF_GAINED, {EffectTrigger::ON_BUFF_GAINED, S, T, A}},
    {Event::DEBUFF_GAINED, {EffectTrigger::ON_DEBUFF_GAINED, S, T, A}},
    {Event::ARMOR_GAINED, {EffectTrigger::ON_ARMOR_GAINED, S, T, A}},
    {Event::ARMOR_REDUCED, {EffectTrigger::ON_ARMOR_REDUCED, S, T, A}},
    {Event::CLEANSE_GAINED, {EffectTrigger::ON_CLEANSE_GAINED, S, T, A}},
    {Event::CLEANSE_REDUCED, {EffectTrigger::ON_CLEANSE_REDUCED, S, T, A}},
    {Event::THORNS_GAINED, {EffectTrigger::ON_THORNS_GAINED, S, T, A}},
    {Event::THORNS_REDUCED, {EffectTrigger::ON_THORNS_REDUCED, S, T, A}},
    {Event::CHARGES_REDUCED, {EffectTrigger::ON_CHARGES_REDUCED, S, T, A}},
}};

// The same by event number: every notification asks, so it is one look-up.
struct OfferSlot {
    // Tells a kind without an offer from a filled slot; table slots start out false.
    bool present = false;
    Event::TriggerOffer offer;
};
constexpr std::array<OfferSlot, Event::TYPE_COUNT> OFFER_BY_TYPE = [] {
    std::array<OfferSlot, Event::TYPE_COUNT> table{};
    // EMIT_DIED is 30, so slot 30 offers ON_DEATH with subject and target but no amount. If a kind
    // had two rows, the later would win. The size of OFFERS must equal its row count: a spare
    // element would be zero-filled and mark event 0 as offering INVALID.
    for (const auto& entry : OFFERS) table[static_cast<size_t>(entry.event)] = OfferSlot{true, entry.offer};
    return table;
}();

}  // namespace

Event Event::character_action(const CharacterActionInfo& info, int receiver, int subject, int target) {
    Event event(CHARACTER_ACTION, info.get_serialized(), receiver, subject, target);
    // The word built above has clamped both values; index 20 is 15 there but stays 20 here.
    // from_copied_effect keeps its default false, so a caller running a copied effect has to set
    // it on the returned event.
    event.trigger_amount = info.amount;
    event.action_index = info.action_index;
    return event;
}

Event Event::with_trigger_effect_info(EventType type, const TriggerEffectInfo& info, int receiver, int subject,
                                      int target) {
    Event event(type, info.get_serialized(), receiver, subject, target);
    event.trigger_amount = info.original_amount;
    return event;
}

TriggerEffectInfo Event::get_trigger_effect_info() const {
    TriggerEffectInfo info = TriggerEffectInfo::deserialize(data);
    // The word's amount field is only 32 bits wide, so its value is replaced. This relies on
    // trigger_amount having been filled, as with_trigger_effect_info does; an event made with the
    // plain constructor yields 0. The three character indexes still come from the word.
    info.original_amount = trigger_amount;
    return info;
}

std::string_view Event::type_name(int number) {
    // The number indexes TYPE_NAMES directly, so the names must keep the order of the enumeration.
    return is_valid_type(number) ? TYPE_NAMES[static_cast<size_t>(number)] : std::string_view("UNKNOWN");
}

bool Event::is_notification(EventType type) {
    // The prefix is part of the logic, not just a label: renaming an entry of TYPE_NAMES can
    // change the answer. It alone catches EMIT_CHECK_FOR_POISON, which has no row, while the loop
    // catches kinds such as CHARACTER_FLUNG and BUFF_GAINED, which lack the prefix.
    if (type_name(type).starts_with("EMIT_")) return true;
    for (const auto& entry : OFFERS)
        if (entry.event == type) return true;
    return false;
}

std::optional<Event::TriggerOffer> Event::offered_trigger(EventType type) {
    // An EventType can hold any int through a cast, so the range is checked before it becomes an
    // index.
    if (!is_valid_type(type)) return std::nullopt;
    const OfferSlot& slot = OFFER_BY_TYPE[static_cast<size_t>(type)];
    return slot.present ? std::optional<TriggerOffer>(slot.offer) : std::nullopt;
}

}  // namespace game
