/*
 * Turns one battle action into JSON. An action carries its details packed into a single number,
 * and its type decides how that number is read, so unpack switches on the type and mostly hands
 * the number to the matching info class. to_json puts the result beside the type, subject, target
 * and the packed number itself. Values that stand for names are looked up, and UNKNOWN is printed
 * where such a lookup finds nothing.
 */
#include "action_printer.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/fight_info.h"
#include "game/data/events/grid_pos_info.h"

namespace battle_sim {

namespace {

using game::Action;
using nlohmann::ordered_json;

// The position in the list is the value: damage type 1 prints POISON, 4 prints BURN. The order
// therefore has to match the numbering the game uses, or wrong names print without an error.
constexpr std::array<std::string_view, 5> DAMAGE_TYPE_NAMES = {"STANDARD", "POISON", "THORNS", "TRUE_DAMAGE", "BURN"};
constexpr std::array<std::string_view, 3> STATS_MODE_NAMES = {"AUTO", "FORCE_PERMA", "FORCE_BATTLE"};

// A negative value or one past the end gives UNKNOWN: 5 does so in a list of 5 names. The view
// returned points to string literals, so it stays valid after the call.
std::string_view name_in(std::span<const std::string_view> names, int value) {
    return value >= 0 && static_cast<size_t>(value) < names.size() ? names[static_cast<size_t>(value)] : "UNKNOWN";
}

std::string_view stack_name(int type) {
    const std::string_view title = game::BuffStack::get_title(type);
    return title.empty() ? "UNKNOWN" : title;
}

}  // namespace

ordered_json ActionPrinter::unpack(const Action& action) {
    // Starting from an object makes an action without details print {} rather than null. Fields
    // keep the order in which they are added.
    ordered_json fields = ordered_json::object();
    switch (action.type) {
        case Action::MOVE_TO: {
            const auto info = game::GridPosInfo::deserialize(action.data);
            fields["x"] = info.position.x;
            fields["y"] = info.position.y;
            break;
        }
        // Both fight actions are read with the same layout, so they print the same fields. Another
        // type may join a shared case only if it packs its number the same way.
        case Action::FIGHT_PREPARE:
        case Action::FIGHT_DEAL_DAMAGE: {
            const auto info = game::FightInfo::deserialize(action.data);
            fields["row"] = info.row;
            fields["subject_deals_amount"] = info.subject_deals_amount;
            fields["target_deals_amount"] = info.target_deals_amount;
            fields["subject_does_last_hit"] = info.subject_does_last_hit;
            fields["target_does_last_hit"] = info.target_does_last_hit;
            fields["subject_reduction_from_armor"] = info.subject_reduction_from_armor;
            fields["target_reduction_from_armor"] = info.target_reduction_from_armor;
            break;
        }
        case Action::ATTACK_DEAL_DAMAGE:
        case Action::DEAL_DAMAGE: {
            const auto info = game::AttackDealDamageInfo::deserialize(action.data);
            fields["amount"] = info.amount;
            fields["damage_type"] = name_in(DAMAGE_TYPE_NAMES, info.damage_type);
            fields["is_ranged"] = info.is_ranged;
            fields["is_last_hit"] = info.is_last_hit;
            fields["reduction_from_armor"] = info.reduction_from_armor;
            break;
        }
        case Action::CHANGE_STATS: {
            const auto info = game::ChangeStatsInfo::deserialize(action.data);
            fields["health"] = info.health;
            fields["attack"] = info.attack;
            fields["stats_mode"] = name_in(STATS_MODE_NAMES, info.stats_mode);
            break;
        }
        case Action::CHANGE_STACK:
        case Action::CHANGE_STACK_FROM_POISON_CLOUD: {
            const auto info = game::ChangeStackInfo::deserialize(action.data);
            fields["stack"] = stack_name(info.type);
            fields["amount"] = info.amount;
            break;
        }
        case Action::SPAWN_CHARACTER:
        case Action::FAILED_CHARACTER_SPAWN: {
            const auto info = game::CharacterSummonInfo::deserialize(action.data);
            const std::string_view type = game::CharacterData::type_name(info.type);
            fields["type"] = type.empty() ? "UNKNOWN" : type;
            fields["x"] = info.grid_pos.x;
            fields["y"] = info.grid_pos.y;
            fields["side"] = info.is_left_side ? "left" : "right";
            fields["health"] = info.health;
            fields["attack"] = info.attack;
            fields["experience"] = info.experience;
            break;
        }
        case Action::BURN_TILE: {
            const auto info = game::BurnTileActionInfo::deserialize(action.data);
            fields["x"] = info.position.x;
            fields["y"] = info.position.y;
            fields["amount"] = info.amount;
            break;
        }
        case Action::FREEZE_CHANCE:
            // One number holds both facts: its size is the chance, and a minus sign means it
            // froze. -30 prints chance 30 and froze true, 30 prints chance 30 and froze false.
            fields["chance"] = std::llabs(action.data);
            fields["froze"] = action.data < 0;
            break;
        default:
            // Types without a case above show a non-zero number as it is; zero adds no field and
            // leaves the object empty.
            if (action.data != 0) fields["value"] = action.data;
            break;
    }
    return fields;
}

ordered_json ActionPrinter::to_json(const Action& action) {
    ordered_json entry;
    entry["type"] = Action::type_name(action.type);
    entry["subject"] = action.subject;
    entry["target"] = action.target;
    entry["data"] = unpack(action);
    // The packed number as well, so two different actions never print alike.
    entry["raw"] = action.data;
    return entry;
}

}  // namespace battle_sim
