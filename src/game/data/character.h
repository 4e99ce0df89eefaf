#pragma once
// One hero in play. Every changing value is held twice: the permanent set
// belongs to the run, the battle set is what a battle works on (and, in the
// shop, carries changes that last until the next battle). A permanent write
// also moves the battle value by the same amount, so that a permanent buff in
// the shop shows at once in the coming battle.

#include <array>
#include <memory>
#include <vector>

#include <span>
#include "engine/core/signal.h"
#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/character_effect_level.h"
#include "game/data/enum_member.h"
#include "game/data/grid_pos.h"

namespace game {

class Character {
public:
    // Stored as a 4-bit field in resolver payloads.
    enum StatsMode { AUTO = 0, FORCE_PERMA = 1, FORCE_BATTLE = 2 };
    friend std::span<const EnumMember<StatsMode>> enum_members(StatsMode) {
        static constexpr EnumMember<StatsMode> table[] = {
            {"AUTO", AUTO}, {"FORCE_PERMA", FORCE_PERMA}, {"FORCE_BATTLE", FORCE_BATTLE}};
        return table;
    }

    static constexpr int MAX_EXPERIENCE = 5;
    // By rarity, then level 1 to 3.
    static constexpr std::array<std::array<int, 3>, Rarity::COUNT> SELL_PRICES = {{
        {0, 1, 2},
        {1, 2, 3},
        {1, 3, 5},
        {2, 4, 6},
        {2, 5, 8},
    }};

    // The effect this hero copied from another hero.
    struct EffectCopy {
        int game_round = -1;
        CharacterData::Type type = CharacterData::INVALID;
        // Whether the copied effect is the one in force; set by the resolver's trigger test.
        bool can_trigger = false;
        std::shared_ptr<const CharacterData> data;
    };

    // What add_experience grants; the caller applies it.
    struct ExperienceGain {
        int health = 0;
        int attack = 0;
        // What the other hero of a merge carried in battle beyond its permanent bonus; may be negative.
        int battle_health = 0;
        int battle_attack = 0;
        // What set_experience reports: a left-side legendary reached level 3 outside a battle.
        bool legendary_reached_level_3 = false;
        friend bool operator==(const ExperienceGain&, const ExperienceGain&) = default;
    };

    // One set of a hero's changing values.
    struct Values {
        GridPos grid_pos;
        int health = 0;
        int attack = 0;
        int experience = 0;
        std::vector<BuffStack> stacks;
        int charges = -1;
        friend bool operator==(const Values&, const Values&) = default;
    };
    // Both sets at once: the form in which saves, squads and tools read and write a hero.
    struct Snapshot {
        Values perma;
        Values battle;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    // Permanent values from the definition, one stack of its initial kind, charges of its level-1 effect.
    explicit Character(std::shared_ptr<const CharacterData> data);
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;
    // Makes this hero exactly what Character(data) makes, keeping only the memory of its stack
    // lists: the battle resolver makes its summons again and again, battle after battle.
    void renew(std::shared_ptr<const CharacterData> data);

    static std::shared_ptr<Character> create(std::shared_ptr<const CharacterData> data) {
        return std::make_shared<Character>(std::move(data));
    }
    // Independent copy of every value; shares the effect copy record; discount 0.
    std::shared_ptr<Character> clone() const;
    // Clears the dead mark and moves the battle position to the permanent one.
    void prepare_for_battle();
    // Clears the dead mark, copies every permanent value into the battle set, and drops an
    // effect copy made before the round preceding current_round.
    void reset_battle_stats(int current_round);

    // Whether a call in this mode works on the battle set.
    bool is_battle_stat(StatsMode mode) const { return mode == FORCE_BATTLE || (mode == AUTO && is_in_battle); }

    // Both sets as they stand.
    Snapshot snapshot() const { return Snapshot{_perma, _battle}; }
    // Puts both sets in place as given, past the mirror rule and without a change notification:
    // for readers that rebuild a hero (saves, squads, summons, merges).
    void restore(const Snapshot& snapshot);

    GridPos get_grid_pos(StatsMode mode = AUTO) const { return _set(mode).grid_pos; }
    // A permanent write leaves the battle position alone.
    void set_grid_pos(GridPos pos, StatsMode mode = AUTO) { _set(mode).grid_pos = pos; }
    bool is_on_grid() const { return get_grid_pos().is_on_grid(); }

