#include "game/online/server_player_link.h"

#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"

namespace game {

namespace {

// Keeps "no such player" apart from "no usable answer". Only FOUND carries a real id, the others
// -1; NO_CONNECTION and OTHER both leave the switch and end as FAILED.
PlayerIdServer::Result to_result(const OnlineManager::PlayerRequestResult& r) {
    using R = OnlineManager::PlayerRequestResult::Result;
    switch (r.result) {
        case R::SUCCESS: return {PlayerIdServer::Answer::FOUND, r.player_id};
        case R::PLAYER_NOT_FOUND: return {PlayerIdServer::Answer::NOT_FOUND, -1};
        case R::NO_CONNECTION:
        case R::OTHER: break;
    }
    return {PlayerIdServer::Answer::FAILED, -1};
}

}  // namespace

ServerPlayerLink::ServerPlayerLink(PlayerProfile& profile, PlatformManager& platform,
                                   std::function<std::string()> display_name)
    : _profile(profile), _platform(platform), _display_name(std::move(display_name)) {}

void ServerPlayerLink::set_online(OnlineManager* online) {
    _online = online;
    // The client is stored first, so any call made back into this link while attaching already
    // sees it.
    _platform.attach_server(online != nullptr ? this : nullptr);
}

bool ServerPlayerLink::is_connected() const {
    return _online != nullptr && _online->is_connected_to_server();
}

engine::Signal<>& ServerPlayerLink::connected_to_server() {
    return _online != nullptr ? _online->connected_to_server : _never;
}

engine::Task<PlayerIdServer::Result> ServerPlayerLink::request_player_id_from_external(std::string provider,
                                                                                       std::string external_id) {
    if (_online == nullptr) co_return Result{};
    // The strings are taken by value, so the coroutine owns them however long the caller's copies
    // last, and can move them on.
    co_return to_result(co_await _online->request_player_id_from_external(std::move(provider), std::move(external_id)));
}

engine::Task<PlayerIdServer::Result> ServerPlayerLink::create_player_from_external(std::string provider,
                                                                                   std::string external_id) {
    if (_online == nullptr) co_return Result{};
    co_return to_result(co_await _online->create_player_from_external(std::move(provider), std::move(external_id)));
}

OnlinePlayer::Looks ServerPlayerLink::looks() const {
    Looks looks;
    // The test is whether a callback was given, not what it returns: an empty name from the
    // callback is used as it is.
    looks.player_name = _display_name ? _display_name() : _profile.player_name();
    looks.frame = static_cast<int>(_profile.selected_frame());
    looks.banner_flair = static_cast<int>(_profile.banner_flair_type());
    looks.name_color = static_cast<int>(_profile.name_color_type());
    looks.avatar = static_cast<int>(_profile.avatar_type());
    looks.level = _profile.level();
    return looks;
}

std::string ServerPlayerLink::username() const {
    return _platform.get_username();
}

void ServerPlayerLink::set_ratings(int elo, int highest_elo) {
    // Both ratings replace the profile's values as given, and one save covers the two.
    _profile.set_elo(elo);
    _profile.set_highest_elo(highest_elo);
    _profile.save_to_file();
}

void ServerPlayerLink::wishlist() {
    _profile.wishlist();
}

}  // namespace game
