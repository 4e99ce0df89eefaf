#pragma once
// One replay step: what happens (type), who acts (subject), on whom (target)
// and an amount or packed payload (data). Records name heroes and relics by
// index, never by reference, so a list can be saved and replayed later.
// ActionPlayer exposes this record and its enumeration as ActionPlayer::Action
// and ActionPlayer::ActionType.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

class Action {
public:
    // Numbers are stored in saves and lobby battle data: never renumber.
    enum ActionType : int32_t {
        SHOW_TOOLTIP = 0,
        ACTIVATE_ROW = 1,
        MOVE_TO = 2,
        FIGHT_PREPARE = 3,
        FIGHT_DEAL_DAMAGE = 4,
        ATTACK_PREPARE = 5,
        ATTACK_DEAL_DAMAGE = 6,
        DEAL_DAMAGE = 7,
        KILL = 8,
        REMOVE_FROM_GRID = 9,
        CHANGE_STATS = 10,
        CHANGE_STACK = 11,
        CHANGE_STACK_FROM_POISON_CLOUD = 12,
        INCREASE_EXPERIENCE = 13,
        INCREASE_EXPERIENCE_PERMA = 14,
        SPAWN_CHARACTER = 15,
        FAILED_CHARACTER_SPAWN = 16,
        BATTLE_RESULT = 17,
        COIN_GAIN = 18,
        GAIN_SLOT = 19,
        APPLY_POISON_CLOUD = 20,
        FREEZE_CHANCE = 21,
        FREEZE = 22,
        UNFREEZE = 23,
        ACTION_PREVENTED = 24,
        CHANGE_CHARGES = 25,
        COPY_EFFECT = 26,
        RELIC_GAIN_COIN = 27,
        SHOW_RELIC_TOOLTIP = 28,
        END_OF_BATTLE = 29,
        RELIC_GAIN_REROLL = 30,
        GAIN_REROLL = 31,
        GAIN_INCOME = 32,
        BURN_TILE = 33,
        RESET_FIGHT = 34,
    };
    static constexpr int TYPE_COUNT = 35;
    static constexpr std::array<std::string_view, TYPE_COUNT> TYPE_NAMES = {
        "SHOW_TOOLTIP",
        "ACTIVATE_ROW",
        "MOVE_TO",
        "FIGHT_PREPARE",
        "FIGHT_DEAL_DAMAGE",
        "ATTACK_PREPARE",
        "ATTACK_DEAL_DAMAGE",
        "DEAL_DAMAGE",
        "KILL",
        "REMOVE_FROM_GRID",
        "CHANGE_STATS",
        "CHANGE_STACK",
        "CHANGE_STACK_FROM_POISON_CLOUD",
        "INCREASE_EXPERIENCE",
        "INCREASE_EXPERIENCE_PERMA",
        "SPAWN_CHARACTER",
        "FAILED_CHARACTER_SPAWN",
        "BATTLE_RESULT",
        "COIN_GAIN",
        "GAIN_SLOT",
        "APPLY_POISON_CLOUD",
        "FREEZE_CHANCE",
        "FREEZE",
        "UNFREEZE",
        "ACTION_PREVENTED",
        "CHANGE_CHARGES",
        "COPY_EFFECT",
        "RELIC_GAIN_COIN",
        "SHOW_RELIC_TOOLTIP",
        "END_OF_BATTLE",
        "RELIC_GAIN_REROLL",
        "GAIN_REROLL",
        "GAIN_INCOME",
        "BURN_TILE",
        "RESET_FIGHT",
    };

    static constexpr int NONE = -1;
    // Largest index the 16-byte form can carry.
    static constexpr int MAX_INDEX = INT16_MAX;
    static constexpr size_t SERIALIZED_SIZE = 16;
    using Bytes = std::array<uint8_t, SERIALIZED_SIZE>;

    ActionType type = SHOW_TOOLTIP;
    int subject = NONE;
    int target = NONE;
    int64_t data = 0;

    Action() = default;
    Action(ActionType type, int64_t data = 0, int subject = NONE, int target = NONE)
        : type(type), subject(subject), target(target), data(data) {}

    static bool is_valid_type(int64_t number) { return number >= 0 && number < TYPE_COUNT; }
    // The member's name ("KILL"); "UNKNOWN" for a number outside the enumeration.
    static std::string_view type_name(int64_t number);
    static std::optional<ActionType> type_from_name(std::string_view name);

    // Whether every field fits both stored forms: a known type, indices -1..MAX_INDEX.
    bool is_storable() const;
    // Whether subject and target are -1 or below count (the length of the list they index).
    bool indices_within(int count) const;

    // Little-endian: type u32 at 0, subject i16 at 4, target i16 at 6, data i64 at 8.
    // None, with a logged line, for a record that does not fit.
    std::optional<Bytes> serialize() const;
    // Exactly 16 bytes (anything else is a caller's error); none for an unknown type.
    static std::optional<Action> deserialize(std::span<const uint8_t> bytes);

    // Saved form: type number, subject, target, data.
    std::array<int64_t, 4> to_ints() const;
    // None, with a logged line, unless the four values make a storable record.
    static std::optional<Action> from_ints(std::span<const int64_t> values);
    nlohmann::json to_json() const;
    // A JSON array of four integers; none for any other shape or a value out of range.
    static std::optional<Action> from_json(const nlohmann::json& value);

    bool operator==(const Action&) const = default;
};

}  // namespace game
