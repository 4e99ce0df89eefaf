#pragma once
// A hero on the battle board: its sprite, its health and attack numbers, its
// level badge, stack icons and charges, and the animations the replay asks
// for. Each request queues one animation; they play one after the other, and
// the shown values change when an animation reaches its effect: a blow or a
// thrown gift changes the receiver's numbers only when it lands, so that what
// is seen and what get_visual_state() reports agree. Scaled durations are
// divided by the animation speed factor (1 normal, 2 fast, 5 instant).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "engine/core/tween.h"
#include "engine/core/vector2.h"
#include "engine/media/animated_sprite.h"
#include "engine/media/line_2d.h"
#include "engine/media/node_2d.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "engine/media/ui/theme.h"
#include "game/battle/burn_cell_display.h"
#include "game/battle/character_display.h"
#include "game/data/character.h"

namespace engine {
class Label;
class Control;
}  // namespace engine

namespace game {

class SoundManager;
class SoundEffects;
class PopupNumber;
class StackDisplay;
class TooltipAssets;
class TooltipManager;
class TooltipPanel;
class VisualsLabelUnderline;

class CharacterVisuals : public engine::Node2D, public CharacterDisplay {
public:
    // Board geometry: cells of this size, the two grids meeting at the board's centre line.
    // The centre stands left of the screen's, so that the board stays clear of the side panel.
    // A figure's pixels are drawn this many times as large, on both boards: a whole number of
    // screen pixels at 1280 by 720 (4) as at 1920 by 1080 (6).
    static constexpr float FIGURE_SCALE = 6.0f;
    static constexpr float CELL = 32.0f * FIGURE_SCALE;
    static constexpr float CENTRE_X = 840.0f;
    static constexpr float GAP = 24.0f;
    static constexpr float TOP = 372.0f;
    // The strip at the bottom of a cell holding attack and health; the feet stand on it.
    static constexpr float NUMBER_STRIP = 34.0f;
    static constexpr float FEET_Y = CELL / 2 - NUMBER_STRIP;
    // The centre of the figure's 32 by 32 sheet, so that its bottom row is at the feet.
    static constexpr float FIGURE_Y = FEET_Y - 16.0f * FIGURE_SCALE;
    // How far the world is drawn beyond the screen, so that a camera shake shows no edge.
    static constexpr float SHAKE_MARGIN = 24.0f;
    // Drawing order over the board: the standing, then the dying below them.
    static constexpr int STANDING_Z = 10;
    static constexpr int DYING_Z = 5;
    // Where the poison cloud throws from.
    static constexpr engine::Vector2 POISON_CLOUD_POSITION{CENTRE_X + 68, 240};
    // Walking speed at normal speed, units per second.
    static constexpr float WALK_SPEED = 250.0f;
    // The freeze-chance indicator's track in the figure's interface.
    static constexpr engine::Vector2 FREEZE_INDICATOR_MIN_POS{-54, -15};
    static constexpr engine::Vector2 FREEZE_INDICATOR_MAX_POS{39, -15};
    // Base durations at normal speed (the authored animations of a figure).
    static constexpr double PREPARE_SECONDS = 0.25;
    static constexpr double MELEE_SECONDS = 0.3;
    static constexpr double RANGED_HOLD_SECONDS = 0.3;
    static constexpr double HURT_SECONDS = 0.2;
    // A hit squashes the figure to half its width and twice its height, and back.
    static constexpr engine::Vector2 HURT_SQUASH{0.5f, 2.0f};
    static constexpr double SPAWN_SECONDS = 0.35;
    static constexpr double RESET_FIGHT_SECONDS = 0.2;
    static constexpr double STACK_SECONDS = 0.4;
    static constexpr double EFFECT_SECONDS = 0.35;
    static constexpr double TOOLTIP_SECONDS = 1.75;
    static constexpr double TOOLTIP_OPEN_SECONDS = 1.5;
    static constexpr double FREEZE_CHANCE_SECONDS = 1.5;
    static constexpr double WIGGLE_SECONDS = 0.28;
    static constexpr float FLY_LINE_WIDTH = 6.0f;

    // Where a cell's centre is on the board for the displayed side: the front column faces the
    // other grid, so the left grid is the right one mirrored.
    static engine::Vector2 cell_centre(GridPos cell, bool displayed_left);

    // The burn cell that a burn_tile request changes, or none.
    using BurnCellLookup = std::function<BurnCellDisplay*(GridPos)>;

