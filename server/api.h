#pragma once
// The game server's HTTP API: one table of routes (method, path pattern,
// access, handler) answers each request from the storage. Every request needs
// the game's Basic credential (401 otherwise); the routes marked for the
// developer need the developer credential instead (403 with the ordinary one).
// Every number of a path, query or body is parsed with a check and every field
// is held to its range where it comes in (400 otherwise). The portal's user
// tokens (the external ids of the provider "crazygames") are never handed out.
// server/README.md says how to add a route.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/beast/http.hpp>

#include "storage.h"

namespace server {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

class LobbyHub;
class PasswordWork;

class Api {
public:
    struct Options {
        std::string auth;      // Base64 user:password of the game
        std::string dev_auth;  // Base64 of the developer credential; empty refuses every developer request
        // Day (days since 1970-01-01) on which week 1 begins.
        int64_t week_epoch_day = 0;
        // A day taken as today in place of the clock's (tests that need fixed dates).
        std::optional<int64_t> today_day;
    };
    using Reply = std::function<void(Response)>;

    Api(Storage& storage, Options options, PasswordWork& passwords)
        : _storage(storage), _options(std::move(options)), _passwords(passwords) {}
    void set_lobby_hub(LobbyHub* hub) { _hub = hub; }

    // Answers through `reply`: at once, or later on the network thread for work done elsewhere.
    void handle(const Request& request, Reply reply);
    // Whether the request carries the game's credential (the lobby's upgrade needs it too).
    bool has_game_credential(const Request& request) const;

    // The number of the week that holds the given day.
    int64_t week_of_day(int64_t day) const;
    // Days since 1970-01-01.
    int64_t today() const;

    // Lobby records as handed out (also used by the lobby hub).
    nlohmann::json lobby_record(const Storage::Lobby& lobby);
    nlohmann::json member_record(const Storage::LobbyMember& member);
    static nlohmann::json player_record(const Storage::Player& player);
    // The external id shown to others: the portal's tokens stay on the server.
    static std::string public_external_id(const std::string& provider, const std::string& external_id);

    enum class Access { GAME, DEVELOPER };
    // One request being answered: the path's captured segments (decoded) and the query.
    struct Call {
        const Request& request;
        std::vector<std::string> args;
        std::map<std::string, std::string> query;
        Reply reply;
    };
    // A handler answers at once, or gives none and answers later through the call's reply.
    using Handler = std::optional<Response> (Api::*)(Call&);
    struct Route {
        http::verb method;
        // Segments are literal, or "{}" for one captured segment.
        std::string_view pattern;
        Access access;
        Handler handler;
    };
    static const std::vector<Route>& routes();

private:
    std::optional<Response> _status(Call& call);
    std::optional<Response> _post_squad(Call& call);
    std::optional<Response> _random_squad(Call& call);
    std::optional<Response> _get_squad(Call& call);
    std::optional<Response> _post_win(Call& call);
    std::optional<Response> _post_player(Call& call);
    std::optional<Response> _player_by_external(Call& call);
    std::optional<Response> _put_player(Call& call);
    std::optional<Response> _put_player_elo(Call& call);
    std::optional<Response> _players(Call& call);
    std::optional<Response> _get_player(Call& call);
    std::optional<Response> _weekly_all(Call& call);
    std::optional<Response> _weekly_current(Call& call);
    std::optional<Response> _post_weekly(Call& call);
    std::optional<Response> _delete_weekly(Call& call);
    std::optional<Response> _lobbies(Call& call);
    std::optional<Response> _lobby_lookup(Call& call);
    std::optional<Response> _post_lobby(Call& call);
    std::optional<Response> _lobby_member(Call& call);
    std::optional<Response> _lobby_members(Call& call);
    std::optional<Response> _get_lobby(Call& call);
    std::optional<Response> _post_character(Call& call);
    std::optional<Response> _characters(Call& call);

    nlohmann::json _squad_json(const Storage::SquadRecord& squad);
    nlohmann::json _weekly_json(int64_t week, const std::string& deck) const;

    Storage& _storage;
    Options _options;
    PasswordWork& _passwords;
    LobbyHub* _hub = nullptr;
};

// Decodes %XX and "+" (in queries); none of the text is trusted further.
std::string percent_decode(std::string_view text, bool plus_is_space);
// A decimal integer that fits 64 bits, the whole text and nothing else; none otherwise.
std::optional<int64_t> parse_integer(std::string_view text);

}  // namespace server
