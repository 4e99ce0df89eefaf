#pragma once
// What a hero does: one trigger and up to three levels of behaviour.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <span>
#include "game/data/character_effect_level.h"
#include "game/data/effect_trigger.h"
#include "game/data/enum_member.h"

namespace game {

class Character;
struct WorldState;

class CharacterEffect {
public:
    // The extra line the hero's tooltip shows.
    enum CurrentValueStyle { NONE = 0, BASIC = 1, ALLIES_KILLED = 2 };
    friend std::span<const EnumMember<CurrentValueStyle>> enum_members(CurrentValueStyle) {
        static constexpr EnumMember<CurrentValueStyle> table[] = {
            {"NONE", NONE}, {"BASIC", BASIC}, {"ALLIES_KILLED", ALLIES_KILLED}};
        return table;
    }

    std::optional<EffectTrigger> effect_trigger;
    // Tooltip text with the placeholders {x}, {y}, {z}, {x2} and {y2}.
    std::string description_format;
    std::optional<CharacterEffectLevel> base;
    std::optional<CharacterEffectLevel> lvl2_override;
    std::optional<CharacterEffectLevel> lvl3_override;
    CurrentValueStyle current_value_style = NONE;

    // The level for a hero level 1 to 3, falling back to lower overrides and then base;
    // none only for an effect without base, which content never holds.
    const CharacterEffectLevel* get_effect_for_level(int level) const;

    // The events of the receiver's effect level in force, which may belong to a copied effect
    // rather than to this record.
    static std::vector<Event> execute(const std::vector<std::shared_ptr<Character>>& chars, int receiver, int subject,
                                      int target, int64_t amount = 0, bool ignore_charges = false);
    // Whether the trigger concerns the receiver; an effect without trigger never fires (and says so).
    bool gets_triggered(const WorldState* world, const std::vector<std::shared_ptr<Character>>& chars,
                        EffectTrigger::Trigger kind, int receiver, int subject, int target, int64_t amount = 0) const;
};

}  // namespace game
