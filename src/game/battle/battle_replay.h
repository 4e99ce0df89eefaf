#pragma once
// The battle screen's rules: waits a second, then replays the resolved battle
// automatically or step by step through the action player, records a
// snapshot at the start, at every row activation and at the end, feeds the
// combat log and the statistics, rewinds when a log segment is clicked,
// counts down to the poison cloud, asks for camera shakes on hits, and makes
// the result available once the whole battle has been shown. Its views only
// draw what it asks for through the presenter.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "game/battle/action_player.h"
#include "game/battle/battle.h"
#include "game/battle/battle_presenter.h"
#include "game/battle/battle_statistics.h"
#include "game/battle/combat_log.h"
#include "game/battle/stats_per_round.h"

namespace game {

class BattleReplay {
public:
    static constexpr double START_DELAY = 1.0;
    // A hit's shake: its length, frequencies and the cap on its intensity.
    static constexpr double SHAKE_SECONDS = 0.3;
    static constexpr float SHAKE_MAX_INTENSITY = 20.0f;

    struct Options {
        // The full game keeps statistics, the combat log and snapshots; the demo does not.
        bool statistics_enabled = true;
        bool screen_shake = true;
        // The automatic-play setting; the screen's own toggle comes on top.
        bool auto_combat_setting = true;
        ReplayBookings* bookings = nullptr;
        // The round's deaths; the controller keeps its own when none is given.
        StatsPerRound* stats_per_round = nullptr;
        // The player's deaths so far this round, from the run.
        int saved_left_side_deaths = 0;
        CombatLog::Translate translate;
        // Seconds before the first record.
        double start_delay = START_DELAY;
    };

    BattleReplay(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, BattlePresenter& presenter,
                 Options options);
    BattleReplay(const BattleReplay&) = delete;
    BattleReplay& operator=(const BattleReplay&) = delete;

    // Starts the replay on the views' displays (by hero index) and burn cells (left grid row by
    // row, then the right grid); records the first snapshot.
    void start(std::vector<CharacterDisplay*> visuals, std::vector<BurnCellDisplay*> burn_cells);
    // One frame of the screen.
    void process(double delta);

    // The screen's automatic-play toggle.
    void set_auto_combat(bool on);
    bool auto_combat() const { return _options.auto_combat_setting && _should_do_auto_combat; }
    void set_auto_combat_setting(bool on) { _options.auto_combat_setting = on; }
    // Plays the next record and those that may start with it; stops automatic play.
    void next_action();
    // Rewinds to a snapshot; runs on by itself.
    void load_state(int number);

    ActionPlayer& player() { return _player; }
    const ActionPlayer& player() const { return _player; }
    CombatLog& combat_log() { return _log; }
    BattleStatistics& statistics() { return _statistics; }
    const Battle::Data& data() const { return _data; }
    const StatsPerRound& stats_per_round() const { return *_stats_per_round; }
    bool statistics_enabled() const { return _options.statistics_enabled; }
    int highest_action() const { return _highest_action; }
    bool is_busy() const { return _saving > 0 || _loading > 0; }
    bool result_available() const { return _result_shown; }
    // The result from the player's side: 1 won, -1 lost, 0 draw.
    int shown_result() const;

    // Asks the statistics' hovered row to be highlighted on the board.
    void highlight(const void* source, std::vector<CharacterDisplay*> visuals);
    void unhighlight(const void* source);

    // The result has become available (as show_result).
    engine::Signal<int> finished;

private:
    engine::Task<> _save_and_open_segment(int row, int index);
    engine::Task<> _load(int number);
    CharacterDisplay* _visual(int index) const;
    void _on_finished_executing(const ActionPlayer::Actions& actions, int index);
    void _show_countdown();
    void _update_next_step();
    void _make_result_available();

    engine::SceneTree& _tree;
    Battle::Data _data;
    BattlePresenter& _presenter;
    Options _options;
    StatsPerRound _own_stats;
    StatsPerRound* _stats_per_round;
    ActionPlayer _player;
    CombatLog _log;
    BattleStatistics _statistics;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;
    std::vector<CharacterDisplay*> _visuals;
    std::map<const void*, std::vector<CharacterDisplay*>> _highlighted;
    double _start_delay = START_DELAY;
    int _highest_action = -1;
    bool _should_do_auto_combat = true;
    bool _started = false;
    int _saving = 0;
    int _loading = 0;
    // Nothing was left to play; the result shows once the animations have ended.
    bool _result_requested = false;
    bool _result_shown = false;
};

}  // namespace game
