#pragma once
// One hero as a replay drives it: in the battle scene, in the shop and in
// tests. The action player only asks; the display decides how each request
// plays. A request that animates queues it: the display announces
// action_queued before the call returns and action_finished once the
// animation has ended, in queue order, so the player can pace the replay by
// the two counts. A display keeps its own copy of what it shows, changed only
// as its animations play.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/battle/char_visual_state.h"
#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/grid_pos.h"

namespace game {

class CharacterDisplay {
public:
    enum class DeathReason : int { MELEE = 0, RANGED = 1, POISON = 2 };
    using DamageType = AttackDealDamageInfo::DamageType;

    // What a summoned hero is shown with when it appears.
    struct Spawn {
        std::shared_ptr<const CharacterData> data;
        bool is_left_side = true;
        int health = 0;
        int attack = 0;
        int experience = 0;
        GridPos grid_pos;
        // The definition's starting stack only.
        std::vector<BuffStack> stacks;
    };

    CharacterDisplay() = default;
    virtual ~CharacterDisplay() = default;
    CharacterDisplay(const CharacterDisplay&) = delete;
    CharacterDisplay& operator=(const CharacterDisplay&) = delete;

    // The animation's name.
    engine::Signal<std::string_view> action_queued;
    engine::Signal<std::string_view> action_finished;
    // Damage was just applied to the shown health: amount and source (this display for damage it suffers itself).
    engine::Signal<int, CharacterDisplay*> damage_received;
    // Health and attack changes just applied, and their giver (possibly this display).
    engine::Signal<int, int, CharacterDisplay*> stats_changed;
    // A stack change has been shown: the type and the shown amount after it.
    engine::Signal<BuffStack::Type, int> stack_shown;

    // ---- State, read and written at once ----

    // The displayed side: the left one is the player's.
    virtual bool is_left_side() const = 0;
    virtual std::shared_ptr<const CharacterData> character_data() const = 0;
    // Shown values; `visible` is false once hidden or dying.
    virtual CharVisualState get_visual_state() const = 0;
    // Writes the shown values back (visibility aside) without redrawing; reset() redraws.
    virtual void set_visual_state(const CharVisualState& state) = 0;
    virtual void set_visible(bool visible) = 0;
    // The killing blow, for the death animation.
    virtual void set_death(int damage, DeathReason reason) = 0;
    // A hidden display takes the summoned hero's definition, side and values.
    virtual void init_for_spawn(const Spawn& spawn) = 0;
    // Redraws from the shown values.
    virtual void refresh_visuals() = 0;
    // Waits until every queued animation has ended, then redraws from the shown values.
    virtual engine::Task<> reset() = 0;
    // Applied at once, queueing nothing.
    virtual void change_charges_by(int amount) = 0;

    // ---- Requests that queue animations ----

    virtual void play_show_tooltip() = 0;
    virtual void prepare_attack() = 0;
    // Returns the number of this attack, which the target's receiving animation waits for.
    virtual int execute_attack(int amount, CharacterDisplay& target, bool is_ranged, bool dies_on_attack,
                               DamageType damage_type) = 0;
    virtual void receive_damage_from(int amount, CharacterDisplay& source, int attack_number) = 0;
    virtual void receive_damage_from_self(int amount, DamageType damage_type) = 0;
    virtual void change_stats_by(int health, int attack, int stats_mode) = 0;
    // Returns the number of this delivery, which the receiver waits for; the same for the others below.
    virtual int change_stats_of_other_by(CharacterDisplay& target, int health, int attack) = 0;
    virtual void receive_stats_change_from(int health, int attack, CharacterDisplay& source, int delivery,
                                           int stats_mode) = 0;
    virtual void change_stack(BuffStack::Type type, int amount) = 0;
    // `delay`: the throw waits for the previous one to land.
    virtual int change_stack_of_other_by(CharacterDisplay& target, BuffStack::Type type, bool delay) = 0;
    virtual int change_stack_from_poison_cloud(CharacterDisplay& target, BuffStack::Type type) = 0;
    virtual void receive_stack_change_from(BuffStack::Type type, int amount, CharacterDisplay& source,
                                           int delivery) = 0;
    virtual void increase_experience_by(int amount) = 0;
    virtual int increase_experience_of_other_by(CharacterDisplay& target, int amount) = 0;
    virtual void receive_experience_from(int amount, CharacterDisplay& source, int delivery) = 0;
    virtual void change_charges_of_other_by(CharacterDisplay& target, int amount) = 0;
    virtual void copy_effect_of_other(CharacterDisplay& target) = 0;
    // The hero walks to the cell on its displayed side.
    virtual void move_to(GridPos cell) = 0;
    virtual void play_spawn() = 0;
    // A summon that found no free cell is shown and flung away; the display then goes.
    virtual void play_failed_spawn() = 0;
    virtual void play_death() = 0;
    // `done` runs when the figure has vanished.
    virtual void remove_visuals(std::function<void()> done) = 0;
    // `fake`: a replayed gain that only shows its popup. Gains are booked by the replay, not here.
    virtual void play_coin_gain(int coins, bool fake) = 0;
    virtual void play_gain_slots(int slots, bool fake) = 0;
    virtual void play_gain_reroll(int rerolls, bool fake) = 0;
    // Chance in tenths, and whether the hero froze.
    virtual void freeze_chance(int chance, bool froze) = 0;
    virtual void freeze() = 0;
    virtual void unfreeze() = 0;
    virtual void wiggle() = 0;
    // The cell as the display shows it (already mirrored when the sides are switched).
    virtual void burn_tile(const BurnTileActionInfo& change) = 0;
    virtual void play_reset_fight() = 0;
};

}  // namespace game
