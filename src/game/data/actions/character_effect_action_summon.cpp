/*
 * Turns a run into one TRY_SUMMON event by settling the hero type, then the cell, the experience,
 * and last the health and attack. A type without a loaded definition ends in a prevented event
 * instead. The random type and the random cell draw from the same generator, so the type must stay
 * first to keep results the same for a given generator state. The settings are checked separately
 * by validate, which adds the test of the fixed hero type to the common checks.
 */
#include "game/data/actions/character_effect_action_summon.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/character.h"
#include "game/data/events/character_summon_info.h"

namespace game {

namespace {

// Whether a hero of the list, of either side, on the grid and not marked dead stands at the cell.
bool is_cell_taken_by_anyone(const CharacterEffectAction::CharacterList& chars, GridPos cell) {
    return std::any_of(chars.begin(), chars.end(), [&](const auto& hero) {
        return hero->is_on_grid() && !hero->is_marked_dead && hero->get_grid_pos() == cell;
    });
}

}  // namespace

// A name's place in its table is its number, here and in the three lookups below, so the tables
// must keep the order of the enumerations: 8 gives FRONTMOST_SAME_ROW.
std::string_view CharacterEffectActionSummon::spawn_position_type_name(int value) {
    return member_of_number(SPAWN_POSITION_TYPE_NAMES, value);
}
std::string_view CharacterEffectActionSummon::character_selector_name(int value) {
    return member_of_number(CHARACTER_SELECTOR_NAMES, value);
}
std::optional<CharacterEffectActionSummon::SpawnPositionType>
CharacterEffectActionSummon::spawn_position_type_from_name(std::string_view name) {
    return member_from_name<SpawnPositionType>(SPAWN_POSITION_TYPE_NAMES, name);
}
std::optional<CharacterEffectActionSummon::CharacterSelector> CharacterEffectActionSummon::character_selector_from_name(
    std::string_view name) {
    return member_from_name<CharacterSelector>(CHARACTER_SELECTOR_NAMES, name);
}

// random_type matters with FIXED alone; the other selectors copy the type of a hero the trigger
// gives. A random type is drawn anew on each call, so a second call can give another hero.
CharacterData::Type CharacterEffectActionSummon::get_character_type(const EffectActionEnvironment& environment,
                                                                    engine::Random& random, const Character&,
                                                                    const Character* subject, const Character* target,
                                                                    int64_t) const {
    switch (character_selector) {
        case CharacterSelector::FIXED:
            if (random_type) {
                const auto pool = environment.get_characters_from_rarity(random_rarity);
                // An empty pool ends here, before anything is drawn from the generator.
                if (pool.empty()) {
                    engine::log::warning("actions", "no hero of rarity {} is loaded to summon",
                                         static_cast<int>(random_rarity));
                    return CharacterData::INVALID;
                }
                return random.pick(pool)->type;
            }
            return character_type;
        case CharacterSelector::SUBJECT:
            // A missing hero leaves the switch and reaches the warning and INVALID at the end, as
            // TARGET does below.
            if (subject) return subject->data->type;
            break;
        case CharacterSelector::TARGET:
            if (target) return target->data->type;
            break;
    }
    engine::log::warning("actions", "a summon takes its hero from a hero the trigger does not give");
    return CharacterData::INVALID;
}

int CharacterEffectActionSummon::get_health_amount(const EffectActionEnvironment& environment,
                                                   const Character& receiver, const Character* other,
                                                   int64_t trigger_amount, int filter_count) const {
    // Here -1 is a marker and not an amount: _append_events takes a value below 0 as the request
    // for the definition's health. Attack uses the same marker.
    if (!override_health) return -1;
    return get_amount(environment, receiver, other, trigger_amount, filter_count, health_type, health_modifier);
}

int CharacterEffectActionSummon::get_attack_amount(const EffectActionEnvironment& environment,
                                                   const Character& receiver, const Character* other,
                                                   int64_t trigger_amount, int filter_count) const {
    if (!override_attack) return -1;
    return get_amount(environment, receiver, other, trigger_amount, filter_count, attack_type, attack_modifier);
}

int CharacterEffectActionSummon::get_experience_amount(const EffectActionEnvironment& environment,
                                                       const Character& receiver, const Character* other,
                                                       int64_t trigger_amount, int filter_count) const {
    // There is no override flag and no limit here; _append_events brings the result into the
    // allowed range.
    return get_amount(environment, receiver, other, trigger_amount, filter_count, experience_type, experience_modifier);
}

GridPos CharacterEffectActionSummon::clamp_to_grid(GridPos cell) {
    constexpr int LAST = GridPos::GRID_SIZE - 1;
    // The coordinates are limited one by one, so x -1 becomes 0 while a valid y stays as it is.
    return GridPos{std::clamp(cell.x, 0, LAST), std::clamp(cell.y, 0, LAST)};
}

bool CharacterEffectActionSummon::is_grid_pos_free(const CharacterList& chars, GridPos cell, bool is_left_side) {
    // The bounds of the grid are not tested: a cell outside it counts as free, so callers must
    // pass cells within it.
    return std::none_of(chars.begin(), chars.end(), [&](const auto& hero) {
        return hero->is_on_grid() && !hero->is_marked_dead && hero->is_left_side == is_left_side &&
               hero->get_grid_pos() == cell;
    });
}

// Columns count from the front and rows from the top, so x - 1 is one step ahead and y - 1 one
// step up. Most rules name a cell without asking whether it is taken.
GridPos CharacterEffectActionSummon::get_spawn_pos(engine::Random& random, const Character& receiver,
                                                   const Character* target, int64_t, const CharacterList& chars) const {
    const GridPos own = receiver.get_grid_pos();
    const int x = own.x;
    const int y = own.y;
    GridPos cell = own;
    switch (spawn_pos) {
        case SpawnPositionType::SAME:
            // SAME prefers the cell one step ahead: a receiver in column 2 asks for column 1
            // unless a hero of either side, not marked dead, stands at those coordinates.
            // Otherwise, and in column 0, its own cell is requested.
            if (x > 0 && !is_cell_taken_by_anyone(chars, GridPos{x - 1, y})) cell = GridPos{x - 1, y};
            break;
        // From column 0 this gives -1, which the clamp at the end turns back into the receiver's
        // own cell. BEHIND, ABOVE and BELOW meet the other edges in the same way.
        case SpawnPositionType::AHEAD: cell = GridPos{x - 1, y}; break;
        case SpawnPositionType::BEHIND: cell = GridPos{x + 1, y}; break;
        case SpawnPositionType::FIRST_COLUMN: cell = GridPos{0, y}; break;
        case SpawnPositionType::ABOVE: cell = GridPos{x, y - 1}; break;
        case SpawnPositionType::BELOW: cell = GridPos{x, y + 1}; break;
        case SpawnPositionType::RANDOM_FREE: {
            // Free cells are listed row by row and drawn by their place in the list, so changing
            // the loop order changes which cell a given draw means.
            std::vector<GridPos> free;
            for (int row = 0; row < GridPos::GRID_SIZE; ++row) {
                for (int column = 0; column < GridPos::GRID_SIZE; ++column) {
                    const GridPos candidate{column, row};
                    // Heroes marked dead still hold their cell here.
                    const bool taken = std::any_of(chars.begin(), chars.end(), [&](const auto& hero) {
                        return hero->is_left_side == receiver.is_left_side && hero->is_on_grid() &&
                               hero->get_grid_pos() == candidate;
                    });
                    if (!taken) free.push_back(candidate);
                }
            }
            if (!free.empty()) return random.pick(free);
            // With no free cell, any cell of the grid is requested, in two draws with the column
            // before the row.
            const int column = static_cast<int>(random.randi_range(0, GridPos::GRID_SIZE - 1));
            const int row = static_cast<int>(random.randi_range(0, GridPos::GRID_SIZE - 1));
            return GridPos{column, row};
        }
        case SpawnPositionType::TARGET:
            if (target) {
                // Just the coordinates are taken over: the summon stays on the receiver's side
                // even when the target stands on the other one.
                cell = target->get_grid_pos();
            } else {
                engine::log::warning("actions", "a summon at the target's cell without a target uses its own cell");
            }
            break;
        case SpawnPositionType::FRONTMOST_SAME_ROW:
            // Searches from the front up to the column before the receiver's: in column 2, with
            // column 0 taken and column 1 free, it requests column 1. When none is free, the
            // receiver's own cell remains.
            for (int column = 0; column < x; ++column) {
                if (is_grid_pos_free(chars, GridPos{column, y}, receiver.is_left_side)) {
                    cell = GridPos{column, y};
                    break;
                }
            }
            break;
    }
    // Every rule already gives a cell of the grid for a receiver on it; this keeps a receiver
    // off the grid (which content never sends) from requesting a cell outside it.
    return clamp_to_grid(cell);
}

void CharacterEffectActionSummon::_append_events(const Run& run, std::vector<Event>& out) const {
    const EffectActionEnvironment& environment = run.environment;
    CharacterSummonInfo info;
    info.type =
        get_character_type(run.environment, run.context.random, run.receiver, run.subject, run.target, run.amount);
    const std::shared_ptr<const CharacterData> data =
        environment.get_character_data(static_cast<CharacterData::Type>(info.type));
    // The definition supplies the base stats, so the run stops here without it, before
    // get_spawn_pos can use the generator.
    if (!data) {
        engine::log::warning("actions", "no hero definition is loaded to summon type {}", info.type);
        out.push_back(prevented_event(run.receiver_id));
        return;
    }
    info.grid_pos = get_spawn_pos(run.context.random, run.receiver, run.target, run.amount, run.chars);
    info.is_left_side = run.receiver.is_left_side;
    // A hero's experience lies in 0..5; the health and attack below build on the value it gets.
    info.experience =
        std::clamp(get_experience_amount(environment, run.receiver, run.target, run.amount, run.filter_count), 0,
                   Character::MAX_EXPERIENCE);
    // The overrides get no other hero, while the experience above is measured with the trigger's
    // target.
    info.health = get_health_amount(environment, run.receiver, nullptr, run.amount, run.filter_count);
    // Experience is added to the definition's value alone: health 4 with experience 2 gives 6,
    // while an override of 4 stays 4. Attack follows the same rule.
    if (info.health < 0) info.health = data->health + info.experience;
    info.attack = get_attack_amount(environment, run.receiver, nullptr, run.amount, run.filter_count);
    if (info.attack < 0) info.attack = data->attack + info.experience;
    out.emplace_back(Event::TRY_SUMMON, CharacterSummonInfo::serialize(info), -1, run.receiver_id);
}

// Each failed check adds its own issue and the rest still run, so one pass reports several bad
// settings together.
void CharacterEffectActionSummon::_validate_summon(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    const int selector = static_cast<int>(character_selector);
    // The selector is stored by number in content, so a value outside the enumeration is possible
    // and is tested as an integer.
    if (selector < 0 || selector >= CHARACTER_SELECTOR_COUNT) {
        issues.push_back(fmt::format("character_selector: unknown selector {}", selector));
    }
    if (!Rarity::is_valid(random_rarity)) {
        issues.push_back(fmt::format("random_rarity: unknown rarity {}", static_cast<int>(random_rarity)));
    }
    const int position = static_cast<int>(spawn_pos);
    if (position < 0 || position >= SPAWN_POSITION_TYPE_COUNT) {
        issues.push_back(fmt::format("spawn_pos: unknown position {}", position));
    }
    // The type of an unused override is not checked, as get_health_amount returns before reading
    // it; the same holds for attack.
    if (override_health) _check_amount_type(issues, "health_type", health_type, false);
    if (override_attack) _check_amount_type(issues, "attack_type", attack_type, false);
    _check_amount_type(issues, "experience_type", experience_type);
}

void CharacterEffectActionSummon::validate(std::vector<std::string>& issues) const {
    _validate_summon(issues);
    // character_type is read just in this case, so its default INVALID is no issue for a random
    // type or one taken from the subject or target.
    const bool fixed_type = character_selector == CharacterSelector::FIXED && !random_type;
    if (fixed_type && (character_type == CharacterData::INVALID || !CharacterData::is_valid_type(character_type))) {
        issues.emplace_back("character_type: a fixed summon names no hero type");
    }
}

}  // namespace game
