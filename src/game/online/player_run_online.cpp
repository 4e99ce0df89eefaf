/*
 * Forwards a run's requests to the player's profile and the platform layer, and brings in the
 * server's client where a rating change or a win has to go further. The profile and platform are
 * held by reference and must outlive this object. The client and the callbacks are optional, so
 * they are tested before use.
 */
#include "game/online/player_run_online.h"

#include "game/data/squad.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"

namespace game {

PlayerRunOnline::PlayerRunOnline(PlayerProfile& profile, PlatformManager& platform)
    : _profile(profile), _platform(platform) {}

void PlayerRunOnline::increase_player_stat(std::string_view key) {
    _profile.increase_player_stat(key);
}

void PlayerRunOnline::set_achievement(std::string_view name) {
    _platform.set_achievement(name);
}

void PlayerRunOnline::fill_player(Squad& squad, bool ranked) const {
    // An unranked squad carries -1 in place of a rating.
    squad.elo = ranked ? _profile.elo() : -1;
    squad.player_frame = static_cast<int>(_profile.selected_frame());
    squad.player_banner_flair = static_cast<int>(_profile.banner_flair_type());
    squad.player_name_color = static_cast<int>(_profile.name_color_type());
    squad.player_avatar = static_cast<int>(_profile.avatar_type());
    squad.player_level = _profile.level();
    squad.player_name = _platform.get_username();
}

int PlayerRunOnline::lobby_start_lives() const {
    return _lobby_start_lives ? _lobby_start_lives() : 1;
}

void PlayerRunOnline::add_exp(int amount) {
    _profile.add_exp(amount);
}

void PlayerRunOnline::change_elo(int change) {
    // The change is a signed difference: a rating of 1000 with -15 hands 985 to the profile. The
    // save comes before the early return, so playing without a client still records it.
    _profile.set_elo(_profile.elo() + change);
    _profile.save_to_file();
    const int64_t player_id = _platform.get_player_id();
    if (_online == nullptr || player_id < 0) return;
    // The lambda captures nothing on purpose: captures would die with the temporary lambda, while
    // parameters are kept in the coroutine's own frame.
    _tasks.start([](OnlineManager& online, int64_t id, int amount) -> engine::Task<> {
        co_await online.update_player_elo(id, amount);
    }(*_online, player_id, change));
}

void PlayerRunOnline::post_win_to_discord(int64_t squad_id) {
    // A missing _may_post counts as permission; a negative squad id is never posted.
    if (squad_id < 0 || _online == nullptr || (_may_post && !_may_post())) return;
    _online->post_win_to_discord(squad_id);
}

void PlayerRunOnline::happy_time() {
    _platform.happy_time();
}

}  // namespace game
