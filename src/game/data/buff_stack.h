#pragma once
// One stack a hero carries: a kind and an amount. The kind numbers are stored
// in saves, squads, content and packed payloads, so they never change.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <span>
#include "engine/core/random.h"
#include "game/data/enum_member.h"

namespace game {

class BuffStack {
public:
    enum Type {
        INVALID = 0,
        ARMOR = 1,
        POWER = 2,
        MANA = 3,
        POISON = 4,
        POISONING = 5,
        HOLY_SHIELD = 6,
        FREEZE = 7,
        FREEZING = 8,
        CLEANSE = 9,
        THORNS = 10,
        BURNING = 11,
    };
    static constexpr int TYPE_COUNT = 12;
    static constexpr std::array<Type, 2> bad_buffs = {POISON, FREEZE};
    // Death icon: stands in for every kind without an icon of its own.
    static constexpr std::string_view FALLBACK_ICON = "sprites/icons/death.png";

    Type type = INVALID;
    int amount = 1;

    BuffStack() = default;
    BuffStack(Type type_, int amount_) : type(type_), amount(amount_) {}
    friend bool operator==(const BuffStack&, const BuffStack&) = default;

    // A known kind other than INVALID (1 to 11).
    static bool is_valid_type(int value) { return value > INVALID && value < TYPE_COUNT; }
    // Every kind but POISON and FREEZE.
    static bool is_good(Type type);
    // Icon path under assets/; the death icon for MANA, HOLY_SHIELD and unknown numbers, empty for INVALID.
    static std::string_view get_icon(int type);
    // Member name in capitals ("POISONING"); empty for unknown numbers.
    static std::string_view get_title(int type);
    static std::optional<Type> from_title(std::string_view name);
    // The same names as (name, value) pairs.
    friend std::span<const EnumMember<Type>> enum_members(Type);
    // A uniformly random good kind other than POWER, MANA and HOLY_SHIELD.
    static Type get_random_stack(engine::Random& random);
};

}  // namespace game
