#pragma once
// The run's side of a replay: gains of the player's heroes go into the run
// counters and the run's state, frozen enemies count towards the achievement.

#include "game/battle/replay_bookings.h"

namespace game {

class GameManager;
class RunOnline;

class RunReplayBookings : public ReplayBookings {
public:
    // Enemy heroes frozen in one run that earn the achievement.
    static constexpr int FREEZE_ACHIEVEMENT_COUNT = 35;

    // `online` may be null where a test has none.
    RunReplayBookings(GameManager& game, RunOnline* online) : _game(game), _online(online) {}

    // The coins also count as gained from effects in the run.
    void gain_coins(int coins) override;
    // Never beyond the most slots a grid has.
    void gain_slots(int slots) override;
    void gain_free_rerolls(int rerolls) override;
    void count_enemy_frozen() override;
    void thorns_damage_dealt() override;
    void poison_overload_shown() override;

private:
    GameManager& _game;
    RunOnline* _online;
};

}  // namespace game