    // What a figure draws with; every part may be missing (headless tests draw nothing).
    struct Services {
        // Pop-ups and thrown pictures go here, so that they stay when the figure moves or dies.
        engine::Node2D* overlay = nullptr;
        std::shared_ptr<engine::Theme> theme;
        SoundManager* sounds = nullptr;
        const SoundEffects* sound_effects = nullptr;
        std::function<std::shared_ptr<const engine::Texture>(const std::string&)> texture;
        // The frames of a hero at an experience.
        std::function<std::shared_ptr<const engine::SpriteFrames>(const CharacterData&, int experience)> frames;
        BurnCellLookup burn_cells;
        // The stack icons explain their kinds through these (none: they explain nothing, draw no picture).
        TooltipManager* tooltips = nullptr;
        TooltipAssets* tooltip_assets = nullptr;
        // The cosmetic generator's seed (flights, spins, crystals): never the rules' generator.
        uint64_t random_seed = 1;
        // The removal's shrink holds the figure's queue (the shop empties the place once it is gone).
        bool removal_holds_queue = false;
        // On a board of two facing grids: the pop-ups of each side keep to their own side of this
        // line, so that the numbers of two figures meeting in the middle never run into each other.
        std::optional<float> centre_line;
    };
    // How far a side's pop-ups keep from the centre line.
    static constexpr float POPUP_LANE_MARGIN = 6.0f;

    CharacterVisuals(engine::SceneTree& tree, double speed);
    CharacterVisuals(engine::SceneTree& tree, double speed, Services services);

    // As the battle scene builds a display from a hero: its battle values (or those of `mode`),
    // placed on its cell.
    void init_from_character(const Character& hero, bool displayed_left,
                             Character::StatsMode mode = Character::FORCE_BATTLE);
    // Durations are divided by this factor from now on.
    void set_speed(double speed) { _speed = speed; }
    double speed() const { return _speed; }
    // Shows a new experience at once, with the level-up flash when it reaches a new level;
    // without its sound where the caller plays one of its own.
    void set_experience(int experience, bool with_sound = true) { _set_experience(experience, with_sound); }
    // The sprite's frames for the hero's level; none leaves the figure bare (headless tests).
    void set_frames(std::shared_ptr<const engine::SpriteFrames> frames);
    // The figure's size against its sheet; it faces the other grid whatever the size.
    void set_figure_scale(float scale);

    bool idle() const { return _queued == _finished; }
    engine::AnimatedSprite& sprite() { return *_sprite; }
    engine::Node2D& body() { return *_body; }
    // The labels' texts ("" without a theme).
    std::string health_text() const;
    std::string attack_text() const;
    // Shown ice crystals; the freeze-chance indicator's x while it shows.
    size_t crystal_count() const { return _crystals.size(); }
    bool is_highlighted() const { return _highlighted; }
    // The trail of a hero knocked off the board, while it shows.
    const engine::Line2D* fly_line() const { return _fly_line.get(); }
    // Hovering the figure opens the hero's tooltip (not while it is dying or hidden).
    void set_tooltip(TooltipManager& manager, std::shared_ptr<Character> hero);
    // Whether hovering its stack icons explains them; stacks shown from now on follow it.
    bool can_show_tooltip = true;
    // The icon of a shown stack kind, or null.
    StackDisplay* stack_display(BuffStack::Type type) const;
    // The tooltip a replayed SHOW_TOOLTIP record holds open, while it is open.
    const TooltipPanel* replay_tooltip() const { return _replay_tooltip; }
    // The hover area: the tooltip's source and anchor.
    engine::Control* hover_area() const { return _hover_area; }
    void highlight();
    void unhighlight();
    // Attacks and gifts of this figure that have landed.
    int attacks_executed() const { return _attacks_executed; }
    int buffs_executed() const { return _buffs_executed; }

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

    // A blow or projectile of this figure landed; a thrown gift landed.
    engine::Signal<> attack_animation_finished;
    engine::Signal<> buff_animation_finished;
    engine::Signal<> single_animation_finished;

protected:
    // Where the figure stands when it does not move: its cell on the board.
    virtual engine::Vector2 _home() const;
    // The numbers, the level icon and the stacks.
    engine::Node2D& interface_node() { return *_interface; }
    // The shop underlines a number whose battle value differs from the lasting one.
    void set_underlines_changed_values(bool underline) { _underline_changes = underline; }

public:
    // The underlines of the numbers, null without fonts.
    const VisualsLabelUnderline* health_underline() const { return _health_underline; }
    const VisualsLabelUnderline* attack_underline() const { return _attack_underline; }

protected:
private:
    class Crystal;
    class ChanceBar;
    using Step = std::function<engine::Task<>()>;
    struct Item {
        std::string name;
        Step step;
    };

