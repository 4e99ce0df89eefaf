#pragma once
// A new hero requested on the receiver's grid. The resolver places it on the
// requested cell or the nearest free one, or fails the summon.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <span>
#include "game/data/actions/effect_action_kind.h"
#include "game/data/character_data.h"
#include "game/data/character_effect_action.h"
#include "game/data/enum_member.h"
#include "game/data/grid_pos.h"
#include "game/data/rarity.h"

namespace game {

class CharacterEffectActionSummon : public EffectActionKind<CharacterEffectActionSummon, CharacterEffectAction::SUMMON,
                                                            "CharacterEffectActionSummon"> {
public:
    // Where the hero is requested. Stored by number in content. Scoped: both enumerations
    // have a TARGET.
    enum class SpawnPositionType {
        SAME = 0,
        AHEAD = 1,
        BEHIND = 2,
        FIRST_COLUMN = 3,
        ABOVE = 4,
        BELOW = 5,
        RANDOM_FREE = 6,
        TARGET = 7,
        FRONTMOST_SAME_ROW = 8,
    };
    static constexpr int SPAWN_POSITION_TYPE_COUNT = 9;
    // Where the summoned hero's type comes from. Stored by number in content.
    enum class CharacterSelector { FIXED = 0, SUBJECT = 1, TARGET = 2 };
    static constexpr int CHARACTER_SELECTOR_COUNT = 3;

    static constexpr std::array<std::string_view, SPAWN_POSITION_TYPE_COUNT> SPAWN_POSITION_TYPE_NAMES = {
        "SAME", "AHEAD", "BEHIND", "FIRST_COLUMN", "ABOVE", "BELOW", "RANDOM_FREE", "TARGET", "FRONTMOST_SAME_ROW",
    };
    static constexpr std::array<std::string_view, CHARACTER_SELECTOR_COUNT> CHARACTER_SELECTOR_NAMES = {
        "FIXED",
        "SUBJECT",
        "TARGET",
    };

    CharacterSelector character_selector = CharacterSelector::FIXED;
    // With FIXED: a random hero of random_rarity instead of character_type.
    bool random_type = false;
    Rarity::Value random_rarity = Rarity::COMMON;
    CharacterData::Type character_type = CharacterData::INVALID;
    // Health from health_type and health_modifier instead of the definition.
    bool override_health = false;
    AmountType health_type = AmountType::FLAT;
    double health_modifier = 1.0;
    bool override_attack = false;
    AmountType attack_type = AmountType::FLAT;
    double attack_modifier = 1.0;
    AmountType experience_type = AmountType::FLAT;
    // 0 by default: a summoned hero starts without experience.
    double experience_modifier = 0.0;
    SpawnPositionType spawn_pos = SpawnPositionType::SAME;

    void validate(std::vector<std::string>& issues) const override;

    // The hero type to summon, from the fixed type, a random loaded hero of random_rarity, or
    // the trigger's subject or target. INVALID when that hero is missing or the rarity holds none.
    virtual CharacterData::Type get_character_type(const EffectActionEnvironment& environment, engine::Random& random,
                                                   const Character& receiver, const Character* subject,
                                                   const Character* target, int64_t trigger_amount) const;
    // With override_health the shared amount of the override; otherwise -1 (the definition's
    // health plus the experience).
    int get_health_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;
    // The same for attack.
    int get_attack_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;
    int get_experience_amount(const EffectActionEnvironment& environment, const Character& receiver,
                              const Character* other, int64_t trigger_amount, int filter_count) const;
    // The requested cell on the receiver's grid; RANDOM_FREE draws from the generator.
    GridPos get_spawn_pos(engine::Random& random, const Character& receiver, const Character* target,
                          int64_t trigger_amount, const CharacterList& chars) const;

    // Each coordinate limited to 0 .. GRID_SIZE - 1.
    static GridPos clamp_to_grid(GridPos cell);
    // False when a hero of the list on the grid, not marked dead, of that side stands at the cell.
    static bool is_grid_pos_free(const CharacterList& chars, GridPos cell, bool is_left_side);

    static std::string_view spawn_position_type_name(int value);
    static std::string_view character_selector_name(int value);
    static std::optional<SpawnPositionType> spawn_position_type_from_name(std::string_view name);
    static std::optional<CharacterSelector> character_selector_from_name(std::string_view name);
    friend constexpr std::span<const EnumMember<SpawnPositionType>> enum_members(SpawnPositionType) {
        return NumberedMembers<SpawnPositionType, SPAWN_POSITION_TYPE_NAMES>::TABLE;
    }
    friend constexpr std::span<const EnumMember<CharacterSelector>> enum_members(CharacterSelector) {
        return NumberedMembers<CharacterSelector, CHARACTER_SELECTOR_NAMES>::TABLE;
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
    // The checks of every summon but the choice of the hero type.
    void _validate_summon(std::vector<std::string>& issues) const;
};

}  // namespace game
