#include "game/data/rarity.h"

#include "game/data/member_names.h"
namespace game {

std::string Rarity::GetName(int value, const Translate& translate) {
    if (!is_valid(value)) return "Unknown";
    std::string_view name = NAMES[static_cast<size_t>(value)];
    return translate ? translate(name) : std::string(name);
}

std::optional<Rarity::Value> Rarity::from_member_name(std::string_view name) {
    if (auto number = number_of_member(MEMBER_NAMES, name)) return static_cast<Value>(*number);
    return std::nullopt;
}

}  // namespace game
