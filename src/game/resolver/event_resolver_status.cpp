// Side effects of hits and positions driven by buff stacks: poison ticks,
// passing on poisoning, freezing and burning, burning tiles, thorns, armour
// wear, freeze rolls and the satyr factor. Also the developer event log.

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/resolver/event_resolver.h"

namespace game {

namespace {

// Unlike the self-caused change, the three roles are given separately here; the checks below pass
// -1 where there is no receiver.
Event change_stack(BuffStack::Type type, int amount, int receiver, int subject, int target) {
    return Event(Event::CHANGE_STACK, ChangeStackInfo(type, amount).get_serialized(), receiver, subject, target);
}

Event damage(int amount, AttackDealDamageInfo::DamageType type, int receiver, int subject, int target) {
    AttackDealDamageInfo info(amount);
    info.damage_type = type;
    return Event(Event::DEAL_DAMAGE, info.get_serialized(), receiver, subject, target);
}

// The list form of an appending check.
template <typename Append>
std::vector<Event> listed(Append append) {
    // The list comes back in stack order: its last event is the one to handle first.
    std::vector<Event> out;
    append(out);
    return out;
}

}  // namespace

void EventResolver::check_for_poison(int hero, std::vector<Event>& out) {
    const Character& character = _character(hero);
    if (character.is_marked_dead) return;
    // Read once, so the later drop of the stack does not lower the damage. A hero with 4 poison is
    // dealt 4 and keeps 3 stacks.
    const int poison = character.get_stack_amount(BuffStack::POISON);
    if (poison <= 0) return;
    // The stack drops first, then the poison fixed now is dealt.
    out.push_back(damage(poison, AttackDealDamageInfo::POISON, hero, hero, hero));
    out.push_back(change_stack(BuffStack::POISON, -1, hero, hero, hero));
}

std::vector<Event> EventResolver::check_for_poison(int hero) {
    return listed([&](std::vector<Event>& out) { check_for_poison(hero, out); });
}

// Moves stacks from attacker to target, changing their kind on the way. A close hit passes on the
// whole stack, a ranged one no more than ranged_limit: with 5 stacks and a limit of 2, the target
// gets 2 and the attacker keeps 3.
void EventResolver::_check_for_passing_stack(int attacker, int target, bool is_thrown, bool is_ranged,
                                             BuffStack::Type passed, BuffStack::Type received, int ranged_limit,
                                             std::vector<Event>& out) {
    // A dead target receives nothing, and the attacker keeps its stacks for a later hit.
    if (_character(target).is_marked_dead) return;
    int amount = _character(attacker).get_stack_amount(passed);
    if (is_ranged) amount = std::min(amount, ranged_limit);
    if (amount <= 0) return;
    // For a thrown hit the attacker is named as the cause; otherwise the target stands as its own
    // subject.
    out.push_back(change_stack(received, amount, -1, is_thrown ? attacker : target, target));
    // Pushed last, so the attacker's loss is handled before the target's gain.
    out.push_back(change_stack(passed, -amount, -1, attacker, attacker));
}

void EventResolver::check_for_poisoning(int attacker, int target, bool is_thrown, bool is_ranged,
                                        std::vector<Event>& out) {
    _check_for_passing_stack(attacker, target, is_thrown, is_ranged, BuffStack::POISONING, BuffStack::POISON,
                             RANGED_POISONING_AMOUNT, out);
}

std::vector<Event> EventResolver::check_for_poisoning(int attacker, int target, bool is_thrown, bool is_ranged) {
    return listed([&](std::vector<Event>& out) { check_for_poisoning(attacker, target, is_thrown, is_ranged, out); });
}

void EventResolver::check_for_freezing(int attacker, int target, bool is_thrown, bool is_ranged,
                                       std::vector<Event>& out) {
    _check_for_passing_stack(attacker, target, is_thrown, is_ranged, BuffStack::FREEZING, BuffStack::FREEZE,
                             RANGED_FREEZING_AMOUNT, out);
}

std::vector<Event> EventResolver::check_for_freezing(int attacker, int target, bool is_thrown, bool is_ranged) {
    return listed([&](std::vector<Event>& out) { check_for_freezing(attacker, target, is_thrown, is_ranged, out); });
}

void EventResolver::check_for_burning(int attacker, int target, bool is_ranged, std::vector<Event>& out) {
    // A killing blow still sets the victim's cell on fire.
    int amount = _character(attacker).get_stack_amount(BuffStack::BURNING);
    if (is_ranged) amount = std::min(amount, RANGED_BURN_AMOUNT);
    // An attacker without BURNING leaves the cell alone and queues nothing.
    if (amount <= 0) return;
    out.emplace_back(Event::BURN_TILE, amount, -1, attacker, target);
    // The attacker pays exactly what it puts on the cell. Pushed last, this loss is handled before
    // the tile catches fire.
    out.push_back(change_stack(BuffStack::BURNING, -amount, -1, attacker, attacker));
}

std::vector<Event> EventResolver::check_for_burning(int attacker, int target, bool is_ranged) {
    return listed([&](std::vector<Event>& out) { check_for_burning(attacker, target, is_ranged, out); });
}

void EventResolver::check_for_thorns(int attacker, int target, std::vector<Event>& out) {
    // A dead attacker is not struck again, and a frozen target does not strike back.
    if (_character(attacker).is_marked_dead || is_frozen(target)) return;
    const int thorns = _character(target).get_stack_amount(BuffStack::THORNS);
    if (thorns <= 0) return;
    // The notifications run after the answer, so they go below it.
    emit_event_sorted(Event::THORNS_REDUCED, thorns, target);
    // The whole stack hits back, but the stack loses only one.
    out.push_back(damage(thorns, AttackDealDamageInfo::THORNS, -1, target, attacker));
    // With 4 thorns the attacker is dealt 4 and the target keeps 3. The loss is handled before the
    // damage, whose amount is already fixed in its event.
    out.push_back(change_stack(BuffStack::THORNS, -1, -1, target, target));
}

// Besides returning the answer, this form also puts the THORNS_REDUCED notifications on the
// pending stack, as emit_event_sorted does not write to the list.
std::vector<Event> EventResolver::check_for_thorns(int attacker, int target) {
    return listed([&](std::vector<Event>& out) { check_for_thorns(attacker, target, out); });
}

// Burns a hero for the fire on its cell, with cleanse taking effect first. A tile of 7 against 2
// cleanse: 2 go from both, 5 burn on, the tile loses 3 more and keeps 2, and the hero is dealt 5
// if no enemy satyr raises it.
void EventResolver::check_for_burn(int hero, std::vector<Event>& out) {
    const Character& character = _character(hero);
    const BurnTile* tile = _world_state.burn_tiles.get_tile(character.get_grid_pos(), character.is_left_side);
    if (!tile || tile->amount <= 0 || character.is_marked_dead) return;
    int burn = tile->amount;
    // Built in the order the steps run, then turned around in place.
    const size_t first = out.size();
    const int cleanse = character.get_stack_amount(BuffStack::CLEANSE);
    if (cleanse > 0) {
        // Cleanse and fire cancel one for one. If the cleanse covers the whole tile, burn drops to
        // 0 and neither damage nor a burned notification follows.
        const int used = std::min(cleanse, burn);
        out.push_back(change_stack(BuffStack::CLEANSE, -used, hero, hero, hero));
        burn -= used;
        out.emplace_back(Event::BURN_TILE, -used, -1, hero, hero);
    }
    if (burn > 0) {
        // Half of the burn, rounded half away from zero, at least 1.
        const int loss = std::max(1, (burn * BURN_REDUCTION + 50) / 100);
        out.emplace_back(Event::BURN_TILE, -loss, -1, hero, hero);
        // The satyr factor raises the damage but not the tile's loss. The cast drops the fraction:
        // 3 at a factor of 1.5 is 4.5 and deals 4.
        const int dealt = static_cast<int>(burn * get_satyr_factor(character.is_left_side));
        out.push_back(damage(dealt, AttackDealDamageInfo::BURN, -1, hero, hero));
        _append_sorted(out, Event(Event::EMIT_CHARACTER_BURNED, dealt, -1, -1, hero), true);
    }
    // Reversed as a whole, so the steps run in the order built (which turns the emission around too).
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

std::vector<Event> EventResolver::check_for_burn(int hero) {
    return listed([&](std::vector<Event>& out) { check_for_burn(hero, out); });
}

// The hero passed in must be the one at index, since the armour is read from the reference but the
// loss is sent to the index.
void EventResolver::reduce_armor_after_dmg(int index, const Character& hero, int damage_before_armor) {
    const int armor = hero.get_stack_amount(BuffStack::ARMOR);
    if (armor <= 0) return;
    // Half the damage before armour, rounded down, but at least 1 and at most what is held. Damage
    // 7 against 10 armour costs 3, damage 1 costs 1, and damage 20 against 4 armour costs 4.
    const int loss = std::min(armor, std::max(1, damage_before_armor / 2));
    _push(change_stack(BuffStack::ARMOR, -loss, -1, index, index));
}

bool EventResolver::_is_active_enemy_satyr(int index, bool is_left_side) const {
    const Character& hero = _character(index);
    // A copied effect counts if either its data or its own type says satyr; the data may be absent
    // and is tested before use.
    const bool copies_satyr =
        hero.effect_copy && ((hero.effect_copy->data && hero.effect_copy->data->type == CharacterData::SATYR) ||
                             hero.effect_copy->type == CharacterData::SATYR);
    if (hero.data->type != CharacterData::SATYR && !copies_satyr) return false;
    // is_left_side names the side that suffers, so only satyrs on the other side count. Dying or
    // being frozen ends a satyr's influence at once, as nothing is cached.
    return !hero.is_marked_dead && hero.is_left_side != is_left_side && !is_frozen(index);
}

std::vector<int> EventResolver::get_active_enemy_satyrs(bool is_left_side) const {
    std::vector<int> satyrs;
    for (size_t i = 0; i < _chars->size(); ++i) {
        if (_is_active_enemy_satyr(static_cast<int>(i), is_left_side)) satyrs.push_back(static_cast<int>(i));
    }
    return satyrs;
}

double EventResolver::get_satyr_factor(bool is_left_side) const {
    // Counted in place: the factor is asked for on every poison, burn and freeze roll.
    double factor = 1.0;
    for (size_t i = 0; i < _chars->size(); ++i) {
        if (!_is_active_enemy_satyr(static_cast<int>(i), is_left_side)) continue;
        // Keeps the table index in range: a level below 1 uses the first power and one beyond the
        // table the last.
        const int level =
            std::clamp(_character(static_cast<int>(i)).get_level(), 1, static_cast<int>(SATYR_POWERS.size()));
        // Powers add up rather than multiply: two satyrs of 0.5 each give 2.0, not 2.25. Without a
        // satyr the factor stays 1.0.
        factor += SATYR_POWERS[static_cast<size_t>(level - 1)];
    }
    return factor;
}

bool EventResolver::freeze_by_chance(int hero, int freeze_amount) {
    if (freeze_amount <= 0) return false;
    // The hero freezes if the roll is at most scaled. With 3 stacks and a factor of 1.5, 4.5 is
    // cut to 4, so rolls 1 to 4 freeze it; from 10 upwards it cannot escape.
    const int64_t roll = _random->randi_range(1, 10);
    const Character& character = _character(hero);
    const int scaled = static_cast<int>(freeze_amount * get_satyr_factor(character.is_left_side));
    if (roll > scaled) {
        // The sign carries the outcome: 0 or more means the hero escaped, below 0 that it froze. A
        // freeze needs a scaled value of at least 1, so its negative is never 0. An escape costs
        // no stacks.
        _actions.emplace_back(Action::FREEZE_CHANCE, scaled, hero);
        return false;
    }
    _actions.emplace_back(Action::FREEZE_CHANCE, -scaled, hero);
    // Written at once and not through an event, so events handled after this one already find the
    // hero frozen.
    _world_state.freeze_states[static_cast<size_t>(hero)] = FreezeState{true, FREEZE_ROW_TURNS};
    // Uses up no more than MAX_FREEZE_STACKS_USED and no more than was rolled with. Pushed below
    // the emission, so the frozen notifications are handled before the stack drops.
    _push(change_stack(BuffStack::FREEZE, -std::min(freeze_amount, MAX_FREEZE_STACKS_USED), -1, hero, hero));
    emit_event_sorted(Event::EMIT_CHARACTER_FROZEN, 0, -1, hero);
    return true;
}

std::string EventResolver::pretty_print_char(const Character* character) {
    if (!character) return "<none>";
    const GridPos pos = character->get_grid_pos();
    return fmt::format("{} Lvl {} [{}, {}, {}] {}", character->data->get_type_name(), character->get_level(), pos.x,
                       pos.y, character->is_left_side ? "left" : "right", character->is_marked_dead ? "dead" : "alive");
}

void EventResolver::add_to_event_log(const Event& event) {
    auto print = [this](int index) {
        const bool known = _chars && index >= 0 && static_cast<size_t>(index) < _chars->size();
        return pretty_print_char(known ? (*_chars)[static_cast<size_t>(index)].get() : nullptr);
    };
    // Formatted right away, so the line keeps the level, place and state the heroes had when the
    // event was logged.
    _event_log.push_back(fmt::format("{} (rec: {}, sub: {}, tar: {}, data: {})", Event::type_name(event.type),
                                     print(event.receiver), print(event.subject), print(event.target), event.data));
}

bool EventResolver::save_event_log(const std::filesystem::path& path) const {
    // An older log at this path is replaced, and binary mode keeps the line ends the same on each
    // platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : _event_log) file << line << '\n';
    // Closed before the test, because buffered text may fail only when it is flushed. A file that
    // could not be opened is caught by the same test.
    file.close();
    if (!file) {
        engine::log::error("resolver", "could not write the event log to {}", path.string());
        return false;
    }
    return true;
}

}  // namespace game
