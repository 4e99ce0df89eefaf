#pragma once
// What a run asks of the player's profile and the platform: statistics,
// achievements and the owner's identity on the player's squad.

#include <functional>

#include "game/run/run_online.h"

namespace game {

class PlatformManager;
class PlayerProfile;

class PlayerRunOnline : public RunOnline {
public:
    PlayerRunOnline(PlayerProfile& profile, PlatformManager& platform);

    // The lobby client hands over the host's start lives while a lobby is held.
    void set_lobby_start_lives(std::function<int()> lives) { _lobby_start_lives = std::move(lives); }

    void increase_player_stat(std::string_view key) override;
    void set_achievement(std::string_view name) override;
    // Name from the platform layer; level and cosmetics from the profile; the rating when ranked.
    void fill_player(Squad& squad, bool ranked) const override;
    // 1 without a lobby, the lobby's own default.
    int lobby_start_lives() const override;

private:
    PlayerProfile& _profile;
    PlatformManager& _platform;
    std::function<int()> _lobby_start_lives;
};

}  // namespace game
