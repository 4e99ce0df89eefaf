#include "game/data/rarity.h"

namespace game {

std::string Rarity::GetName(int value, const Translate& translate) {
    if (!is_valid(value)) return "Unknown";
    std::string_view name = NAMES[static_cast<size_t>(value)];
    return translate ? translate(name) : std::string(name);
}

std::optional<Rarity::Value> Rarity::from_member_name(std::string_view name) {
    for (int i = 0; i < COUNT; ++i) {
        if (MEMBER_NAMES[static_cast<size_t>(i)] == name) return static_cast<Value>(i);
    }
    return std::nullopt;
}

}  // namespace game
