/*
 * Records what a replay asks of its displays and plays the requests back on the scene tree's
 * clock. A request is logged by name at once, then handed to the display's own FakeAnimationQueue,
 * whose coroutine waits out the length, applies the effect and announces the end. Shown values
 * therefore lag behind the request log until the queue has drained. Each display has a queue of
 * its own, so two displays can animate at the same time, and a burn board may be shared between
 * heroes.
 */
#pragma once
// Headless hero and relic displays for replay tests: each request queues an
// animation that lasts a fixed time divided by the speed factor (1 normal,
// 2 fast, 5 instant) on the scene tree's clock, runs one after the other per
// display, and changes the shown values when it plays, as the real displays
// do. A board of burn cells stands in for the battle scene's.

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "game/battle/burn_cell_display.h"
#include "game/battle/character_display.h"
#include "game/battle/relic_display.h"
#include "game/data/character.h"

namespace test_support {

// Animations queue on one display and play in order.
class FakeAnimationQueue {
public:
    using Announce = std::function<void(std::string_view)>;

    // `queued` and `finished` announce each animation's name.
    FakeAnimationQueue(engine::SceneTree& tree, double speed, Announce queued, Announce finished)
        : _tree(tree), _speed(speed), _queued(std::move(queued)), _finished(std::move(finished)) {}

    // The length is divided by the speed here, so 0.25 seconds at speed 5 becomes 0.05. The item
    // is announced before the runner can start, which keeps "queued" ahead of "finished" even for
    // an animation of no length.
    void queue(std::string name, double seconds, std::function<void()> effect) {
        _queue.push_back({std::move(name), seconds / _speed, std::move(effect)});
        ++queued_count;
        _queued(_queue.back().name);
        // A runner that is already active picks the new item up in its loop. Starting a second one
        // would play two animations of the same display at once.
        if (!_running) _tasks.start(_run());
    }
    // Compares counts instead of testing the queue for emptiness, because the animation being
    // played has already been taken out of the queue.
    bool idle() const { return queued_count == finished_count; }
    int queued_count = 0;
    int finished_count = 0;
    engine::Signal<> drained;

private:
    struct Item {
        std::string name;
        double seconds;
        std::function<void()> effect;
    };
    // Plays items until none are left, including those added during a wait or by an effect.
    engine::Task<> _run() {
        _running = true;
        while (!_queue.empty()) {
            // The item is moved out before the wait, so later additions to the queue cannot
            // disturb it.
            Item item = std::move(_queue.front());
            _queue.pop_front();
            // An animation of no length ends within the call that queued it, as a real one may.
            if (item.seconds > 0) co_await _tree.wait_seconds(item.seconds);
            if (item.effect) item.effect();
            // The effect has run and the count is raised before the announcement, so a listener
            // sees the new values, and idle() is already true after the last item.
            ++finished_count;
            _finished(item.name);
        }
        // Cleared before drained is emitted, so that a listener which queues something new starts
        // a fresh runner.
        _running = false;
        drained.emit();
    }

    engine::SceneTree& _tree;
    double _speed;
    std::deque<Item> _queue;
    Announce _queued;
    Announce _finished;
    bool _running = false;
    // Declared last and so destroyed first, ahead of the queue and the callbacks that its
    // coroutine uses.
    engine::TaskList _tasks;
};

class FakeBurnCell : public game::BurnCellDisplay {
public:
    int get_burn() const override { return burn; }
    void set_burn(int amount) override { burn = amount; }
    int burn = 0;
};

// The eighteen burn cells of the six-column board, keyed by (column, row); the list runs
// left grid row by row, then the right grid.
class FakeBurnBoard {
public:
    // The cells are created once and their number never changes, so the pointers given out by
    // list() stay valid as long as the board lives.
    FakeBurnBoard() : _cells(18) {}
    FakeBurnCell& at(game::GridPos cell) {
        const int side = cell.x >= 3 ? 1 : 0;
        // Columns 0 to 2 are the left grid and 3 to 5 the right one, with rows 0 to 2. Cell (4, 2)
        // is on side 1, giving 9 + 2 * 3 + 1 = 16.
        return _cells[static_cast<size_t>(side * 9 + cell.y * 3 + cell.x % 3)];
    }
    std::vector<game::BurnCellDisplay*> list() {
        std::vector<game::BurnCellDisplay*> out;
        for (auto& cell : _cells) out.push_back(&cell);
        return out;
    }
    std::vector<int> amounts() const {
        std::vector<int> out;
        for (const auto& cell : _cells) out.push_back(cell.burn);
        return out;
    }

private:
    std::vector<FakeBurnCell> _cells;
};

// Stands in for one hero on the board. Methods that go through _queue change values when their
// animation plays; init_for_spawn, set_visual_state and change_charges_by change them at once.
class FakeCharacterDisplay : public game::CharacterDisplay {
public:
    static constexpr double ANIMATION_SECONDS = 0.25;

