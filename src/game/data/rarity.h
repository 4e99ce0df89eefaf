#pragma once
// The five rarity tiers of heroes, rewards and items. The numbers are stored
// in saves, squads and packed payloads and double as offsets (base cost,
// sell prices, odds), so they never change.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include "game/data/enum_member.h"
#include "game/data/text_mark.h"

namespace game {

class Rarity {
public:
    enum Value { COMMON = 0, UNCOMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4 };
    static constexpr int COUNT = 5;

    struct Color {
        float r, g, b, a;
    };

    // Outline of hero sprites and tint of item icons.
    static constexpr std::array<Color, COUNT> COLORS = {{
        {0.9f, 0.9f, 0.9f, 1.0f},
        {0.467f, 0.69f, 0.165f, 1.0f},
        {0.118f, 0.565f, 1.0f, 1.0f},
        {0.839f, 0.102f, 0.533f, 1.0f},
        {0.929f, 0.482f, 0.224f, 1.0f},
    }};
    // Gem icons (12 x 12, drawn at three times scale), as paths under assets/.
    static constexpr std::array<std::string_view, COUNT> ICONS = {
        "sprites/icons/rarity_1.png", "sprites/icons/rarity_2.png", "sprites/icons/rarity_3.png",
        "sprites/icons/rarity_4.png", "sprites/icons/rarity_5.png",
    };
    // Panel style variations of the interface theme.
    static constexpr std::array<std::string_view, COUNT> PANELS = {
        "PanelTier1", "PanelTier2", "PanelTier3", "PanelTier4", "PanelTier5",
    };
    // Fixed English names; part of stored statistic keys, so never translated here (shown translated).
    static constexpr std::array<std::string_view, COUNT> NAMES = {
        mark_text("Common"), mark_text("Uncommon"), mark_text("Rare"), mark_text("Epic"), mark_text("Legendary"),
    };
    // Member names as content files write them ("EPIC").
    static constexpr std::array<std::string_view, COUNT> MEMBER_NAMES = {
        "COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY",
    };

    using Translate = std::function<std::string(std::string_view)>;

    static bool is_valid(int value) { return value >= 0 && value < COUNT; }
    // The tier's name passed through the translation (none: untranslated); "Unknown" for other numbers.
    static std::string GetName(int value, const Translate& translate = {});
    // Member name to value, for content; none when unknown.
    static std::optional<Value> from_member_name(std::string_view name);
    friend constexpr std::span<const EnumMember<Value>> enum_members(Value) {
        return NumberedMembers<Value, MEMBER_NAMES>::TABLE;
    }
};

}  // namespace game
