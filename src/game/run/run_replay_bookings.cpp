/*
 * Books what a replay yields into the run's counters and state, and turns some events into
 * achievements.
 */
#include "game/run/run_replay_bookings.h"

#include "game/run/game_manager.h"
#include "game/run/run_online.h"

namespace game {

void RunReplayBookings::gain_coins(int coins) {
    _game.run().counters().coins.change_by(coins);
    _game.run().add_additional_coins(coins);
}

void RunReplayBookings::gain_slots(int slots) {
    _game.run().counters().slots_total.change_by(slots);
}

void RunReplayBookings::gain_free_rerolls(int rerolls) {
    _game.run().counters().free_rerolls.change_by(rerolls);
}

void RunReplayBookings::count_enemy_frozen() {
    if (!_game.run().state()) return;
    // The count stands left of &&, so it is taken even when _online is null. The test is >=, so a
    // count of 36 asks for the achievement again, as 35 did.
    if (_game.run().count_enemy_frozen() >= FREEZE_ACHIEVEMENT_COUNT && _online)
        _online->set_achievement(RunOnline::ACHIEVEMENT_FREEZE);
}

void RunReplayBookings::thorns_damage_dealt() {
    if (_online) _online->set_achievement(RunOnline::ACHIEVEMENT_THORNS_DAMAGE);
}

void RunReplayBookings::poison_overload_shown() {
    if (_online) _online->set_achievement(RunOnline::ACHIEVEMENT_POISON_OVERLOAD);
}

}  // namespace game