    // The queue's callbacks capture this, so the display must stay at the same address. Without a
    // board, burn_tile still logs its request but changes no cell.
    FakeCharacterDisplay(engine::SceneTree& tree, double speed, FakeBurnBoard* board = nullptr)
        : _animations(
              tree, speed, [this](std::string_view n) { action_queued.emit(n); },
              [this](std::string_view n) { action_finished.emit(n); }),
          _speed(speed),
          _board(board) {}

    // As the battle scene builds a display from a hero: its battle values.
    void init_from_character(const game::Character& hero, bool displayed_left) {
        _data = hero.data;
        _left = displayed_left;
        _state.health = hero.get_health(game::Character::FORCE_BATTLE);
        _state.attack = hero.get_attack(game::Character::FORCE_BATTLE);
        _state.experience = hero.get_experience(game::Character::FORCE_BATTLE);
        _state.charges = hero.get_charges(game::Character::FORCE_BATTLE);
        _state.stacks = hero.get_stacks(game::Character::FORCE_BATTLE);
        _state.grid_pos = hero.get_grid_pos(game::Character::FORCE_BATTLE);
    }

    // Every request, in the order made, by name.
    std::vector<std::string> requests;
    // Requests whose animation has no length and so ends before the request returns.
    std::set<std::string> at_once;
    // The fake flags of the gains shown.
    std::vector<bool> gains_fake;
    int resets = 0;
    // Kept apart from the visible flag in _state; get_visual_state() works that flag out from this
    // field and death_anim_started.
    bool shown = true;
    bool death_anim_started = false;
    int death_damage = 0;
    DeathReason death_reason = DeathReason::MELEE;

    bool idle() const { return _animations.idle(); }
    void set_side(bool displayed_left) { _left = displayed_left; }

    bool is_left_side() const override { return _left; }
    std::shared_ptr<const game::CharacterData> character_data() const override { return _data; }
    // A hero whose death animation has played reports visible as false even while shown is still
    // true.
    game::CharVisualState get_visual_state() const override {
        game::CharVisualState out = _state;
        out.visible = shown && !death_anim_started;
        return out;
    }
    // The visible flag of the given state has no effect: shown keeps its value, and
    // get_visual_state() overwrites the flag.
    void set_visual_state(const game::CharVisualState& state) override {
        const bool keep = shown;
        _state = state;
        shown = keep;
    }
    void set_visible(bool visible) override { shown = visible; }
    void set_death(int damage, DeathReason reason) override {
        death_damage = damage;
        death_reason = reason;
    }
    // Applies the spawn values without an animation. It leaves shown alone; the effect of
    // play_spawn() sets that later.
    void init_for_spawn(const Spawn& spawn) override {
        requests.push_back("init_for_spawn");
        _data = spawn.data;
        _left = spawn.is_left_side;
        _state.health = spawn.health;
        _state.attack = spawn.attack;
        _state.experience = spawn.experience;
        _state.grid_pos = spawn.grid_pos;
        _state.stacks = spawn.stacks;
    }
    void refresh_visuals() override { requests.push_back("refresh_visuals"); }
    // Idleness is tested again after each drained signal, because a listener may have queued more
    // by then. Clearing the death flag lets the hero count as visible again, provided shown is
    // true.
    engine::Task<> reset() override {
        while (!_animations.idle()) co_await _animations.drained;
        death_anim_started = false;
        ++resets;
    }
    // Takes effect at once and is logged, but nothing is queued and no queued or finished signal
    // follows.
    void change_charges_by(int amount) override {
        requests.push_back("change_charges_by");
        _state.charges += amount;
    }

