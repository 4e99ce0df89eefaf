/*
 * Running totals are kept per category in sorted lists, and every booking passes through add_stat,
 * which emits changed once the list is in order again. damage_dealt and stats_changed turn battle
 * events into bookings, while rows and value_of just read. save_state copies all the lists and
 * returns the copy's index, which load_state takes to put them back.
 */
#include "game/battle/battle_statistics.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace game {

void BattleStatistics::add_stat(Category category, CharacterDisplay* character, int amount) {
    if (amount <= 0 || character == nullptr) return;
    auto& list = _categories[category];
    auto found = std::find_if(list.begin(), list.end(), [&](const CharStat& s) { return s.character == character; });
    if (found != list.end())
        found->value += amount;
    else
        list.push_back({character, amount});
    // Stable: equal totals keep the order in which the heroes entered.
    std::stable_sort(list.begin(), list.end(), [](const CharStat& a, const CharStat& b) { return a.value > b.value; });
    changed.emit(category);
}

void BattleStatistics::damage_dealt(CharacterDisplay* source, CharacterDisplay* target, int amount) {
    // A null source or target is dropped inside add_stat, so the other side of the hit is still
    // booked.
    if (source != target) add_stat(DAMAGE, source, amount);
    add_stat(HURT, target, amount);
}

void BattleStatistics::stats_changed(CharacterDisplay* source, int health, int attack) {
    if (health > 0) add_stat(HEAL, source, health);
    if (attack > 0) add_stat(ATTACK_BUFF, source, attack);
}

int BattleStatistics::save_state() {
    _states.push_back(_categories);
    return static_cast<int>(_states.size()) - 1;
}

void BattleStatistics::load_state(int index) {
    ENGINE_ASSERT(index >= 0 && index < static_cast<int>(_states.size()), "the statistics snapshot exists");
    // An index out of range leaves the lists as they are and emits nothing.
    if (index < 0 || index >= static_cast<int>(_states.size())) return;
    _categories = _states[static_cast<size_t>(index)];
    for (int c = 0; c < CATEGORY_COUNT; ++c) changed.emit(static_cast<Category>(c));
}

std::vector<BattleStatistics::Row> BattleStatistics::rows(Category category) const {
    const auto& list = _categories[category];
    std::vector<Row> out;
    out.reserve(list.size());
    for (const CharStat& stat : list) {
        // The list is sorted and holds amounts above 0, so the front total is the largest and
        // never zero. Totals of 8 and 2 give fractions 1.0 and 0.25.
        const double top = static_cast<double>(list.front().value);
        out.push_back({stat.character, stat.value, static_cast<double>(stat.value) / top});
    }
    return out;
}

int BattleStatistics::value_of(Category category, const CharacterDisplay* character) const {
    for (const CharStat& stat : _categories[category])
        if (stat.character == character) return stat.value;
    return 0;
}

}  // namespace game