    int get_health(StatsMode mode = AUTO) const { return _set(mode).health; }
    void set_health(int value, StatsMode mode = AUTO);
    void change_health_by(int change, StatsMode mode = AUTO) { set_health(get_health(mode) + change, mode); }

    int get_attack(StatsMode mode = AUTO) const { return _set(mode).attack; }
    void set_attack(int value, StatsMode mode = AUTO);
    void change_attack_by(int change, StatsMode mode = AUTO) { set_attack(get_attack(mode) + change, mode); }
    // Attack in the mode plus the POWER stack of the current set.
    int get_real_attack(StatsMode mode = AUTO) const;

    int get_experience(StatsMode mode = AUTO) const { return _set(mode).experience; }
    // Clamps to 0..5. True when this raised a left-side legendary to level 3 outside a battle: the
    // caller counts that statistic.
    bool set_experience(int value, StatsMode mode = AUTO);
    // Raises experience by amount (at least 1) and says what the caller should add to the stats:
    // the amount each without another hero; in a merge, the other's bonus over the base plus 1.
    ExperienceGain add_experience(int amount, StatsMode mode = AUTO, const Character* other = nullptr);
    // 0, 2 or 5 by the definition's max level.
    int get_max_experience() const;
    // Level of the current experience.
    int get_level() const;

    // The live stack list of the chosen set.
    std::vector<BuffStack>& get_stacks(StatsMode mode = AUTO) { return _set(mode).stacks; }
    const std::vector<BuffStack>& get_stacks(StatsMode mode = AUTO) const { return _set(mode).stacks; }
    // Adds amount to the kind's stack (removing it at 0 or less) or appends a new stack.
    void change_stack(BuffStack::Type type, int amount, StatsMode mode = AUTO);
    // Amount of a kind in the current set, 0 when absent.
    int get_stack_amount(BuffStack::Type type) const;

    int get_charges(StatsMode mode = AUTO) const { return _set(mode).charges; }
    void set_charges(int value, StatsMode mode = AUTO);
    void change_charges_by(int change, StatsMode mode = AUTO) { set_charges(get_charges(mode) + change, mode); }

    // The amount less the current armour, never below 1.
    int get_received_damage(int amount) const;
    // Lowers health by a positive amount.
    void deal_damage(int amount, StatsMode mode = AUTO);
    // Raises health by a positive amount and changes attack by a non-zero one.
    void change_stats(int health, int attack, StatsMode mode = AUTO);

    // The effect level in force: the copied effect's when its copy may trigger, else the own one.
    const CharacterEffectLevel* get_current_effect_level() const;
    // Base cost less the discount, never below 0.
    int get_cost() const;
    int get_sell_value() const;
    const std::string& get_sprite_frames() const { return data->get_sprite_frames(get_level()); }
    CharacterData::SpriteFrame get_icon() const { return data->get_icon(get_level()); }

    std::shared_ptr<const CharacterData> data;
    bool is_left_side = true;
    bool is_in_battle = false;
    bool is_marked_dead = false;

    std::shared_ptr<EffectCopy> effect_copy;
    // Price reduction of a shop offer.
    int discount = 0;

    // (new minus old value of the set written, whether the permanent set was written); sent on every write.
    engine::Signal<int, bool> health_changed;
    engine::Signal<int, bool> attack_changed;
    engine::Signal<int, bool> experience_changed;

private:
    Values& _set(StatsMode mode) { return is_battle_stat(mode) ? _battle : _perma; }
    const Values& _set(StatsMode mode) const { return is_battle_stat(mode) ? _battle : _perma; }

    // The two value sets: the permanent one belongs to the run, the battle one to the battle.
    Values _perma;
    Values _battle;

    // Builds in the given lists' memory (emptied), so a renewed hero needs none of its own.
    Character(std::shared_ptr<const CharacterData> data, std::vector<BuffStack> perma_room,
              std::vector<BuffStack> battle_room);
    Character& operator=(Character&&) = default;
    void _copy_perma_to_battle();
    // Applies a stack change to one list; false when it would create a stack of 0 or less.
    static bool _apply_stack_change(std::vector<BuffStack>& stacks, BuffStack::Type type, int amount);
};

}  // namespace game
