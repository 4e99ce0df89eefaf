#include "game/data/effect_trigger.h"

#include <array>

namespace game {

namespace {
constexpr std::array<std::string_view, EffectTrigger::TRIGGER_COUNT> TRIGGER_NAMES = {
    "INVALID",
    "ON_START_OF_BATTLE",
    "ON_ROW_ACTIVATED",
    "ON_EMPTY_SLOT_AHEAD",
    "ON_ATTACK",
    "ON_DAMAGE_DEALT",
    "ON_DEATH",
    "ON_END_OF_BATTLE",
    "ON_SUMMONED",
    "ON_BOUGHT",
    "ON_SOLD",
    "ON_START_OF_TURN",
    "ON_END_OF_TURN",
    "ON_SHOP_ROLLED",
    "ON_REMOVED_FROM_GRID",
    "ON_EFFECT_TRIGGERED",
    "ON_BUFF_GAINED",
    "ON_DEBUFF_GAINED",
    "ON_FROZEN",
    "ON_ARMOR_REDUCED",
    "ON_COINS_GAINED",
    "ON_HEALTH_GAINED",
    "ON_ARMOR_GAINED",
    "ON_CLEANSE_GAINED",
    "ON_AFTER_ATTACK",
    "ON_CLEANSE_REDUCED",
    "ON_CHARGES_REDUCED",
    "ON_ATTACK_GAINED",
    "ON_THORNS_REDUCED",
    "ON_THORNS_GAINED",
    "ON_LEVEL_UP",
    "ON_THORNS_DAMAGE_DEALT",
    "ON_COINS_SPENT",
    "ON_CHARACTER_FLUNG",
    "ON_CHARACTER_BURNED",
};
}  // namespace

std::string_view EffectTrigger::get_trigger_name(int value) {
    if (!is_valid_trigger(value)) return {};
    return TRIGGER_NAMES[static_cast<size_t>(value)];
}

std::optional<EffectTrigger::Trigger> EffectTrigger::trigger_from_name(std::string_view name) {
    for (int i = 0; i < TRIGGER_COUNT; ++i) {
        if (TRIGGER_NAMES[static_cast<size_t>(i)] == name) return static_cast<Trigger>(i);
    }
    return std::nullopt;
}

}  // namespace game