    void play_show_tooltip() override {
        // Tooltips are skipped above normal speed.
        if (_speed > 1.0) return;
        // Lasts 1.75 seconds at normal speed instead of the usual 0.25. A skipped tooltip returns
        // earlier and does not appear in requests.
        _queue("show_tooltip", nullptr, 1.75);
    }
    void prepare_attack() override { _queue("prepare_attack"); }
    // The result numbers this display's deliveries from 1. Attacks and the stat, stack and
    // experience deliveries share the one counter, so a number is not repeated among them.
    int execute_attack(int, CharacterDisplay&, bool, bool, DamageType) override {
        _queue("execute_attack");
        return ++_deliveries;
    }
    // The source is captured by reference and used when the animation plays, so it must still
    // exist then. Health is not clamped: 2 health and 5 damage leave -3.
    void receive_damage_from(int amount, CharacterDisplay& source, int) override {
        _queue("receive_damage_from", [this, amount, &source] {
            _state.health -= amount;
            damage_received.emit(amount, &source);
        });
    }
    void receive_damage_from_self(int amount, DamageType) override {
        _queue("receive_damage_from_self", [this, amount] {
            _state.health -= amount;
            damage_received.emit(amount, this);
        });
    }
    void change_stats_by(int health, int attack, int) override {
        _queue("change_stats_by", [this, health, attack] { _change_stats(health, attack, this); });
    }
    int change_stats_of_other_by(CharacterDisplay&, int, int) override {
        _queue("change_stats_of_other_by");
        return ++_deliveries;
    }
    // As with damage, the source must outlive the wait, since it is passed on with stats_changed.
    void receive_stats_change_from(int health, int attack, CharacterDisplay& source, int, int) override {
        _queue("receive_stats_change_from",
               [this, health, attack, &source] { _change_stats(health, attack, &source); });
    }
    void change_stack(game::BuffStack::Type type, int amount) override {
        _queue("change_stack", [this, type, amount] { _change_stack(type, amount); });
    }
    int change_stack_of_other_by(CharacterDisplay&, game::BuffStack::Type, bool delay) override {
        // The flag is stored when the request is made, so delays follows the order of requests,
        // not of playback.
        delays.push_back(delay);
        _queue("change_stack_of_other_by");
        return ++_deliveries;
    }
    int change_stack_from_poison_cloud(CharacterDisplay&, game::BuffStack::Type) override {
        _queue("change_stack_from_poison_cloud");
        return ++_deliveries;
    }
    void receive_stack_change_from(game::BuffStack::Type type, int amount, CharacterDisplay&, int) override {
        _queue("receive_stack_change_from", [this, type, amount] { _change_stack(type, amount); });
    }
    void increase_experience_by(int amount) override {
        // Experience stays within 0 to 5: a hero at 4 who gains 3 ends at 5.
        _queue("increase_experience_by",
               [this, amount] { _state.experience = std::clamp(_state.experience + amount, 0, 5); });
    }
    int increase_experience_of_other_by(CharacterDisplay&, int) override {
        _queue("increase_experience_of_other_by");
        return ++_deliveries;
    }
    void receive_experience_from(int amount, CharacterDisplay&, int) override {
        _queue("receive_experience_from",
               [this, amount] { _state.experience = std::clamp(_state.experience + amount, 0, 5); });
    }
    // The target changes when this display's animation plays, and its own queue takes no part. The
    // target must still exist at that moment, and "change_charges_by" enters its requests only
    // then.
    void change_charges_of_other_by(CharacterDisplay& target, int amount) override {
        _queue("change_charges_of_other_by", [&target, amount] { target.change_charges_by(amount); });
    }
    void copy_effect_of_other(CharacterDisplay&) override { _queue("copy_effect_of_other"); }
    void move_to(game::GridPos cell) override {
        _queue("move_to", [this, cell] { _state.grid_pos = cell; });
    }
    void play_spawn() override {
        _queue("play_spawn", [this] { shown = true; });
    }
    void play_failed_spawn() override { _queue("play_failed_spawn"); }
    // Sets the death flag and leaves shown as it is, so reset() can bring the hero back.
    void play_death() override {
        _queue("play_death", [this] { death_anim_started = true; });
    }
    // By the time done runs the hero is already hidden, but action_finished has not yet been
    // emitted for this animation.
    void remove_visuals(std::function<void()> done) override {
        _queue("remove_visuals", [this, done = std::move(done)] {
            shown = false;
            done();
        });
    }
    // Coin, slot and reroll gains share gains_fake, filled at the time of the request, so its
    // order matches theirs in requests.
    void play_coin_gain(int, bool fake) override {
        gains_fake.push_back(fake);
        _queue("play_coin_gain");
    }
    void play_gain_slots(int, bool fake) override {
        gains_fake.push_back(fake);
        _queue("play_gain_slots");
    }
    void play_gain_reroll(int, bool fake) override {
        gains_fake.push_back(fake);
        _queue("play_gain_reroll");
    }
    void freeze_chance(int, bool) override { _queue("freeze_chance"); }
    void freeze() override {
        _queue("freeze", [this] { _state.is_frozen = true; });
    }
    void unfreeze() override {
        _queue("unfreeze", [this] { _state.is_frozen = false; });
    }
    void wiggle() override { _queue("wiggle"); }
    void burn_tile(const game::BurnTileActionInfo& change) override {
        // The position is noted at once, while the board's cell changes when the animation plays.
        // The change is captured by value, so the caller's object may be gone by then.
        burned_cells.push_back(change.position);
        _queue("burn_tile", [this, change] {
            if (_board) _board->at(change.position).burn += change.amount;
        });
    }
    void play_reset_fight() override { _queue("play_reset_fight"); }

