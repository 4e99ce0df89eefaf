/*
 * Turns tier numbers into display names and content names into tiers; GetName checks the range
 * before indexing and returns "Unknown" untranslated.
 */
#include "game/data/rarity.h"

#include "game/data/enum_member.h"

namespace game {

std::string Rarity::GetName(int value, const Translate& translate) {
    if (!is_valid(value)) return "Unknown";
    std::string_view name = NAMES[static_cast<size_t>(value)];
    return translate ? translate(name) : std::string(name);
}

std::optional<Rarity::Value> Rarity::from_member_name(std::string_view name) {
    return member_from_name<Value>(MEMBER_NAMES, name);
}

}  // namespace game
