/*
 * Fights two squads through the event resolver into a Battle::Data record, and turns such a record
 * into a dictionary and back. A resolution prepares the heroes, copies both squads, then lets the
 * resolver play the shared heroes and collects actions, deaths and damage. Everything in the
 * record is tied together by the hero's index in all_chars: left squad, right squad, then summons.
 * Reading a dictionary back checks that numbering, the payloads and the closing result before a
 * record is returned, so the replay can index by them.
 */
#include "game/battle/battle.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/grid_pos_info.h"

namespace game {

namespace {

namespace fields = engine::json_fields;

constexpr const char* LOG_DOMAIN = "battle";

// Returning nullopt_t lets a failed check log its reason and leave dict_to_data in one return
// statement.
std::nullopt_t refuse(std::string_view why) {
    engine::log::error(LOG_DOMAIN, "saved battle refused: {}", why);
    return std::nullopt;
}

// The heroes of a resolution are the left squad's, the right squad's, then one per
// summon, in the order of the SPAWN_CHARACTER actions that name them.
bool heroes_match(const Battle::Data& data) {
    // With 3 left and 2 right heroes, squads is 5: the first summon must be named 5, the next 6,
    // and the list must then hold exactly 7 heroes. The size check comes first because the loop
    // below indexes all_chars up to squads.
    const size_t squads = data.initial_left_squad.chars.size() + data.initial_right_squad.chars.size();
    if (data.all_chars.size() < squads) return false;
    for (size_t i = 0; i < squads; ++i) {
        // Only the type is compared, because all_chars holds the heroes as the battle left them
        // and their other values may differ from the start.
        if (data.all_chars[i]->data->type != data.hero_at_start(i).data->type) return false;
    }
    size_t next_summon = squads;
    for (const Action& action : data.actions) {
        if (action.type != Action::SPAWN_CHARACTER) continue;
        if (action.target != static_cast<int64_t>(next_summon)) return false;
        ++next_summon;
    }
    return next_summon == data.all_chars.size();
}

bool inside_grid(GridPos cell) {
    return cell.x >= 0 && cell.x < GridPos::GRID_SIZE && cell.y >= 0 && cell.y < GridPos::GRID_SIZE;
}

}  // namespace

// What action.data holds depends on the type, so each case unpacks it in its own form before
// checking it. Types that fall to the default pass unchecked; a new type whose payload picks a
// cell, row or kind needs a case here.
bool Battle::can_show(const Action& action) {
    switch (action.type) {
        case Action::ACTIVATE_ROW: return action.data >= 0 && action.data < GridPos::GRID_SIZE;
        case Action::MOVE_TO: return inside_grid(GridPosInfo::deserialize(action.data).position);
        case Action::SPAWN_CHARACTER:
        case Action::FAILED_CHARACTER_SPAWN: return inside_grid(CharacterSummonInfo::deserialize(action.data).grid_pos);
        case Action::CHANGE_STACK:
        case Action::CHANGE_STACK_FROM_POISON_CLOUD:
            return BuffStack::is_valid_type(ChangeStackInfo::deserialize(action.data).type);
        case Action::ATTACK_DEAL_DAMAGE:
        case Action::DEAL_DAMAGE:
            return AttackDealDamageInfo::deserialize(action.data).damage_type <= AttackDealDamageInfo::BURN;
        case Action::BURN_TILE: {
            const GridPos cell = BurnTileActionInfo::deserialize(action.data).position;
            // Here x may reach 2 * GRID_SIZE - 1, twice the width accepted for moves and summons,
            // while y keeps the range of a single grid.
            return cell.x >= 0 && cell.x < 2 * GridPos::GRID_SIZE && cell.y >= 0 && cell.y < GridPos::GRID_SIZE;
        }
        default: return true;
    }
}

// The closing type is tested first, because data means something else in other actions.
int64_t Battle::Data::get_result() const {
    if (actions.empty() || actions.back().type != Action::BATTLE_RESULT) return 0;
    return actions.back().data;
}

// With 3 left and 2 right heroes, index 4 gives the right squad's hero 1, and index 5 the first
// summon from all_chars. The index must be below all_chars.size(); nothing here checks it.
const Character& Battle::Data::hero_at_start(size_t index) const {
    const auto& left = initial_left_squad.chars;
    const auto& right = initial_right_squad.chars;
    if (index < left.size()) return *left[index];
    if (index < left.size() + right.size()) return *right[index - left.size()];
    return *all_chars[index];
}

bool Battle::Data::is_displayed_left(size_t index) const {
    // A summon's place in the list does not tell its side, so its own flag is used; for squad
    // heroes the index is enough.
    const bool resolver_left =
        is_summon(index) ? all_chars[index]->is_left_side : index < initial_left_squad.chars.size();
    // On two booleans, != flips the side when the display is switched: a hero the resolver had on
    // the left is then shown on the right, and the reverse.
    return should_switch_sides != resolver_left;
}

Battle::Data Battle::resolve_battle(Squad& left_squad, Squad& right_squad, engine::Random& random, int game_round,
                                    EffectActionEnvironment* environment) {
    // This resolver lives for one battle only and draws from the caller's generator, which
    // therefore moves on.
    EventResolver resolver(random);
    return resolve_battle(left_squad, right_squad, resolver, game_round, environment);
}

Battle::Data Battle::resolve_battle(Squad& left_squad, Squad& right_squad, EventResolver& resolver, int game_round,
                                    EffectActionEnvironment* environment) {
    Data data;
    // Left before right fixes the indices that actions, damage totals and hero_at_start rely on.
    // Comparing the squad's address tells which side is being walked.
    for (auto* squad : {&left_squad, &right_squad}) {
        for (const auto& hero : squad->chars) {
            hero->is_left_side = squad == &left_squad;
            hero->prepare_for_battle();
            hero->is_in_battle = true;
            ENGINE_ASSERT(
                hero->get_health(Character::FORCE_PERMA) > 0 && hero->get_health(Character::FORCE_BATTLE) > 0 &&
                    hero->get_attack(Character::FORCE_PERMA) > 0 && hero->get_attack(Character::FORCE_BATTLE) > 0,
                "every hero enters a battle with health and attack above 0");
            // This shares the pointer and makes no copy, so what the resolver changes shows on the
            // caller's squad too.
            data.all_chars.push_back(hero);
        }
    }
    // The copies are taken after preparation and before the resolver runs. Earlier, they would
    // miss prepare_for_battle; later, they would show the end of the battle as its start.
    data.initial_left_squad = left_squad.clone();
    data.initial_right_squad = right_squad.clone();

    // The current setup is read and only two fields are replaced, so other settings a caller made
    // on its resolver stay in force.
    EventResolver::Setup setup = resolver.setup();
    setup.game_round = game_round;
    setup.action_environment = environment;
    resolver.configure(setup);
    // The resolver works on data.all_chars itself, and summons join its end. The flags, deaths and
    // statistics below describe this run, so they are read after it.
    data.actions = resolver.resolve({Event(Event::START_BATTLE)}, data.all_chars);
    data.was_aborted = resolver.was_aborted();
    data.left_side_deaths = resolver.world_state().left_side_deaths;
    data.right_side_deaths = resolver.world_state().right_side_deaths;
    // Summons count too: 5 squad heroes and 2 summons need 7 records, in the order of all_chars.
    ENGINE_ASSERT(resolver.stats().size() == data.all_chars.size(), "one damage record per hero");
    data.damage_dealt_total.reserve(resolver.stats().size());
    for (const CharacterStats& stats : resolver.stats()) data.damage_dealt_total.push_back(stats.total_damage_dealt());
    return data;
}

// The abort flag and the death counts are left out, so a record read back has their defaults.
// Heroes and damage totals are written in the same order, as their positions link them.
nlohmann::ordered_json Battle::data_to_dict(const Data& data) {
    nlohmann::ordered_json dict;
    dict["initial_left_squad"] = data.initial_left_squad.to_dict();
    dict["initial_right_squad"] = data.initial_right_squad.to_dict();
    nlohmann::ordered_json actions = nlohmann::ordered_json::array();
    for (const Action& action : data.actions) actions.push_back(action.to_ints());
    dict["actions"] = std::move(actions);
    nlohmann::ordered_json chars = nlohmann::ordered_json::array();
    for (const auto& hero : data.all_chars) chars.push_back(Squad::char_to_dict(*hero));
    dict["all_chars"] = std::move(chars);
    dict["damage_dealt_total"] = data.damage_dealt_total;
    dict["should_switch_sides"] = data.should_switch_sides;
    return dict;
}

// Checks run in order of need: squads, heroes, actions against the hero count, then the summons
// against the actions. The first failure ends the reading and nothing partial is returned.
std::optional<Battle::Data> Battle::dict_to_data(const nlohmann::json& dict, const Squad::DefinitionLookup& lookup) {
    if (!dict.is_object()) return refuse("not a dictionary");
    Data data;
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* left = fields::member(dict, "initial_left_squad");
    const nlohmann::json* right = fields::member(dict, "initial_right_squad");
    // A missing or malformed squad is read as an empty dictionary, so Squad::from_dict decides
    // whether that is acceptable. The boolean marks the left squad.
    auto left_squad = Squad::from_dict(left && left->is_object() ? *left : empty, true, lookup);
    auto right_squad = Squad::from_dict(right && right->is_object() ? *right : empty, false, lookup);
    if (!left_squad || !right_squad) return refuse("a squad cannot fight");
    data.initial_left_squad = std::move(*left_squad);
    data.initial_right_squad = std::move(*right_squad);

    if (const nlohmann::json* chars = fields::member(dict, "all_chars"); chars && chars->is_array()) {
        for (size_t i = 0; i < chars->size(); ++i) {
            auto hero = Squad::dict_to_char((*chars)[i], lookup, "all_chars[" + std::to_string(i) + "]");
            if (!hero) return refuse("an unusable hero");
            data.all_chars.push_back(std::move(hero));
        }
    }
    // Taken once the heroes are read, as each action's hero indices are checked against it.
    const int count = static_cast<int>(data.all_chars.size());

    if (const nlohmann::json* actions = fields::member(dict, "actions"); actions && actions->is_array()) {
        for (const auto& entry : *actions) {
            auto action = Action::from_json(entry);
            if (!action) return refuse("an action that does not fit");
            if (!action->indices_within(count)) return refuse("an action names a hero that is not there");
            if (!can_show(*action)) return refuse("an action names a cell, row or kind that does not exist");
            data.actions.push_back(*action);
        }
    }
    // A missing or non-array action list leaves data.actions empty and is refused here. The test
    // for empty must precede back().
    if (data.actions.empty() || data.actions.back().type != Action::BATTLE_RESULT)
        return refuse("the actions do not end with the battle's result");
    if (data.actions.back().data < -1 || data.actions.back().data > 1)
        return refuse("the battle's result is not -1, 0 or 1");
    // Needs both the heroes and the actions, since each summon is matched to the SPAWN_CHARACTER
    // action that names it.
    if (!heroes_match(data)) return refuse("the heroes are not the squads' heroes and their summons");

    if (const nlohmann::json* damage = fields::member(dict, "damage_dealt_total"); damage && damage->is_array()) {
        for (const auto& entry : *damage) {
            const auto total = fields::integer(entry);
            if (!total) return refuse("a damage total is not an integer");
            data.damage_dealt_total.push_back(*total);
        }
    }
    // A missing damage list counts as empty, so it is refused whenever there are heroes.
    if (static_cast<int>(data.damage_dealt_total.size()) != count)
        return refuse("the damage list does not match the heroes");

    // An absent flag keeps the default, false, and does not refuse the battle.
    if (const auto flag = fields::boolean_at(dict, "should_switch_sides")) data.should_switch_sides = *flag;
    return data;
}

}  // namespace game
