#include "game/online/player_run_online.h"

#include "game/data/squad.h"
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

}  // namespace game
