#pragma once
// When an effect fires: the event kind and optional tests of the event's
// subject and target, seen from the hero whose effect is asked.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "game/data/enum_member.h"

namespace game {

class Character;
class CharacterFilter;
class TooltipLinkTarget;
struct WorldState;

class EffectTrigger {
public:
    // Stored by number in content; never renumber.
    enum Trigger {
        INVALID = 0,
        ON_START_OF_BATTLE = 1,
        ON_ROW_ACTIVATED = 2,
        ON_EMPTY_SLOT_AHEAD = 3,
        ON_ATTACK = 4,
        ON_DAMAGE_DEALT = 5,
        ON_DEATH = 6,
        ON_END_OF_BATTLE = 7,
        ON_SUMMONED = 8,
        ON_BOUGHT = 9,
        ON_SOLD = 10,
        ON_START_OF_TURN = 11,
        ON_END_OF_TURN = 12,
        ON_SHOP_ROLLED = 13,
        ON_REMOVED_FROM_GRID = 14,
        ON_EFFECT_TRIGGERED = 15,
        ON_BUFF_GAINED = 16,
        ON_DEBUFF_GAINED = 17,
        ON_FROZEN = 18,
        ON_ARMOR_REDUCED = 19,
        ON_COINS_GAINED = 20,
        ON_HEALTH_GAINED = 21,
        ON_ARMOR_GAINED = 22,
        ON_CLEANSE_GAINED = 23,
        ON_AFTER_ATTACK = 24,
        ON_CLEANSE_REDUCED = 25,
        ON_CHARGES_REDUCED = 26,
        ON_ATTACK_GAINED = 27,
        ON_THORNS_REDUCED = 28,
        ON_THORNS_GAINED = 29,
        ON_LEVEL_UP = 30,
        ON_THORNS_DAMAGE_DEALT = 31,
        ON_COINS_SPENT = 32,
        ON_CHARACTER_FLUNG = 33,
        ON_CHARACTER_BURNED = 34,
    };
    static constexpr int TRIGGER_COUNT = 35;

    // Shown translated in front of the effect text.
    std::string title;
    std::shared_ptr<const TooltipLinkTarget> tooltip;
    Trigger trigger = INVALID;
    std::shared_ptr<const CharacterFilter> subject_filter;
    std::shared_ptr<const CharacterFilter> target_filter;
    bool works_in_shop = true;
    bool works_in_battle = true;

    // Whether an event of this kind concerns the receiver (chars[receiver]); subject and target
    // are indices too, -1 for none. The amount plays no part.
    bool gets_triggered(const WorldState* world, const std::vector<std::shared_ptr<Character>>& chars, Trigger kind,
                        int receiver, int subject, int target, int64_t amount = 0) const;
    // Same kind, and both filters absent or agreeing in every field of their packed form.
    bool is_equal(const EffectTrigger& other) const;

    static bool is_valid_trigger(int value) { return value >= 0 && value < TRIGGER_COUNT; }
    // Member name ("ON_DEATH"); empty for unknown numbers.
    static std::string_view get_trigger_name(int value);
    static std::optional<Trigger> trigger_from_name(std::string_view name);
    // The same names as (name, value) pairs.
    friend std::span<const EnumMember<Trigger>> enum_members(Trigger);
};

}  // namespace game
