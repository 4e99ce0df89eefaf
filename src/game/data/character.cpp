/*
 * Keeps a hero's permanent and battle values in step and derives level, cost, damage and effect
 * from them. Health, attack and charges are written through write_mirrored; experience follows the
 * same rule with a clamp, and a permanent stack change is applied to both lists. The mode picks
 * the set, and AUTO follows is_in_battle, so that flag must be right before a value is read or
 * written.
 */
#include "game/data/character.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace game {

namespace {

int level_one_charges(const CharacterData& data) {
    if (data.effects.empty()) return -1;
    const CharacterEffectLevel* level = data.effects.front().get_effect_for_level(1);
    return level ? level->charges : -1;
}

int clamp_experience(int value) {
    return std::clamp(value, 0, Character::MAX_EXPERIENCE);
}

// Stores a value by the mirror rule: a permanent write moves the battle value by the same
// amount. Gives the change of the set written.
int write_mirrored(int& perma, int& battle, int value, bool perma_write) {
    // The change is taken before the write. With 10 permanent and 14 in battle, a permanent 12
    // gives +2 and a battle value of 16; a battle write of 9 gives -5 and leaves the 10 alone.
    int& written = perma_write ? perma : battle;
    const int change = value - written;
    if (perma_write) battle += change;
    written = value;
    return change;
}

}  // namespace

Character::Character(std::shared_ptr<const CharacterData> data_) : Character(std::move(data_), {}, {}) {}

Character::Character(std::shared_ptr<const CharacterData> data_, std::vector<BuffStack> perma_room,
                     std::vector<BuffStack> battle_room)
    : data(std::move(data_)) {
    _perma.stacks = std::move(perma_room);
    _battle.stacks = std::move(battle_room);
    ENGINE_ASSERT(data != nullptr, "a hero needs a definition");
    // Lists handed in by renew may still hold old stacks. Clearing drops them but keeps the
    // capacity, so the reserve calls below need no new memory when there is already room.
    _perma.stacks.clear();
    _battle.stacks.clear();
    _perma.health = data->health;
    _perma.attack = data->attack;
    _perma.experience = 0;
    // Room for every kind: gaining a stack in battle never needs new memory.
    _perma.stacks.reserve(BuffStack::TYPE_COUNT);
    _battle.stacks.reserve(BuffStack::TYPE_COUNT);
    if (data->stack_type != BuffStack::INVALID) _perma.stacks.emplace_back(data->stack_type, data->stack_amount);
    _perma.charges = level_one_charges(*data);
    _copy_perma_to_battle();
}

// The lists move into a temporary that is then assigned back, so side, flags, discount and effect
// copy return to their defaults.
void Character::renew(std::shared_ptr<const CharacterData> next) {
    *this = Character(std::move(next), std::move(_perma.stacks), std::move(_battle.stacks));
}

std::shared_ptr<Character> Character::clone() const {
    auto copy = std::make_shared<Character>(data);
    copy->is_left_side = is_left_side;
    copy->is_in_battle = is_in_battle;
    copy->is_marked_dead = is_marked_dead;
    copy->_perma = _perma;
    copy->_battle = _battle;
    // The record is shared, so a can_trigger set through one hero shows in the other.
    copy->effect_copy = effect_copy;
    copy->discount = 0;
    return copy;
}

void Character::prepare_for_battle() {
    is_marked_dead = false;
    // Needed because a permanent set_grid_pos does not move the battle position.
    _battle.grid_pos = _perma.grid_pos;
}

void Character::_copy_perma_to_battle() {
    // Assigned member by member, so the battle stack list keeps its memory.
    _battle = _perma;
}

void Character::restore(const Snapshot& snapshot) {
    _perma = snapshot.perma;
    _battle = snapshot.battle;
}

void Character::reset_battle_stats(int current_round) {
    is_marked_dead = false;
    _copy_perma_to_battle();
    // A copy made in round R lasts through the resets of rounds R and R + 1.
    if (effect_copy && effect_copy->game_round < current_round - 1) effect_copy.reset();
}

void Character::set_health(int value, StatsMode mode) {
    const bool perma = !is_battle_stat(mode);
    // Sent after the write, so listeners read the new health. There is no lower bound here: health
    // can become negative.
    health_changed.emit(write_mirrored(_perma.health, _battle.health, value, perma), perma);
}

void Character::set_attack(int value, StatsMode mode) {
    const bool perma = !is_battle_stat(mode);
    attack_changed.emit(write_mirrored(_perma.attack, _battle.attack, value, perma), perma);
}

int Character::get_real_attack(StatsMode mode) const {
    return get_attack(mode) + get_stack_amount(BuffStack::POWER);
}

bool Character::set_experience(int value, StatsMode mode) {
    const int clamped = clamp_experience(value);
    const bool perma = !is_battle_stat(mode);
    int change = 0;
    bool legendary_level_3 = false;
    if (perma) {
        // Judged before the write, so setting 5 on a hero already at 5 does not report again.
        legendary_level_3 = _perma.experience < MAX_EXPERIENCE && clamped == MAX_EXPERIENCE &&
                            data->rarity == Rarity::LEGENDARY && !is_in_battle && is_left_side;
        // From 1 permanent and 3 in battle, a write of 4 is a change of 3; the battle value would
        // reach 6 and is held at 5.
        change = clamped - _perma.experience;
        _perma.experience = clamped;
        // The mirrored battle value keeps its lead but stays a valid experience.
        _battle.experience = clamp_experience(_battle.experience + change);
    } else {
        change = clamped - _battle.experience;
        _battle.experience = clamped;
    }
    experience_changed.emit(change, perma);
    return legendary_level_3;
}

