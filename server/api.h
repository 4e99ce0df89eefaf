#pragma once
// The game server's HTTP API: answers one request from the storage. Every
// request needs the game's Basic credential (401 otherwise); the weekly-deck
// administration and the hero list need the developer credential instead
// (403 with the ordinary one). The portal's user tokens (the external ids of
// the provider "crazygames") are never handed out.

#include <cstdint>
#include <string>

#include <boost/beast/http.hpp>

#include "storage.h"

namespace server {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

class LobbyHub;

class Api {
public:
    struct Options {
        std::string auth;      // Base64 user:password of the game
        std::string dev_auth;  // Base64 of the developer credential
        // Day (days since 1970-01-01) on which week 1 begins.
        int64_t week_epoch_day = 0;
    };

    Api(Storage& storage, Options options) : _storage(storage), _options(std::move(options)) {}
    void set_lobby_hub(LobbyHub* hub) { _hub = hub; }

    Response handle(const Request& request);

    // The number of the week that holds the given day.
    int64_t week_of_day(int64_t day) const;
    static int64_t today();

    // Lobby records as handed out (also used by the lobby hub).
    nlohmann::json lobby_record(const Storage::Lobby& lobby);
    nlohmann::json member_record(const Storage::LobbyMember& member);
    static nlohmann::json player_record(const Storage::Player& player);
    // The external id shown to others: the portal's tokens stay on the server.
    static std::string public_external_id(const std::string& provider, const std::string& external_id);

private:
    Response _route(const Request& request, const std::string& path, const std::string& query);

    Storage& _storage;
    Options _options;
    LobbyHub* _hub = nullptr;
};

// Decodes %XX and "+" (in queries); none of the text is trusted further.
std::string percent_decode(const std::string& text, bool plus_is_space);

}  // namespace server
