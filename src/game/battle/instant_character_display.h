#pragma once
// A hero display that draws nothing and plays every request at once: it
// announces the damage and stat changes just as the battle screen's figures
// do when theirs land, and keeps only where the hero stands and whether it is
// shown. A replay over these displays never waits for an animation, so a tool
// can run a whole battle's replay (and its statistics) in a moment.

#include <memory>

#include "game/battle/character_display.h"
#include "game/data/character.h"

namespace game {

class InstantCharacterDisplay : public CharacterDisplay {
public:
    // As the battle screen builds a figure: the hero's cell, on its displayed side.
    void init_from_character(const Character& hero, bool displayed_left);

    bool is_left_side() const override { return _left; }
    std::shared_ptr<const CharacterData> character_data() const override { return _data; }
    CharVisualState get_visual_state() const override;
    void set_visual_state(const CharVisualState& state) override;
    void set_visible(bool visible) override { _shown = visible; }
    void set_death(int, DeathReason) override {}
    void init_for_spawn(const Spawn& spawn) override;
    void refresh_visuals() override {}
    engine::Task<> reset() override;
    void change_charges_by(int) override {}

    void play_show_tooltip() override {}
    void prepare_attack() override {}
    int execute_attack(int, CharacterDisplay&, bool, bool, DamageType) override { return 0; }
    void receive_damage_from(int amount, CharacterDisplay& source, int) override;
    void receive_damage_from_self(int amount, DamageType) override;
    void change_stats_by(int health, int attack, int) override { _change_stats(health, attack, *this); }
    int change_stats_of_other_by(CharacterDisplay&, int, int) override { return 0; }
    void receive_stats_change_from(int health, int attack, CharacterDisplay& source, int, int) override {
        _change_stats(health, attack, source);
    }
    void change_stack(BuffStack::Type, int) override {}
    int change_stack_of_other_by(CharacterDisplay&, BuffStack::Type, bool) override { return 0; }
    int change_stack_from_poison_cloud(CharacterDisplay&, BuffStack::Type) override { return 0; }
    void receive_stack_change_from(BuffStack::Type, int, CharacterDisplay&, int) override {}
    void increase_experience_by(int) override {}
    int increase_experience_of_other_by(CharacterDisplay&, int) override { return 0; }
    void receive_experience_from(int, CharacterDisplay&, int) override {}
    void change_charges_of_other_by(CharacterDisplay&, int) override {}
    void copy_effect_of_other(CharacterDisplay&) override {}
    void move_to(GridPos cell) override { _state.grid_pos = cell; }
    void play_spawn() override { _shown = true; }
    void play_failed_spawn() override { _shown = false; }
    void play_death() override { _dying = true; }
    void remove_visuals(std::function<void()> done) override;
    void play_coin_gain(int, bool) override {}
    void play_gain_slots(int, bool) override {}
    void play_gain_reroll(int, bool) override {}
    void freeze_chance(int, bool) override {}
    void freeze() override {}
    void unfreeze() override {}
    void wiggle() override {}
    void burn_tile(const BurnTileActionInfo&) override {}
    void play_reset_fight() override {}

private:
    void _change_stats(int health, int attack, CharacterDisplay& source);

    std::shared_ptr<const CharacterData> _data;
    bool _left = true;
    bool _shown = true;
    bool _dying = false;
    CharVisualState _state;
};

}  // namespace game
