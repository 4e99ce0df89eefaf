#pragma once
// What a run asks of the player's profile and the platform: statistics,
// achievements and the owner's identity on the player's squad.

#include <cstdint>
#include <functional>

#include "engine/core/task_list.h"

#include "game/run/run_online.h"

namespace game {

class OnlineManager;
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
    void add_exp(int amount) override;
    // Into the profile, which is saved, and to the server when it knows the player.
    void change_elo(int change) override;
    // Only with a server client and while `may_post` (the settings' choice) allows it.
    void post_win_to_discord(int64_t squad_id) override;
    void happy_time() override;

    // The server's client, made after this service; none keeps ratings and posts local.
    void set_server(OnlineManager* online, std::function<bool()> may_post) {
        _online = online;
        _may_post = std::move(may_post);
    }

private:
    PlayerProfile& _profile;
    PlatformManager& _platform;
    std::function<int()> _lobby_start_lives;
    OnlineManager* _online = nullptr;
    std::function<bool()> _may_post;
    // Rating updates under way; they end with this object.
    engine::TaskList _tasks;
};

}  // namespace game
