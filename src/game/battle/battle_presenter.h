#pragma once
// What the battle screen's controller asks its views to show. A headless
// presenter that only records the requests plays a whole battle in a test.

#include "engine/core/vector2.h"
#include "game/battle/character_display.h"
#include "game/resolver/action.h"

namespace game {

class BattlePresenter {
public:
    virtual ~BattlePresenter() = default;

    // The rows left before the poison cloud; hidden once it has come.
    virtual void show_poison_countdown(int number, bool visible) = 0;
    // The marker beside the row being activated (0 to 2).
    virtual void move_row_marker(int row) = 0;
    // The cloud's animation and sounds; the replay waits for it on its own.
    virtual void play_poison_cloud() = 0;
    virtual void shake_camera(double duration, engine::Vector2 intensity, engine::Vector2 frequency) = 0;
    // A hero asked for by the combat log or the statistics.
    virtual void set_highlighted(CharacterDisplay& visual, bool highlighted) = 0;
    // The step button works only while nothing animates and automatic play is off.
    virtual void set_next_step_enabled(bool enabled) = 0;
    // "Action: current/last".
    virtual void show_action_counter(int current, int last) = 0;
    // The replay has shown the whole battle: 1 the player won, -1 lost, 0 a draw.
    virtual void show_result(int result) = 0;
    // A record played for the first time (a rewind's repeats are not), for the developer's log;
    // the heroes are none when the record names none.
    virtual void log_developer_action(int index, const Action& action, CharacterDisplay* subject,
                                      CharacterDisplay* target) = 0;
};

}  // namespace game
