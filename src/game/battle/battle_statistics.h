#pragma once
// What each hero has done so far in the replayed battle, in four lists:
// damage dealt to others, damage received, health given and attack given,
// each ordered by its total, largest first (equal totals keep the order in
// which they first entered). Snapshots follow the battle's rewinds.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/battle/character_display.h"

namespace game {

class BattleStatistics {
public:
    enum Category : int { DAMAGE = 0, HURT = 1, HEAL = 2, ATTACK_BUFF = 3 };
    static constexpr int CATEGORY_COUNT = 4;
    // The keys, in tab order.
    static constexpr std::array<std::string_view, CATEGORY_COUNT> KEYS = {"damage", "hurt", "heal", "attack_buff"};

    struct CharStat {
        CharacterDisplay* character = nullptr;
        int value = 0;
        friend bool operator==(const CharStat&, const CharStat&) = default;
    };
    // A row as the list shows it: the bar is value / top value.
    struct Row {
        CharacterDisplay* character = nullptr;
        int value = 0;
        double fraction = 0.0;
    };

    // Adds to the hero's total in a category (amounts above 0 only) and reorders that list.
    void add_stat(Category category, CharacterDisplay* character, int amount);
    // A hero received damage: the dealer's damage unless it hurt itself, the receiver's hurt always.
    void damage_dealt(CharacterDisplay* source, CharacterDisplay* target, int amount);
    // Stats given: health and attack raised count for the giver; lowered ones do not.
    void stats_changed(CharacterDisplay* source, int health, int attack);

    int save_state();
    // Every list back to a snapshot; the snapshot itself stays as it was.
    void load_state(int index);
    size_t state_count() const { return _states.size(); }

    const std::vector<CharStat>& stats(Category category) const { return _categories[category]; }
    std::vector<Row> rows(Category category) const;
    // 0 when the hero is not listed.
    int value_of(Category category, const CharacterDisplay* character) const;

    // A list was rebuilt.
    engine::Signal<Category> changed;

private:
    using Lists = std::array<std::vector<CharStat>, CATEGORY_COUNT>;
    Lists _categories;
    std::vector<Lists> _states;
};

}  // namespace game
