#pragma once
// Joins the platform layer, the profile and the game server's client: the
// platform layer turns the player's identity into the server's player id
// through the client, and the client reads the player's name, looks and
// ratings from the profile.

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "game/online/online_player.h"
#include "game/online/player_id_server.h"

namespace game {

class OnlineManager;
class PlatformManager;
class PlayerProfile;

class ServerPlayerLink : public PlayerIdServer, public OnlinePlayer {
public:
    // `display_name` is the name shown to others (the settings' override or the
    // profile's name); the profile's name when empty.
    ServerPlayerLink(PlayerProfile& profile, PlatformManager& platform, std::function<std::string()> display_name = {});

    // The server's client, made after this link; the platform layer asks only once it is set.
    void set_online(OnlineManager* online);

    // PlayerIdServer
    bool is_connected() const override;
    engine::Signal<>& connected_to_server() override;
    engine::Task<Result> request_player_id_from_external(std::string provider, std::string external_id) override;
    engine::Task<Result> create_player_from_external(std::string provider, std::string external_id) override;

    // OnlinePlayer
    Looks looks() const override;
    std::string username() const override;
    void set_ratings(int elo, int highest_elo) override;
    void wishlist() override;

private:
    PlayerProfile& _profile;
    PlatformManager& _platform;
    std::function<std::string()> _display_name;
    OnlineManager* _online = nullptr;
    // Stands in for the client's signal until it is set; never announced.
    engine::Signal<> _never;
};

}  // namespace game