Character::ExperienceGain Character::add_experience(int amount, StatsMode mode, const Character* other) {
    ENGINE_ASSERT(amount >= 1, "experience is added in amounts of 1 or more");
    const bool legendary_level_3 = set_experience(get_experience(mode) + amount, mode);
    if (other == nullptr) return ExperienceGain{amount, amount, 0, 0, legendary_level_3};

    const int base_health = data->health;
    const int base_attack = data->attack;
    ExperienceGain gain;
    gain.legendary_reached_level_3 = legendary_level_3;
    gain.health = std::max(0, other->get_health(mode) - base_health) + 1;
    gain.attack = std::max(0, other->get_attack(mode) - base_attack) + 1;
    // With base health 5 and another hero at 8 permanent and 10 in battle, a permanent merge gives
    // health 3 + 1 = 4 and battle_health 5 - 3 = 2. A battle-mode call leaves the battle parts at
    // 0, since the values above were then read from the battle set.
    if (!is_battle_stat(mode)) {
        gain.battle_health =
            std::max(0, other->_battle.health - base_health) - std::max(0, other->_perma.health - base_health);
        gain.battle_attack =
            std::max(0, other->_battle.attack - base_attack) - std::max(0, other->_perma.attack - base_attack);
    }
    return gain;
}

int Character::get_max_experience() const {
    switch (data->max_level) {
        case 1: return 0;
        case 2: return 2;
        case 3: return MAX_EXPERIENCE;
        default: return 0;
    }
}

int Character::get_level() const {
    // restore stores experience unclamped, and CharacterData::get_level asserts 0 to 5, hence the
    // clamp.
    return CharacterData::get_level(clamp_experience(get_experience()));
}

bool Character::_apply_stack_change(std::vector<BuffStack>& stacks, BuffStack::Type type, int amount) {
    auto it = std::find_if(stacks.begin(), stacks.end(), [type](const BuffStack& s) { return s.type == type; });
    if (it != stacks.end()) {
        it->amount += amount;
        // Taking 3 from a stack of 2 removes it, and the excess is dropped.
        if (it->amount <= 0) stacks.erase(it);
        return true;
    }
    if (amount <= 0) return false;
    // A list given from elsewhere gets room for every kind at once, not one growth per kind.
    if (stacks.size() == stacks.capacity()) stacks.reserve(BuffStack::TYPE_COUNT);
    stacks.emplace_back(type, amount);
    return true;
}

void Character::change_stack(BuffStack::Type type, int amount, StatsMode mode) {
    // With ARMOR at 2 permanent and 5 in battle, a permanent -2 removes the permanent stack and
    // leaves 3 in battle. The call stands outside the assertion so that the change does not depend
    // on it.
    const bool applied = _apply_stack_change(get_stacks(mode), type, amount);
    ENGINE_ASSERT(applied, "a new stack needs a positive amount");
    (void)applied;
    // A battle list that already lost the kind has nothing to lower.
    if (!is_battle_stat(mode)) _apply_stack_change(_battle.stacks, type, amount);
}

int Character::get_stack_amount(BuffStack::Type type) const {
    for (const BuffStack& s : get_stacks()) {
        if (s.type == type) return s.amount;
    }
    return 0;
}

void Character::set_charges(int value, StatsMode mode) {
    write_mirrored(_perma.charges, _battle.charges, value, !is_battle_stat(mode));
}

int Character::get_received_damage(int amount) const {
    // ARMOR 3 turns a hit of 5 into 2 and a hit of 2 into 1; the armour itself is not used up.
    return std::max(1, amount - get_stack_amount(BuffStack::ARMOR));
}

void Character::deal_damage(int amount, StatsMode mode) {
    ENGINE_ASSERT(amount > 0, "Use change_stats to increase health of a character");
    // Takes the amount as given: armour is the business of get_received_damage, which is not
    // called here, and is_marked_dead is not set.
    set_health(get_health(mode) - amount, mode);
}

void Character::change_stats(int health, int attack, StatsMode mode) {
    ENGINE_ASSERT(health >= 0, "Use the deal_damage function to decrease the health of a character");
    // Parts that are 0 are skipped, so no signal goes out for them.
    if (health > 0) change_health_by(health, mode);
    if (attack != 0) change_attack_by(attack, mode);
}

const CharacterEffectLevel* Character::get_current_effect_level() const {
    const int level = get_level();
    if (effect_copy && effect_copy->can_trigger && effect_copy->data && !effect_copy->data->effects.empty()) {
        // The copied effect runs at this hero's own level, and its result is returned without
        // falling back to the hero's own effect.
        return effect_copy->data->effects.front().get_effect_for_level(level);
    }
    ENGINE_ASSERT(data->effects.size() == 1, "every hero definition holds exactly one effect");
    if (data->effects.empty()) return nullptr;
    return data->effects.front().get_effect_for_level(level);
}

int Character::get_cost() const {
    return std::max(0, data->get_base_cost() - discount);
}

int Character::get_sell_value() const {
    const int rarity = std::clamp(static_cast<int>(data->rarity), 0, Rarity::COUNT - 1);
    // Rarity picks the row and level the column: row 2 at level 2 sells for 3.
    return SELL_PRICES[static_cast<size_t>(rarity)][static_cast<size_t>(get_level() - 1)];
}

}  // namespace game
