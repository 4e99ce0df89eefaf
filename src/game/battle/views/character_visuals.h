#pragma once
// A hero on the battle board: its sprite and the animations the replay asks
// for. Each request queues one animation; they play one after the other, and
// the shown values change when an animation reaches its effect, so that what
// is seen and what get_visual_state() reports agree. Durations are divided by
// the animation speed factor (1 normal, 2 fast, 5 instant).

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "engine/core/vector2.h"
#include "engine/media/animated_sprite.h"
#include "engine/media/node_2d.h"
#include "game/battle/burn_cell_display.h"
#include "game/battle/character_display.h"
#include "game/data/character.h"

namespace game {

class CharacterVisuals : public engine::Node2D, public CharacterDisplay {
public:
    // Board geometry: cells of this size, the two grids meeting at the board's centre line.
    static constexpr float CELL = 128.0f;
    static constexpr float CENTRE_X = 960.0f;
    static constexpr float GAP = 128.0f;
    static constexpr float TOP = 380.0f;
    // Where a cell's centre is on the board for the displayed side: the front column faces the
    // other grid, so the left grid is the right one mirrored.
    static engine::Vector2 cell_centre(GridPos cell, bool displayed_left);

    // The burn cell that a burn_tile request changes, or none.
    using BurnCellLookup = std::function<BurnCellDisplay*(GridPos)>;

    CharacterVisuals(engine::SceneTree& tree, double speed, BurnCellLookup burn_cells = {});

    // As the battle scene builds a display from a hero: its battle values, placed on its cell.
    void init_from_character(const Character& hero, bool displayed_left);
    // The sprite's frames for the hero's level; none leaves the figure bare (headless tests).
    void set_frames(std::shared_ptr<const engine::SpriteFrames> frames);

    // The figure's size against its sheet; it faces the other grid whatever the size.
    void set_figure_scale(float scale);

    bool idle() const { return _queued == _finished; }
    engine::AnimatedSprite& sprite() { return *_sprite; }
    engine::Node2D& body() { return *_body; }

    bool is_left_side() const override { return _left; }
    std::shared_ptr<const CharacterData> character_data() const override { return _data; }
    CharVisualState get_visual_state() const override;
    void set_visual_state(const CharVisualState& state) override;
    void set_visible(bool visible) override;
    void set_death(int damage, DeathReason reason) override;
    void init_for_spawn(const Spawn& spawn) override;
    void refresh_visuals() override;
    engine::Task<> reset() override;
    void change_charges_by(int amount) override;

    void play_show_tooltip() override;
    void prepare_attack() override;
    int execute_attack(int amount, CharacterDisplay& target, bool is_ranged, bool dies_on_attack,
                       DamageType damage_type) override;
    void receive_damage_from(int amount, CharacterDisplay& source, int attack_number) override;
    void receive_damage_from_self(int amount, DamageType damage_type) override;
    void change_stats_by(int health, int attack, int stats_mode) override;
    int change_stats_of_other_by(CharacterDisplay& target, int health, int attack) override;
    void receive_stats_change_from(int health, int attack, CharacterDisplay& source, int delivery,
                                   int stats_mode) override;
    void change_stack(BuffStack::Type type, int amount) override;
    int change_stack_of_other_by(CharacterDisplay& target, BuffStack::Type type, bool delay) override;
    int change_stack_from_poison_cloud(CharacterDisplay& target, BuffStack::Type type) override;
    void receive_stack_change_from(BuffStack::Type type, int amount, CharacterDisplay& source, int delivery) override;
    void increase_experience_by(int amount) override;
    int increase_experience_of_other_by(CharacterDisplay& target, int amount) override;
    void receive_experience_from(int amount, CharacterDisplay& source, int delivery) override;
    void change_charges_of_other_by(CharacterDisplay& target, int amount) override;
    void copy_effect_of_other(CharacterDisplay& target) override;
    void move_to(GridPos cell) override;
    void play_spawn() override;
    void play_failed_spawn() override;
    void play_death() override;
    void remove_visuals(std::function<void()> done) override;
    void play_coin_gain(int coins, bool fake) override;
    void play_gain_slots(int slots, bool fake) override;
    void play_gain_reroll(int rerolls, bool fake) override;
    void freeze_chance(int chance, bool froze) override;
    void freeze() override;
    void unfreeze() override;
    void wiggle() override;
    void burn_tile(const BurnTileActionInfo& change) override;
    void play_reset_fight() override;

    // Base durations at normal speed.
    static constexpr double STEP_SECONDS = 0.25;
    static constexpr double TOOLTIP_SECONDS = 1.75;

private:
    struct Item {
        std::string name;
        double seconds = STEP_SECONDS;
        // Starts the animation's tweens on the figure, when it comes up.
        std::function<void(double seconds)> start;
        // Changes the shown values, when it ends.
        std::function<void()> effect;
    };

    void _queue(std::string name, std::function<void(double)> start = nullptr, std::function<void()> effect = nullptr,
                double seconds = STEP_SECONDS);
    engine::Task<> _run();
    engine::Vector2 _home() const;
    void _place();
    void _lunge_toward(engine::Vector2 target, double seconds);
    void _flash(engine::Color color, double seconds);
    void _change_stats(int health, int attack, CharacterDisplay* source);
    void _change_stack(BuffStack::Type type, int amount);
    void _change_experience(int amount);

    engine::SceneTree& _tree;
    double _speed;
    float _figure_scale = 1.0f;
    BurnCellLookup _burn_cells;
    engine::Node2D* _body = nullptr;
    engine::AnimatedSprite* _sprite = nullptr;
    engine::TaskList _tasks;
    std::deque<Item> _items;
    bool _running = false;
    int _queued = 0;
    int _finished = 0;
    engine::Signal<> _drained;

    std::shared_ptr<const CharacterData> _data;
    bool _left = true;
    bool _shown = true;
    bool _dying = false;
    CharVisualState _state;
    int _deliveries = 0;
    int _death_damage = 0;
    DeathReason _death_reason = DeathReason::MELEE;
};

}  // namespace game