    void _queue(std::string name, Step step);
    engine::Task<> _run();
    engine::Task<> _wait(double seconds);
    engine::Task<> _tracked(std::shared_ptr<engine::Tween> tween);
    std::shared_ptr<engine::Tween> _tween();
    void _place();
    void _refresh_interface();
    void _refresh_stacks();
    void _apply_frames();
    double _scaled(double seconds) const { return seconds / _speed; }
    float _uniform(float a, float b) { return static_cast<float>(_random.randf_range(a, b)); }

    // The shown values change here, with their pop-ups.
    void _change_health_by(int amount);
    void _change_attack_by(int amount);
    engine::Task<> _hurt();
    void _set_experience(int experience, bool with_sound = true);
    // In the lane of the figure's side, or of the side given (a tile's).
    void _popup(std::string text, engine::Vector2 at, engine::Color color, std::string icon, float height = 40,
                float spread = 10, float scale = 1.0f, std::optional<bool> left_side = std::nullopt);
    void _sound(int name, bool random_pitch = true);
    void _sound_stream(int which, float volume_db = 0.0f);
    engine::Vector2 _throw_point() const { return global_position() + engine::Vector2{0, -30}; }
    // Flies a picture along an upward curve; `landed` runs at the end.
    std::shared_ptr<engine::Tween> _throw(const std::string& icon, float scale, engine::Vector2 from,
                                          engine::Vector2 to, bool turn, std::function<void()> landed);
    std::shared_ptr<engine::Tween> _throw_node(engine::Node2D* picture, engine::Vector2 from, engine::Vector2 to,
                                               bool turn, std::function<void()> landed);
    std::unique_ptr<TooltipPanel> _open_replay_tooltip();
    engine::Line2D* _new_fly_line();
    void _remove_fly_line();
    void _fill_crystals(bool grow);
    void _drop_crystals();
    void _clear_crystals();

    engine::Task<> _do_attack(int amount, CharacterVisuals* target, bool is_ranged, bool dies, DamageType type);
    engine::Task<> _do_receive_damage(int amount, CharacterVisuals* source, int index);
    engine::Task<> _do_damage_self(int amount, DamageType type);
    engine::Task<> _do_stats(int health, int attack, CharacterDisplay* source, CharacterVisuals* giver, int index,
                             bool jump);
    engine::Task<> _do_stack(BuffStack::Type type, int amount);
    engine::Task<> _do_death();
    engine::Task<> _do_failed_spawn();
    engine::Task<> _do_freeze_chance(int chance, bool froze);
    engine::Task<> _wait_for_attack(CharacterVisuals* giver, int index);
    engine::Task<> _wait_for_buff(CharacterVisuals* giver, int index);

    engine::SceneTree& _tree;
    double _speed;
    Services _services;
    engine::Random _random;
    float _figure_scale = 1.0f;
    engine::Node2D* _body = nullptr;
    engine::AnimatedSprite* _sprite = nullptr;
    engine::Sprite* _selection = nullptr;
    engine::Sprite* _highlight = nullptr;
    engine::Node2D* _interface = nullptr;
    VisualsLabelUnderline* _health_underline = nullptr;
    VisualsLabelUnderline* _attack_underline = nullptr;
    bool _underline_changes = false;
    engine::Control* _hover_area = nullptr;
    engine::Label* _health_label = nullptr;
    engine::Label* _attack_label = nullptr;
    engine::Sprite* _attack_icon = nullptr;
    engine::Sprite* _health_icon = nullptr;
    engine::Label* _charges_label = nullptr;
    engine::Sprite* _charges_icon = nullptr;
    engine::Sprite* _level_icon = nullptr;
    engine::Node2D* _stack_container = nullptr;
    ChanceBar* _chance_bar = nullptr;
    std::vector<Crystal*> _crystals;
    std::shared_ptr<const engine::SpriteFrames> _frames_shown;
    std::shared_ptr<engine::Tween> _highlight_tween;
    std::shared_ptr<engine::Tween> _hurt_tween;
    std::vector<std::shared_ptr<engine::Tween>> _tracked_tweens;
    engine::Handle<engine::Line2D> _fly_line;
    TooltipManager* _tooltips = nullptr;
    std::shared_ptr<Character> _tooltip_hero;
    const TooltipPanel* _replay_tooltip = nullptr;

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
    bool _highlighted = false;
    CharVisualState _state;
    int _attacks_queued = 0;
    int _attacks_executed = 0;
    int _buffs_queued = 0;
    int _buffs_executed = 0;
    int _death_damage = 0;
    DeathReason _death_reason = DeathReason::MELEE;
};

}  // namespace game
