/*
 * Answers questions about stack kinds: name, icon, good or bad, and a random good kind. Names and
 * icons come from two tables indexed by the kind's number, so both must keep the order of the
 * enum.
 */
#include "game/data/buff_stack.h"

#include <algorithm>

#include "game/data/enum_member.h"
namespace game {

namespace {
constexpr std::array<std::string_view, BuffStack::TYPE_COUNT> TITLES = {
    "INVALID",     "ARMOR",  "POWER",    "MANA",    "POISON", "POISONING",
    "HOLY_SHIELD", "FREEZE", "FREEZING", "CLEANSE", "THORNS", "BURNING",
};
constexpr std::array<std::string_view, BuffStack::TYPE_COUNT> ICONS = {
    "",
    "sprites/icons/armor.png",
    "sprites/icons/power.png",
    BuffStack::FALLBACK_ICON,
    "sprites/icons/poison.png",
    "sprites/icons/poisoning.png",
    BuffStack::FALLBACK_ICON,
    "sprites/icons/freeze.png",
    "sprites/icons/freezing.png",
    "sprites/icons/cleanse.png",
    "sprites/icons/thorns.png",
    "sprites/icons/burning.png",
};
}  // namespace

bool BuffStack::is_good(Type type) {
    return std::find(bad_buffs.begin(), bad_buffs.end(), type) == bad_buffs.end();
}

std::string_view BuffStack::get_icon(int type) {
    // The parameter is a plain int, so the range test has to come before the index: -1 or 12 gives
    // the fallback icon.
    if (type < 0 || type >= TYPE_COUNT) return FALLBACK_ICON;
    return ICONS[static_cast<size_t>(type)];
}

std::string_view BuffStack::get_title(int type) {
    return member_of_number(TITLES, type);
}

std::span<const EnumMember<BuffStack::Type>> enum_members(BuffStack::Type) {
    return NumberedMembers<BuffStack::Type, TITLES>::TABLE;
}

std::optional<BuffStack::Type> BuffStack::from_title(std::string_view name) {
    return member_from_name<Type>(TITLES, name);
}

BuffStack::Type BuffStack::get_random_stack(engine::Random& random) {
    Type candidate = INVALID;
    // Draws from 1 to 11 until ARMOR, POISONING, FREEZING, CLEANSE, THORNS or BURNING comes up, so
    // the number of draws varies between calls. A kind added to the enum is eligible unless it is
    // excluded here or in bad_buffs.
    while (candidate == INVALID || !is_good(candidate) || candidate == POWER || candidate == MANA ||
           candidate == HOLY_SHIELD) {
        candidate = static_cast<Type>(random.randi_range(1, TYPE_COUNT - 1));
    }
    return candidate;
}

}  // namespace game