    std::vector<bool> delays;
    std::vector<game::GridPos> burned_cells;

private:
    // The name is logged before the animation is queued. A name listed in at_once gets no length,
    // so it ends within this call if the display was idle; otherwise it still waits its turn.
    void _queue(std::string name, std::function<void()> effect = nullptr, double seconds = ANIMATION_SECONDS) {
        if (at_once.contains(name)) seconds = 0;
        requests.push_back(name);
        _animations.queue(std::move(name), seconds, std::move(effect));
    }
    void _change_stats(int health, int attack, CharacterDisplay* source) {
        _state.health += health;
        _state.attack += attack;
        stats_changed.emit(health, attack, source);
    }
    void _change_stack(game::BuffStack::Type type, int amount) {
        auto it = std::find_if(_state.stacks.begin(), _state.stacks.end(),
                               [type](const game::BuffStack& s) { return s.type == type; });
        // A stack the hero lacks is created by a positive amount. Zero or a negative amount is
        // ignored, and no stack_shown follows.
        if (it == _state.stacks.end()) {
            if (amount > 0) {
                _state.stacks.emplace_back(type, amount);
                stack_shown.emit(type, amount);
            }
            return;
        }
        it->amount += amount;
        // Copied because erase() invalidates the iterator, and this local hides the member of the
        // same name. A stack of 2 changed by -3 is removed, and -1 is announced.
        const int shown = it->amount;
        if (it->amount <= 0) _state.stacks.erase(it);
        stack_shown.emit(type, shown);
    }

    FakeAnimationQueue _animations;
    double _speed;
    FakeBurnBoard* _board;
    std::shared_ptr<const game::CharacterData> _data;
    bool _left = true;
    game::CharVisualState _state;
    int _deliveries = 0;
};

// Logs name and amount of each request in played, then queues an animation without an effect, so
// what a test can observe is the log and the two signals.
class FakeRelicDisplay : public game::RelicDisplay {
public:
    FakeRelicDisplay(engine::SceneTree& tree, double speed)
        : _animations(
              tree, speed, [this](std::string_view n) { action_queued.emit(n); },
              [this](std::string_view n) { action_finished.emit(n); }),
          _speed(speed) {}

    void play_gain_coin(int coins) override { _queue("play_gain_coin", coins); }
    void play_gain_reroll(int rerolls) override { _queue("play_gain_reroll", rerolls); }
    void play_show_tooltip() override {
        // The tooltip has no amount, so 0 is logged. It runs for the common 0.25 seconds, not the
        // longer time of a hero's tooltip.
        if (_speed <= 1.0) _queue("show_tooltip", 0);
    }
    std::vector<std::pair<std::string, int>> played;

private:
    void _queue(std::string name, int amount) {
        played.emplace_back(name, amount);
        _animations.queue(std::move(name), FakeCharacterDisplay::ANIMATION_SECONDS, nullptr);
    }
    FakeAnimationQueue _animations;
    double _speed;
};

}  // namespace test_support
