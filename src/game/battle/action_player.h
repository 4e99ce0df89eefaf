#pragma once
// Replays a list of action records on hero displays (and, in the shop, relic
// displays), one record at a time: the next record starts once every
// animation queued so far has ended, or at once when the merge table lets it
// play together with the record before. The owner calls it once per frame.
// It records and restores snapshots for rewinding, books the gains of a
// record only the first time it plays, and keeps the round's death counts
// and the poison countdown that the battle scene shows.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "game/battle/burn_cell_display.h"
#include "game/battle/char_visual_state.h"
#include "game/battle/character_display.h"
#include "game/battle/relic_display.h"
#include "game/battle/replay_bookings.h"
#include "game/battle/stats_per_round.h"
#include "game/data/grid_pos.h"
#include "game/data/squad.h"
#include "game/resolver/action.h"
#include "game/resolver/event_resolver.h"

namespace game {

class ActionPlayer {
public:
    using Action = game::Action;
    using ActionType = Action::ActionType;
    using CharVisualState = game::CharVisualState;
    using Actions = std::vector<Action>;

    // Row-0 activations before the first poison cloud.
    static constexpr int TIME_UNTIL_POISON_CLOUD = EventResolver::TIME_UNTIL_POISON_CLOUD;
    // A thorns hit of this much from the player's side earns the achievement.
    static constexpr int THORNS_ACHIEVEMENT_DAMAGE = 40;
    // A poison stack of this much shown on an enemy hero earns the achievement.
    static constexpr int POISON_ACHIEVEMENT_AMOUNT = 100;
    // How long the poison cloud holds the replay, and the pause after a restore.
    static constexpr double POISON_CLOUD_SECONDS = 1.0;
    static constexpr double RESTORE_PAUSE_SECONDS = 0.2;

    // One snapshot. Restoring it makes the record after action_index the next to play.
    struct SaveState {
        int action_index = -1;
        std::vector<CharVisualState> visuals;
        std::vector<int> burn_tiles;
        // The round's deaths and the countdown as they stood before that record.
        StatsPerRound stats_per_round;
        int poison_cloud_timer = TIME_UNTIL_POISON_CLOUD;
    };

    // `tree` times the poison cloud and the pause after a restore; `lookup` gives summoned heroes'
    // definitions.
    ActionPlayer(engine::SceneTree& tree, Squad::DefinitionLookup lookup);
    ActionPlayer(const ActionPlayer&) = delete;
    ActionPlayer& operator=(const ActionPlayer&) = delete;

    // Where the replay books gains and counts; none books nothing (a preview).
    ReplayBookings* bookings = nullptr;
    // The round's deaths, counted on KILL; none in the shop, which counts no deaths.
    StatsPerRound* stats_per_round = nullptr;
    // Made for a summon that fails, which is shown outside the list; the owner places and keeps it.
    std::function<std::shared_ptr<CharacterDisplay>()> make_temporary_display;

    // Sets a new list: displays by hero index (null entries allowed in the shop), relic displays by
    // relic index, and whether the player's squad is the resolver's right one. Starts the poison
    // countdown again; the animation counts carry on.
    void init_with(std::vector<CharacterDisplay*> visuals, std::vector<RelicDisplay*> relics, Actions actions,
                   bool should_switch_sides = false);
    // The battle scene's burn cells, in its list order, for snapshots.
    void set_burn_cells(std::vector<BurnCellDisplay*> cells) { _burn_cells = std::move(cells); }

    // The displayed side: inverted when the sides are switched.
    bool get_side(bool is_left_side) const { return should_switch_sides() ? !is_left_side : is_left_side; }
    bool has_actions_pending() const { return _current_action < static_cast<int>(_actions.size()) - 1; }
    bool are_all_character_actions_finished() const { return _queued == _finished; }
    bool can_execute_next() const {
        return (are_all_character_actions_finished() || _can_merge_with_next) && has_actions_pending() && !is_loading();
    }
    // Plays the next record; something must be pending.
    void execute_next();
    // The data of the record played last; one must have been played.
    int64_t get_latest_data() const;
    static bool can_merge_actions(const Action& first, const Action& second);

    // Once all animations have ended, notes every display, burn cell and counter; the snapshot's number.
    engine::Task<int> save_state();
    // Rewinds to a snapshot. The replay is held back from this call on until the restore is done,
    // so the returned task must be run (or dropped, which releases the hold).
    engine::Task<> load_state(int number);

