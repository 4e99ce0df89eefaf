#include "game/battle/views/character_visuals.h"

#include <algorithm>
#include <utility>

#include "engine/core/signal_awaiter.h"
#include "engine/core/tween.h"

namespace game {

namespace {

constexpr engine::Color HIT_FLASH{3.0f, 0.6f, 0.6f, 1.0f};
constexpr engine::Color HEAL_FLASH{0.7f, 2.5f, 0.7f, 1.0f};
constexpr engine::Color LEVEL_GLOW{2.5f, 2.2f, 0.8f, 1.0f};
constexpr engine::Color FROZEN_TINT{0.55f, 0.8f, 1.6f, 1.0f};
constexpr int MAX_EXPERIENCE = 5;

}  // namespace

engine::Vector2 CharacterVisuals::cell_centre(GridPos cell, bool displayed_left) {
    // Column 0 is the front one, next to the centre line.
    const float offset = GAP / 2 + CELL * (static_cast<float>(cell.x) + 0.5f);
    const float x = displayed_left ? CENTRE_X - offset : CENTRE_X + offset;
    return {x, TOP + CELL * (static_cast<float>(cell.y) + 0.5f)};
}

CharacterVisuals::CharacterVisuals(engine::SceneTree& tree, double speed, BurnCellLookup burn_cells)
    : engine::Node2D("CharacterVisuals"), _tree(tree), _speed(speed), _burn_cells(std::move(burn_cells)) {
    _body = emplace_child<engine::Node2D>("flippable");
    _sprite = _body->emplace_child<engine::AnimatedSprite>("animated_sprite");
}

void CharacterVisuals::init_from_character(const Character& hero, bool displayed_left) {
    _data = hero.data;
    _left = displayed_left;
    _state.health = hero.get_health(Character::FORCE_BATTLE);
    _state.attack = hero.get_attack(Character::FORCE_BATTLE);
    _state.experience = hero.get_experience(Character::FORCE_BATTLE);
    _state.charges = hero.get_charges(Character::FORCE_BATTLE);
    _state.stacks = hero.get_stacks(Character::FORCE_BATTLE);
    _state.grid_pos = hero.get_grid_pos(Character::FORCE_BATTLE);
    refresh_visuals();
}

void CharacterVisuals::set_frames(std::shared_ptr<const engine::SpriteFrames> frames) {
    _sprite->set_sprite_frames(std::move(frames));
    if (_sprite->has_animation("idle")) _sprite->play("idle");
}

void CharacterVisuals::set_figure_scale(float scale) {
    _figure_scale = scale;
    _place();
}

engine::Vector2 CharacterVisuals::_home() const {
    return cell_centre(_state.grid_pos, _left);
}

void CharacterVisuals::_place() {
    set_position(_home());
    // The figure faces the other grid.
    _body->set_scale({_left ? _figure_scale : -_figure_scale, _figure_scale});
}

CharVisualState CharacterVisuals::get_visual_state() const {
    CharVisualState out = _state;
    out.visible = _shown && !_dying;
    return out;
}

void CharacterVisuals::set_visual_state(const CharVisualState& state) {
    const bool keep = _shown;
    _state = state;
    _shown = keep;
}

void CharacterVisuals::set_visible(bool visible) {
    _shown = visible;
    engine::Node2D::set_visible(visible);
}

void CharacterVisuals::set_death(int damage, DeathReason reason) {
    _death_damage = damage;
    _death_reason = reason;
}

void CharacterVisuals::init_for_spawn(const Spawn& spawn) {
    _data = spawn.data;
    _left = spawn.is_left_side;
    _state.health = spawn.health;
    _state.attack = spawn.attack;
    _state.experience = spawn.experience;
    _state.grid_pos = spawn.grid_pos;
    _state.stacks = spawn.stacks;
    _state.is_frozen = false;
    _dying = false;
    _place();
}

void CharacterVisuals::refresh_visuals() {
    _place();
    _body->set_modulate(_state.is_frozen ? FROZEN_TINT : engine::Color::white());
    _body->set_rotation(0);
    const bool standing = _shown && !_dying;
    set_modulate({1, 1, 1, standing ? 1.0f : 0.0f});
    set_scale({1, 1});
    engine::Node2D::set_visible(_shown);
}

engine::Task<> CharacterVisuals::reset() {
    while (!idle()) co_await engine::SignalAwaiter<>(_drained);
    _dying = false;
    refresh_visuals();
}

void CharacterVisuals::change_charges_by(int amount) {
    _state.charges += amount;
}

void CharacterVisuals::_queue(std::string name, std::function<void(double)> start, std::function<void()> effect,
                              double seconds) {
    _items.push_back({std::move(name), seconds / _speed, std::move(start), std::move(effect)});
    ++_queued;
    action_queued.emit(_items.back().name);
    if (!_running) _tasks.start(_run());
}

engine::Task<> CharacterVisuals::_run() {
    _running = true;
    while (!_items.empty()) {
        Item item = std::move(_items.front());
        _items.pop_front();
        if (item.start) item.start(item.seconds);
        co_await _tree.wait_seconds(item.seconds);
        if (item.effect) item.effect();
        ++_finished;
        action_finished.emit(item.name);
    }
    _running = false;
    _drained.emit();
}

void CharacterVisuals::_lunge_toward(engine::Vector2 target, double seconds) {
    const engine::Vector2 home = _home();
    const engine::Vector2 reach = home + (target - home) * 0.45f;
    auto tween = _tree.create_tween();
    tween->bind_node(this);
    auto set = [this](const engine::Vector2& p) { set_position(p); };
    tween->method<engine::Vector2>(set, home, reach, seconds * 0.4).set_ease(engine::Easing::Mode::OUT);
    tween->method<engine::Vector2>(set, reach, home, seconds * 0.6).set_ease(engine::Easing::Mode::IN_OUT);
}

void CharacterVisuals::_flash(engine::Color color, double seconds) {
    const engine::Color rest = _state.is_frozen ? FROZEN_TINT : engine::Color::white();
    auto tween = _tree.create_tween();
    tween->bind_node(this);
    auto set = [this](const engine::Color& c) { _body->set_modulate(c); };
    tween->method<engine::Color>(set, color, rest, seconds);
}

void CharacterVisuals::_change_stats(int health, int attack, CharacterDisplay* source) {
    _state.health += health;
    _state.attack += attack;
    stats_changed.emit(health, attack, source);
}

void CharacterVisuals::_change_stack(BuffStack::Type type, int amount) {
    auto it =
        std::find_if(_state.stacks.begin(), _state.stacks.end(), [type](const BuffStack& s) { return s.type == type; });
    if (it == _state.stacks.end()) {
        if (amount > 0) _state.stacks.emplace_back(type, amount);
        return;
    }
    it->amount += amount;
    if (it->amount <= 0) _state.stacks.erase(it);
}

void CharacterVisuals::_change_experience(int amount) {
    _state.experience = std::clamp(_state.experience + amount, 0, MAX_EXPERIENCE);
}

void CharacterVisuals::play_show_tooltip() {
    // Above normal speed the replay does not stop for tooltips.
    if (_speed > 1.0) return;
    _queue("show_tooltip", nullptr, nullptr, TOOLTIP_SECONDS);
}

void CharacterVisuals::prepare_attack() {
    _queue("prepare_attack", [this](double s) {
        auto tween = _tree.create_tween();
        tween->bind_node(this);
        auto set = [this](const engine::Vector2& v) { set_scale(v); };
        tween->method<engine::Vector2>(set, {1, 1}, {1.12f, 0.9f}, s * 0.5);
        tween->method<engine::Vector2>(set, {1.12f, 0.9f}, {1, 1}, s * 0.5);
    });
}

int CharacterVisuals::execute_attack(int, CharacterDisplay& target, bool is_ranged, bool, DamageType) {
    auto* other = dynamic_cast<CharacterVisuals*>(&target);
    _queue("execute_attack", [this, other, is_ranged](double s) {
        if (other == nullptr) return;
        // A ranged hero recoils; a melee hero lunges at its target.
        const engine::Vector2 to = other->position();
        _lunge_toward(is_ranged ? _home() + (_home() - to) * 0.2f : to, s);
    });
    return ++_deliveries;
}

void CharacterVisuals::receive_damage_from(int amount, CharacterDisplay& source, int) {
    _queue(
        "receive_damage_from", [this](double s) { _flash(HIT_FLASH, s); },
        [this, amount, &source] {
            _state.health -= amount;
            damage_received.emit(amount, &source);
        });
}

void CharacterVisuals::receive_damage_from_self(int amount, DamageType) {
    _queue(
        "receive_damage_from_self", [this](double s) { _flash(HIT_FLASH, s); },
        [this, amount] {
            _state.health -= amount;
            damage_received.emit(amount, this);
        });
}

void CharacterVisuals::change_stats_by(int health, int attack, int) {
    _queue(
        "change_stats_by",
        [this, health, attack](double s) { _flash(health + attack < 0 ? HIT_FLASH : HEAL_FLASH, s); },
        [this, health, attack] { _change_stats(health, attack, this); });
}

int CharacterVisuals::change_stats_of_other_by(CharacterDisplay&, int, int) {
    _queue("change_stats_of_other_by", [this](double s) { _flash(HEAL_FLASH, s); });
    return ++_deliveries;
}

void CharacterVisuals::receive_stats_change_from(int health, int attack, CharacterDisplay& source, int, int) {
    _queue(
        "receive_stats_change_from",
        [this, health, attack](double s) { _flash(health + attack < 0 ? HIT_FLASH : HEAL_FLASH, s); },
        [this, health, attack, &source] { _change_stats(health, attack, &source); });
}

void CharacterVisuals::change_stack(BuffStack::Type type, int amount) {
    _queue("change_stack", nullptr, [this, type, amount] { _change_stack(type, amount); });
}

int CharacterVisuals::change_stack_of_other_by(CharacterDisplay&, BuffStack::Type, bool) {
    _queue("change_stack_of_other_by");
    return ++_deliveries;
}

int CharacterVisuals::change_stack_from_poison_cloud(CharacterDisplay&, BuffStack::Type) {
    _queue("change_stack_from_poison_cloud");
    return ++_deliveries;
}

void CharacterVisuals::receive_stack_change_from(BuffStack::Type type, int amount, CharacterDisplay&, int) {
    _queue("receive_stack_change_from", nullptr, [this, type, amount] { _change_stack(type, amount); });
}

void CharacterVisuals::increase_experience_by(int amount) {
    _queue(
        "increase_experience_by", [this](double s) { _flash(LEVEL_GLOW, s); },
        [this, amount] { _change_experience(amount); });
}

int CharacterVisuals::increase_experience_of_other_by(CharacterDisplay&, int) {
    _queue("increase_experience_of_other_by");
    return ++_deliveries;
}

void CharacterVisuals::receive_experience_from(int amount, CharacterDisplay&, int) {
    _queue(
        "receive_experience_from", [this](double s) { _flash(LEVEL_GLOW, s); },
        [this, amount] { _change_experience(amount); });
}

void CharacterVisuals::change_charges_of_other_by(CharacterDisplay& target, int amount) {
    _queue("change_charges_of_other_by", nullptr, [&target, amount] { target.change_charges_by(amount); });
}

void CharacterVisuals::copy_effect_of_other(CharacterDisplay&) {
    _queue("copy_effect_of_other");
}

void CharacterVisuals::move_to(GridPos cell) {
    _queue(
        "move_to",
        [this, cell](double s) {
            if (_sprite->has_animation("run")) _sprite->play("run");
            auto tween = _tree.create_tween();
            tween->bind_node(this);
            tween->method<engine::Vector2>([this](const engine::Vector2& p) { set_position(p); }, position(),
                                           cell_centre(cell, _left), s);
        },
        [this, cell] {
            _state.grid_pos = cell;
            set_position(_home());
            if (_sprite->has_animation("idle")) _sprite->play("idle");
        });
}

void CharacterVisuals::play_spawn() {
    _queue(
        "play_spawn",
        [this](double s) {
            _shown = true;
            engine::Node2D::set_visible(true);
            set_modulate(engine::Color::white());
            auto tween = _tree.create_tween();
            tween->bind_node(this);
            tween->method<engine::Vector2>([this](const engine::Vector2& v) { set_scale(v); }, {0.1f, 0.1f}, {1, 1}, s);
        },
        [this] {
            set_scale({1, 1});
        });
}

void CharacterVisuals::play_failed_spawn() {
    _queue("play_failed_spawn", [this](double s) {
        engine::Node2D::set_visible(true);
        const engine::Vector2 from = position();
        auto tween = _tree.create_tween();
        tween->bind_node(this);
        tween->set_parallel();
        tween->method<engine::Vector2>([this](const engine::Vector2& p) { set_position(p); }, from,
                                       from + engine::Vector2{_left ? -80.0f : 80.0f, -60.0f}, s);
        tween->method<engine::Color>([this](const engine::Color& c) { set_modulate(c); }, engine::Color::white(),
                                     engine::Color::transparent(), s);
    });
}

void CharacterVisuals::play_death() {
    _queue(
        "play_death",
        [this](double s) {
            _dying = true;
            auto tween = _tree.create_tween();
            tween->bind_node(this);
            tween->method<engine::Color>([this](const engine::Color& c) { set_modulate(c); }, engine::Color::white(),
                                         engine::Color::transparent(), s);
        },
        [this] { set_modulate(engine::Color::transparent()); });
}

void CharacterVisuals::remove_visuals(std::function<void()> done) {
    _queue("remove_visuals", nullptr, [this, done = std::move(done)] {
        _shown = false;
        engine::Node2D::set_visible(false);
        if (done) done();
    });
}

void CharacterVisuals::play_coin_gain(int, bool) {
    _queue("play_coin_gain", [this](double s) { _flash(LEVEL_GLOW, s); });
}

void CharacterVisuals::play_gain_slots(int, bool) {
    _queue("play_gain_slots", [this](double s) { _flash(LEVEL_GLOW, s); });
}

void CharacterVisuals::play_gain_reroll(int, bool) {
    _queue("play_gain_reroll", [this](double s) { _flash(LEVEL_GLOW, s); });
}

void CharacterVisuals::freeze_chance(int, bool) {
    _queue("freeze_chance");
}

void CharacterVisuals::freeze() {
    _queue("freeze", nullptr, [this] {
        _state.is_frozen = true;
        _body->set_modulate(FROZEN_TINT);
    });
}

void CharacterVisuals::unfreeze() {
    _queue("unfreeze", nullptr, [this] {
        _state.is_frozen = false;
        _body->set_modulate(engine::Color::white());
    });
}

void CharacterVisuals::wiggle() {
    _queue("wiggle", [this](double s) {
        auto tween = _tree.create_tween();
        tween->bind_node(this);
        auto set = [this](const float& r) { _body->set_rotation(r); };
        tween->method<float>(set, 0.0f, 0.2f, s * 0.25);
        tween->method<float>(set, 0.2f, -0.2f, s * 0.5);
        tween->method<float>(set, -0.2f, 0.0f, s * 0.25);
    });
}

void CharacterVisuals::burn_tile(const BurnTileActionInfo& change) {
    _queue("burn_tile", nullptr, [this, change] {
        if (!_burn_cells) return;
        if (BurnCellDisplay* cell = _burn_cells(change.position)) cell->set_burn(cell->get_burn() + change.amount);
    });
}

void CharacterVisuals::play_reset_fight() {
    _queue("play_reset_fight");
}

}  // namespace game
