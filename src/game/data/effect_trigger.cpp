/*
 * Decides whether an event sets off an effect, and converts trigger kinds to names and back.
 * gets_triggered compares the kind first, then looks up the heroes by index and tests place (shop
 * or battle), death and finally the two filters. The name functions share one array, so number,
 * name and pair table agree.
 */
#include "game/data/effect_trigger.h"

#include <array>

#include "engine/core/assert.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/data/enum_member.h"

namespace game {

namespace {
// The position is the trigger's number: ON_DEATH is 6 and stands at index 6. Add new names at the
// end and raise TRIGGER_COUNT with them; a forgotten name leaves an empty last entry, which still
// compiles.
constexpr std::array<std::string_view, EffectTrigger::TRIGGER_COUNT> TRIGGER_NAMES = {
    "INVALID",
    "ON_START_OF_BATTLE",
    "ON_ROW_ACTIVATED",
    "ON_EMPTY_SLOT_AHEAD",
    "ON_ATTACK",
    "ON_DAMAGE_DEALT",
    "ON_DEATH",
    "ON_END_OF_BATTLE",
    "ON_SUMMONED",
    "ON_BOUGHT",
    "ON_SOLD",
    "ON_START_OF_TURN",
    "ON_END_OF_TURN",
    "ON_SHOP_ROLLED",
    "ON_REMOVED_FROM_GRID",
    "ON_EFFECT_TRIGGERED",
    "ON_BUFF_GAINED",
    "ON_DEBUFF_GAINED",
    "ON_FROZEN",
    "ON_ARMOR_REDUCED",
    "ON_COINS_GAINED",
    "ON_HEALTH_GAINED",
    "ON_ARMOR_GAINED",
    "ON_CLEANSE_GAINED",
    "ON_AFTER_ATTACK",
    "ON_CLEANSE_REDUCED",
    "ON_CHARGES_REDUCED",
    "ON_ATTACK_GAINED",
    "ON_THORNS_REDUCED",
    "ON_THORNS_GAINED",
    "ON_LEVEL_UP",
    "ON_THORNS_DAMAGE_DEALT",
    "ON_COINS_SPENT",
    "ON_CHARACTER_FLUNG",
    "ON_CHARACTER_BURNED",
};
}  // namespace

namespace {

const Character* hero_at(const std::vector<std::shared_ptr<Character>>& chars, int index) {
    // A negative index means no hero, which is normal for subject and target; only an index past
    // the end trips the assertion.
    if (index < 0) return nullptr;
    ENGINE_ASSERT(static_cast<size_t>(index) < chars.size(), "hero index outside the character list");
    return static_cast<size_t>(index) < chars.size() ? chars[static_cast<size_t>(index)].get() : nullptr;
}

bool same_filter(const std::shared_ptr<const CharacterFilter>& a, const std::shared_ptr<const CharacterFilter>& b) {
    // Two absent filters agree, one absent filter does not; past this line both can be
    // dereferenced.
    if (!a || !b) return !a && !b;
    return a->has_same_packed_fields(*b);
}

}  // namespace

bool EffectTrigger::gets_triggered(const WorldState* world, const std::vector<std::shared_ptr<Character>>& chars,
                                   Trigger kind, int receiver_index, int subject_index, int target_index,
                                   int64_t /*amount*/) const {
    if (kind != trigger) return false;
    const Character* receiver = hero_at(chars, receiver_index);
    if (!receiver) return false;
    const Character* subject = hero_at(chars, subject_index);
    const Character* target = hero_at(chars, target_index);
    // With both flags false no receiver passes: this line refuses it outside battle, the next one
    // inside.
    if (!works_in_shop && !receiver->is_in_battle) return false;
    if (!works_in_battle && receiver->is_in_battle) return false;
    // A dead hero still hears about itself.
    if (receiver->is_marked_dead && !(subject_filter && subject_filter->is_self) &&
        !(target_filter && target_filter->is_self)) {
        return false;
    }
    // An absent filter lets any hero or none through, while a present one is asked even when the
    // subject is null. A dead receiver that got past the check above must still satisfy both
    // filters.
    if (subject_filter && !subject_filter->is_allowed(world, chars, *receiver, subject)) return false;
    if (target_filter && !target_filter->is_allowed(world, chars, *receiver, target)) return false;
    return true;
}

bool EffectTrigger::is_equal(const EffectTrigger& other) const {
    // Title, tooltip and the two works_in flags take no part, so triggers differing only there
    // count as equal.
    return trigger == other.trigger && same_filter(subject_filter, other.subject_filter) &&
           same_filter(target_filter, other.target_filter);
}

std::string_view EffectTrigger::get_trigger_name(int value) {
    return member_of_number(TRIGGER_NAMES, value);
}

std::span<const EnumMember<EffectTrigger::Trigger>> enum_members(EffectTrigger::Trigger) {
    return NumberedMembers<EffectTrigger::Trigger, TRIGGER_NAMES>::TABLE;
}

std::optional<EffectTrigger::Trigger> EffectTrigger::trigger_from_name(std::string_view name) {
    return member_from_name<Trigger>(TRIGGER_NAMES, name);
}

}  // namespace game
