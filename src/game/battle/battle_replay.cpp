/*
 * Drives the replay of a resolved battle frame by frame and passes what happens to the presenter,
 * the combat log and the statistics. start() connects the action player's signals, and process()
 * then asks the player for records, by step or automatically. Snapshots and rewinds run as tasks;
 * while one is under way, is_busy() keeps process() from playing further. Each finished record
 * goes through _on_finished_executing, which tells new records from those repeated after a rewind.
 * The result is announced once, when nothing is left to play and the animations have ended.
 */
#include "game/battle/battle_replay.h"

#include <algorithm>
#include <utility>

#include "engine/core/assert.h"

namespace game {

// The initialisers read _options and not the parameter, which has been moved from by then;
// _options must therefore stay declared before _stats_per_round and _log. The log's lookup is
// wrapped so that an empty one yields null.
BattleReplay::BattleReplay(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup,
                           BattlePresenter& presenter, Options options)
    : _tree(tree),
      _data(std::move(data)),
      _presenter(presenter),
      _options(std::move(options)),
      _stats_per_round(_options.stats_per_round ? _options.stats_per_round : &_own_stats),
      _player(tree, lookup),
      _log(_options.translate, [lookup](int type) { return lookup ? lookup(type) : nullptr; }) {}

// Null for an index outside the displays, such as that of a record naming no hero; callers must
// allow for it.
CharacterDisplay* BattleReplay::_visual(int index) const {
    if (index < 0 || index >= static_cast<int>(_visuals.size())) return nullptr;
    return _visuals[static_cast<size_t>(index)];
}

// A battle won by the resolver's left (1) becomes -1 when the sides are switched, as the player's
// squad was then the right one.
int BattleReplay::shown_result() const {
    const int64_t result = _data.get_result();
    const int64_t shown = _data.should_switch_sides ? -result : result;
    return shown > 0 ? 1 : (shown < 0 ? -1 : 0);
}

void BattleReplay::start(std::vector<CharacterDisplay*> visuals, std::vector<BurnCellDisplay*> burn_cells) {
    ENGINE_ASSERT(!_started, "a replay starts once");
    _started = true;
    _start_delay = _options.start_delay;
    _visuals = std::move(visuals);
    _player.bookings = _options.bookings;
    _player.stats_per_round = _stats_per_round;
    _player.set_burn_cells(std::move(burn_cells));
    // The player is set up before its signals are connected, so the handlers below hear only what
    // comes after the setup.
    _player.init_with(_visuals, {}, _data.actions, _data.should_switch_sides);

    _connections += _player.grid_pos_changed.connect([this](int index, GridPos cell, bool animated) {
        // A restore has already put the figure on its cell.
        if (CharacterDisplay* visual = _visual(index); visual && animated) visual->move_to(cell);
    });
    _connections += _player.row_activated.connect([this](int row) {
        _presenter.move_row_marker(row);
        // The countdown counts activations of row 0, so other rows leave it as it is.
        if (row == 0) _show_countdown();
    });
    _connections += _player.character_dealt_damage.connect([this](int source, int target, int amount) {
        if (_options.statistics_enabled) _statistics.damage_dealt(_visual(source), _visual(target), amount);
        // Damage a hero does to itself and hits of 0 shake nothing. A hit of 3 gives intensity 6
        // across and 3 down; from 10 on the cap holds it at 20 and 10.
        if (_options.screen_shake && amount > 0 && source != target) {
            const float i = std::min(2.0f * static_cast<float>(amount), SHAKE_MAX_INTENSITY);
            _presenter.shake_camera(SHAKE_SECONDS, {i, i / 2}, {50, 20});
        }
    });
    _connections += _player.character_stats_changed.connect([this](int source, int, int health, int attack) {
        if (_options.statistics_enabled) _statistics.stats_changed(_visual(source), health, attack);
    });
    _connections += _player.poison_cloud_applied.connect([this] { _presenter.play_poison_cloud(); });
    _connections += _player.character_actions_changed.connect([this] { _update_next_step(); });
    _connections += _player.finished_executing_action.connect(
        [this](const ActionPlayer::Actions& actions, int index) { _on_finished_executing(actions, index); });

    // The object may be the caller's and hold older counts, so it is reset before the saved deaths
    // are loaded.
    _stats_per_round->reset();
    _stats_per_round->load(_options.saved_left_side_deaths);
    _show_countdown();
    _update_next_step();

    if (_options.statistics_enabled) {
        _log.init(_visuals, _data.should_switch_sides);
        _connections += _log.save_index_selected.connect([this](int number) { load_state(number); });
        _connections += _log.visuals_highlight_requested.connect(
            [this](const void* source, std::vector<CharacterDisplay*> shown) { highlight(source, std::move(shown)); });
        _connections += _log.visuals_unhighlight_requested.connect([this](const void* source) { unhighlight(source); });
        // The first snapshot belongs to no record, hence index -1. It starts after the log is
        // initialised, since it adds a segment there.
        _tasks.start(_save_and_open_segment(CombatLog::START_ROW, -1));
    }
}

engine::Task<> BattleReplay::_save_and_open_segment(int row, int index) {
    // A counter, not a flag, so overlapping saves keep the replay held until the last one has
    // finished.
    ++_saving;
    const int number = co_await _player.save_state();
    const int stats_number = _statistics.save_state();
    // A rewind passes one number to both the player and the statistics, so the two must save in
    // step.
    ENGINE_ASSERT(number == stats_number, "the snapshots of the replay and of the statistics agree");
    (void)stats_number;
    _log.add_row_segment(row, number);
    // The segment is opened first, so the record that caused it is listed inside it. The start has
    // no record, and the closing segment gets none.
    if (index >= 0 && row != CombatLog::END_ROW) _log.add_action(_player.actions(), index);
    --_saving;
}

void BattleReplay::_on_finished_executing(const ActionPlayer::Actions& actions, int index) {
    // Compared before the maximum is raised, or every record would look repeated. If record 12 was
    // reached and a rewind goes back to 7, records up to 12 are repeats and 13 is new.
    const bool repeat = index <= _highest_action;
    _highest_action = std::max(_highest_action, index);
    const Action& action = actions[static_cast<size_t>(index)];
    if (!repeat) _presenter.log_developer_action(index, action, _visual(action.subject), _visual(action.target));
    if (!_options.statistics_enabled) return;
    // Repeats only move the log along. A repeated row activation takes no second snapshot, so
    // existing segments keep their numbers.
    if (repeat) {
        _log.replay_action(index);
        return;
    }
    if (action.type == Action::ACTIVATE_ROW) {
        _tasks.start(_save_and_open_segment(static_cast<int>(action.data), index));
    } else if (action.type == Action::END_OF_BATTLE) {
        _tasks.start(_save_and_open_segment(CombatLog::END_ROW, index));
    } else {
        _log.add_action(actions, index);
    }
}

void BattleReplay::load_state(int number) {
    _tasks.start(_load(number));
}

// The player is restored first, and the countdown and button are refreshed from its restored
// state. The log is told only if it is waiting for a load, since load_state can also be called
// directly.
engine::Task<> BattleReplay::_load(int number) {
    ++_loading;
    co_await _player.load_state(number);
    if (_options.statistics_enabled) {
        _statistics.load_state(number);
        if (_log.is_loading()) _log.state_loaded(number);
    }
    // After a rewind there are records to play again, so an earlier request for the result no
    // longer holds. _result_shown stays set, so a second run to the end does not announce it
    // again.
    _result_requested = false;
    _show_countdown();
    _update_next_step();
    --_loading;
}

void BattleReplay::_show_countdown() {
    const int left = _player.poison_cloud_timer();
    _presenter.show_poison_countdown(_player.displayed_poison_countdown(), left > 0);
}

void BattleReplay::_update_next_step() {
    _presenter.set_next_step_enabled(!auto_combat() && _player.are_all_character_actions_finished() && !is_busy());
}

void BattleReplay::set_auto_combat(bool on) {
    _should_do_auto_combat = on;
    _update_next_step();
}

// Automatic play is switched off first, so the replay stops after this step. start_step only
// begins it; process() plays it over the coming frames.
void BattleReplay::next_action() {
    _should_do_auto_combat = false;
    _player.start_step();
    _update_next_step();
}

void BattleReplay::_make_result_available() {
    // The result waits for the last animations, so that the end is seen.
    if (_result_shown || is_busy() || !_player.are_all_character_actions_finished()) return;
    // Set before the presenter and the listeners are called, so result_available() is already true
    // for them.
    _result_shown = true;
    _presenter.show_result(shown_result());
    finished.emit(shown_result());
}

void BattleReplay::process(double delta) {
    if (!_started) return;
    if (_start_delay > 0) {
        // The frame that uses up the delay goes on to play: with 0.01 left and a delta of 0.016,
        // the first record may start at once.
        _start_delay -= delta;
        if (_start_delay > 0) return;
    }
    // Indices start at 0, so 40 records show 39 as the last. The counter is updated even while a
    // snapshot or rewind holds the replay.
    _presenter.show_action_counter(_player.current_action(), static_cast<int>(_player.actions().size()) - 1);
    // A snapshot or a rewind holds the replay where it is.
    if (is_busy()) return;
    // A step under way goes before automatic play, so switching the toggle on midway lets the step
    // finish first.
    if (_player.is_stepping()) {
        if (!_player.play_step()) _result_requested = true;
    } else if (auto_combat()) {
        if (!_player.play_automatic()) _result_requested = true;
    }
    // The request stays set, so this is tried again each frame until the last animations are over.
    if (_result_requested) _make_result_available();
}

void BattleReplay::highlight(const void* source, std::vector<CharacterDisplay*> visuals) {
    ENGINE_ASSERT(!_highlighted.contains(source), "a source highlights once before it lets go");
    if (_highlighted.contains(source)) unhighlight(source);
    for (CharacterDisplay* visual : visuals)
        if (visual) _presenter.set_highlighted(*visual, true);
    // The list is kept under its source, so that unhighlight switches off the very displays this
    // call switched on.
    _highlighted.emplace(source, std::move(visuals));
}

// A source that highlights nothing is ignored, so letting go twice does no harm.
void BattleReplay::unhighlight(const void* source) {
    auto found = _highlighted.find(source);
    if (found == _highlighted.end()) return;
    for (CharacterDisplay* visual : found->second)
        if (visual) _presenter.set_highlighted(*visual, false);
    _highlighted.erase(found);
}

}  // namespace game