    // Frame-loop helpers: automatic play starts a record whenever it may.
    // Returns false once nothing is pending.
    bool play_automatic();
    // A step plays one record at once, then goes on while the following records may start.
    void start_step() { _step_played = 0, _stepping = true; }
    bool is_stepping() const { return _stepping; }
    // Returns false once nothing is pending; the step ends where the replay must wait.
    bool play_step();

    const Actions& actions() const { return _actions; }
    const std::vector<CharacterDisplay*>& all_visuals() const { return _visuals; }
    int current_action() const { return _current_action; }
    int highest_executed_action() const { return _highest_executed_action; }
    bool should_switch_sides() const { return _should_switch_sides; }
    bool is_loading() const { return _loading > 0; }
    bool can_merge_with_next() const { return _can_merge_with_next; }
    int total_character_actions_queued() const { return _queued; }
    int total_character_actions_finished() const { return _finished; }
    const std::vector<SaveState>& states() const { return _states; }
    // Row-0 activations left before the poison cloud.
    int poison_cloud_timer() const { return _poison_cloud_timer; }
    // The number the battle scene shows: 9 until the second row-0 activation, 0 when hidden.
    int displayed_poison_countdown() const { return std::min(_poison_cloud_timer, TIME_UNTIL_POISON_CLOUD - 1); }

    engine::Signal<const Actions&, int> started_executing_action;
    engine::Signal<const Actions&, int> finished_executing_action;
    engine::Signal<int> row_activated;
    // Hero index, cell, animated.
    engine::Signal<int, GridPos, bool> grid_pos_changed;
    engine::Signal<int, CharacterDisplay*, GridPos> character_spawned;
    engine::Signal<const std::shared_ptr<CharacterDisplay>&, GridPos> character_spawn_failed;
    engine::Signal<CharacterDisplay*> character_killed;
    engine::Signal<CharacterDisplay*> character_removed;
    engine::Signal<> character_actions_changed;
    // The owner also tells the game-wide poison_cloud_activated.
    engine::Signal<> poison_cloud_applied;
    // The list's length: its last record was played and every animation has ended.
    engine::Signal<int> finished;
    // Source index, target index, amount.
    engine::Signal<int, int, int> character_dealt_damage;
    // Source index, target index, health change, attack change.
    engine::Signal<int, int, int, int> character_stats_changed;

private:
    // Releases the restore's hold on the replay however its task ends.
    class LoadingHold {
    public:
        explicit LoadingHold(ActionPlayer& player) : _player(&player) { ++_player->_loading; }
        LoadingHold(LoadingHold&& other) noexcept : _player(std::exchange(other._player, nullptr)) {}
        LoadingHold(const LoadingHold&) = delete;
        LoadingHold& operator=(const LoadingHold&) = delete;
        LoadingHold& operator=(LoadingHold&&) = delete;
        ~LoadingHold() {
            if (_player) --_player->_loading;
        }

    private:
        ActionPlayer* _player;
    };
    struct Counters {
        StatsPerRound stats;
        int poison_cloud_timer = TIME_UNTIL_POISON_CLOUD;
    };

    engine::Task<int> _save_state();
    engine::Task<> _load_state(int number, LoadingHold hold);
    engine::Task<> _wait_for_animations();
    engine::Task<> _poison_cloud();

    void _count_queued();
    void _count_finished();
    // Hands the current record out; whether it finished at once (the poison cloud takes a second).
    bool _play(const Action& action);
    void _after_play();
    Counters _counters() const;
    int _index_of(const CharacterDisplay* display) const;
    CharacterDisplay* _visual(int index) const;

    engine::SceneTree& _tree;
    Squad::DefinitionLookup _lookup;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;

    std::vector<CharacterDisplay*> _visuals;
    std::vector<RelicDisplay*> _relics;
    std::vector<BurnCellDisplay*> _burn_cells;
    Actions _actions;
    int _current_action = -1;
    int _highest_executed_action = -1;
    int _queued = 0;
    int _finished = 0;
    bool _can_merge_with_next = false;
    bool _should_switch_sides = false;
    int _loading = 0;
    std::vector<SaveState> _states;
    int _poison_cloud_timer = TIME_UNTIL_POISON_CLOUD;
    Counters _before_current;
    bool _stepping = false;
    int _step_played = 0;
    // A record is being handed to its displays.
    bool _handing_out = false;
    // Counts the lists set, so that a poison cloud's second ending after a new list leaves it alone.
    int _list_number = 0;
};

}  // namespace game
