// The requests of the game server's API.

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "engine/platform/link_opener.h"
#include "game/data/deck.h"
#include "game/online/online_manager.h"

namespace game {

namespace {

namespace fields = engine::json_fields;

constexpr std::string_view LOG = "net";
constexpr const char* HTTP_ERROR = "An error occurred in the HTTP request.";

std::string bool_text(bool value) {
    return value ? "true" : "false";
}

// The record as it may be printed: the portal's user token left out.
nlohmann::json printable(nlohmann::json record) {
    // The record is a copy, so the caller's own keeps its external_id. Non-objects and records of
    // other providers pass unchanged.
    if (record.is_object() && fields::text_or(record, "external_provider") == "crazygames") record.erase("external_id");
    return record;
}

}  // namespace

// Turns an answer's body into a squad, rebuilding its heroes through the lookup given in the
// options. Text that is not a JSON object yields none.
std::optional<Squad> OnlineManager::_squad_from_json_data(const std::string& body) {
    const nlohmann::json dict = engine::json_text::parse_or_discarded(body);
    if (dict.is_discarded() || !dict.is_object()) {
        engine::log::warning(LOG, "the squad answer is not a JSON object");
        return std::nullopt;
    }
    // An answer without a usable game_round counts as round 1.
    const int round = fields::small_integer_or(dict, "game_round", 1);
    return Squad::from_wire(dict, _options.lookup, round);
}

// A ranked request first waits, for as long as it takes, until the current environment is
// connected; an unranked one goes out at once.
engine::Task<std::optional<Squad>> OnlineManager::get_squad_by_id(int64_t id, bool is_ranked) {
    if (is_ranked) co_await wait_frames_until_connected();
    engine::HttpRequest* channel = _channel(Channel::SQUAD_FETCH);
    // Declared outside the block so that a missing channel, a failed request and an unreadable
    // body all end at the same error line below.
    std::optional<Squad> squad;
    if (channel != nullptr) {
        std::vector<std::string> headers = _required_headers;
        const engine::HttpResponse r =
            co_await channel->request(Method::GET, resolve_url("/squad/" + std::to_string(id)), headers);
        // Called by hand because this request bypasses _send(), which would otherwise report a
        // lost connection.
        _note_transport(r, environment);
        if (r.is_error_status()) engine::log::error(LOG, "{}", HTTP_ERROR);
        if (r.is_success()) squad = _squad_from_json_data(r.body);
    }
    if (!squad) engine::log::error(LOG, "Couldn't get squad with id {}", id);
    co_return squad;
}

// Asks for a random stored squad matching the given progress. For ranked play the same flag
// switches on use_elo and makes the call wait for a connection.
engine::Task<std::optional<Squad>> OnlineManager::get_squad(int game_round, int wins, int lives, bool is_ranked,
                                                            int elo, int64_t player_id, std::string deck_name) {
    if (engine::HttpRequest* channel = _channel(Channel::SQUAD_FETCH); channel != nullptr && channel->busy()) {
        co_await channel->completed;
    }
    if (is_ranked) co_await wait_frames_until_connected();
    // The deck name is the one free text here and needs encoding: a raw & or space in it would
    // break the query. The other values are numbers or true/false.
    const std::string url = resolve_url(fmt::format(
        "/squad/random/{}?game_round={}&wins={}&lives={}&use_elo={}&elo={}&player_id={}&deck={}", _options.game_version,
        game_round, wins, lives, bool_text(is_ranked), elo, player_id, engine::HttpClient::percent_encode(deck_name)));
    const engine::HttpResponse r = co_await _send(Channel::SQUAD_FETCH, Method::GET, url, _required_headers);
    // Handled ahead of the general error branch: having no matching squad is an ordinary outcome,
    // logged as information and returned as none.
    if (r.transport_ok() && r.status == 404) {
        engine::log::info(LOG, "Didn't find a squad");
        co_return std::nullopt;
    }
    if (r.is_error_status()) engine::log::error(LOG, "HTTP error: [{}] '{}'", r.status, url);
    if (!r.is_success()) co_return std::nullopt;
    co_return _squad_from_json_data(r.body);
}

// Uploads a squad and returns the id the server gave it, read from the Location header of the
// answer, or -1 on failure. That -1 can go straight to post_win_to_discord(), which ignores
// negative ids.
engine::Task<int64_t> OnlineManager::post_squad(Squad squad, int64_t player_id, int battle_result,
                                                int64_t opponent_squad_id, std::string deck_name) {
    // ordered_json writes the keys in the order they are set here; plain json would sort them by
    // name.
    nlohmann::ordered_json body;
    body["game_version"] = _options.game_version;
    body["game_round"] = squad.game_round;
    body["wins"] = squad.wins;
    body["lives"] = squad.lives;
    body["player_id"] = player_id;
    body["elo"] = squad.elo;
    body["deck"] = deck_name;
    body["opponent_squad_id"] = opponent_squad_id;
    body["battle_result"] = battle_result;
    // The heroes travel as a text inside the body, not as a nested JSON list.
    body["chars_json_text"] = Squad::chars_to_wire_text(squad.chars);
    engine::HttpRequest* channel = _channel(Channel::SQUAD_UPLOAD);
    // An upload is refused, not queued, while the channel is busy. update_player_elo() uses the
    // same channel, so an elo update under way also makes this return -1.
    if (channel == nullptr || channel->busy()) {
        engine::log::error(LOG, "{}", HTTP_ERROR);
        co_return -1;
    }
    std::vector<std::string> headers = _json_headers(_required_headers);
    const engine::HttpResponse r = co_await channel->request(Method::POST, resolve_url("/squad"), headers, body.dump());
    _note_transport(r, environment);
    if (!r.transport_ok()) {
        engine::log::error(LOG, "{}", HTTP_ERROR);
        co_return -1;
    }
    if (r.status != 201) co_return -1;
    const std::string location = r.header("location");
    // Takes what follows the last slash: "/squad/1234" gives "1234" and then 1234. A location
    // without a slash is used whole, and one ending in a slash leaves an empty text and gives -1.
    const size_t slash = location.rfind('/');
    const std::string last = slash == std::string::npos ? location : location.substr(slash + 1);
    // Eighteen digits fit in 64 bits whatever they are, while nineteen may not, so stoll() cannot
    // throw for range. The digit check is needed too, since stoll() would read "12abc" as 12.
    if (last.empty() || last.size() > 18 || last.find_first_not_of("0123456789") != std::string::npos) co_return -1;
    co_return std::stoll(last);
}

// Sends the notice without making the caller wait. It uses a request object of its own, so it
// neither occupies a channel nor waits for one, and several wins can be under way together.
void OnlineManager::post_win_to_discord(int64_t squad_id) {
    if (squad_id < 0 || !is_ready) return;
    auto request = std::make_unique<engine::HttpRequest>(_http, _options.request_timeout);
    engine::HttpRequest* raw = request.get();
    // _one_off owns the request until it completes. The raw pointer stays valid when the vector
    // grows, because that moves the unique_ptrs and not the objects they point to.
    _one_off.push_back(std::move(request));
    const std::string url =
        resolve_url(fmt::format("/discord/win/{}?is_dev={}", squad_id, bool_text(uses_dev_server())));
    // Captures nothing and takes parameters instead: a coroutine copies its parameters into its
    // frame, while captures would live in the lambda object, which is gone once this method
    // returns.
    auto task = [](OnlineManager* self, engine::HttpRequest* channel, std::string address) -> engine::Task<> {
        std::vector<std::string> headers = self->_required_headers;
        const engine::HttpResponse r = co_await channel->request(Method::POST, address, headers);
        engine::log::info(LOG, "Post win to discord request completed with status {}", r.status);
        // The request object is dropped at the next frame, outside its own announcement.
        self->_tree.call_deferred([self, channel] {
            // Found by address, as other notices may have been added or removed since.
            std::erase_if(self->_one_off, [channel](const auto& p) { return p.get() == channel; });
        });
    };
    _tasks.start(task(this, raw, url));
}

// Looks up the server's player for an account of an outside provider, after the connection test
// has ended. The result separates no connection, an unknown player (404) and other failures, and
// player_id stays -1 in those cases. On success it also takes over the server's ratings and, where
// needed, sends back the local looks.
engine::Task<OnlineManager::PlayerRequestResult> OnlineManager::request_player_id_from_external(
    std::string provider, std::string external_id) {
    PlayerRequestResult result;
    const bool connected = co_await wait_until_connected();
    if (!connected) {
        result.result = PlayerRequestResult::Result::NO_CONNECTION;
        co_return result;
    }
    // Kept apart from the id so that the log line can print the path with the id masked.
    const std::string path = "/player/" + engine::HttpClient::percent_encode(provider) + "/";
    const std::string url = resolve_url(path + engine::HttpClient::percent_encode(external_id));
    // The portal's user token is a login secret: the printed address leaves it out.
    engine::log::info(LOG, "Requesting player at '{}'", provider == "crazygames" ? resolve_url(path + "***") : url);
    const engine::HttpResponse r = co_await _send(Channel::PLAYER, Method::GET, url, _required_headers);
    engine::log::info(LOG, "response code: {}", r.status);
    if (r.transport_ok() && r.status == 200) {
        const nlohmann::json record = _read_json(r, false);
        const auto id = fields::integer_at(record, "id");
        // A 200 whose body is unreadable arrives here as {}, has no id, and counts as OTHER.
        if (!id) {
            result.result = PlayerRequestResult::Result::OTHER;
            co_return result;
        }
        result.player_id = *id;
        engine::log::info(LOG, "Received player: {}", printable(record).dump());
        if (OnlinePlayer* player = _options.player) {
            // Ratings flow from the server to the local player, whereas the looks compared below
            // flow the other way.
            player->set_ratings(fields::small_integer_or(record, "elo", 0),
                                fields::small_integer_or(record, "highest_elo", 0));
            const OnlinePlayer::Looks local = player->looks();
            const OnlinePlayer::Looks remote{fields::text_or(record, "player_name"),
                                             fields::small_integer_or(record, "frame", 0),
                                             fields::small_integer_or(record, "banner_flair", 0),
                                             fields::small_integer_or(record, "name_color", 0),
                                             fields::small_integer_or(record, "avatar", 0),
                                             fields::small_integer_or(record, "level", 1)};
            // The local looks win: with level 5 here and level 4 in the record, an update is sent.
            // Missing fields take the defaults above, so a record without a level compares as
            // level 1.
            if (!(local == remote)) {
                // Not awaited, so the caller gets its result without waiting for the update. The
                // PLAYER channel has finished the lookup by now.
                send_player_update(result.player_id);
            }
        }
        result.result = PlayerRequestResult::Result::SUCCESS;
        co_return result;
    }
    if (r.transport_ok() && r.status == 404) {
        result.result = PlayerRequestResult::Result::PLAYER_NOT_FOUND;
        co_return result;
    }
    engine::log::error(LOG, "Unhandled error when requesting the player: {}", r.status);
    result.result = PlayerRequestResult::Result::OTHER;
    co_return result;
}

// Registers an outside account as a new player under the local username, or an empty name when
// there is no local player. It does not wait for the connection test, unlike the lookup.
engine::Task<OnlineManager::PlayerRequestResult> OnlineManager::create_player_from_external(std::string provider,
                                                                                            std::string external_id) {
    nlohmann::ordered_json body;
    body["external_provider"] = provider;
    body["external_id"] = external_id;
    body["player_name"] = _options.player != nullptr ? _options.player->username() : std::string();
    PlayerRequestResult result;
    const engine::HttpResponse r = co_await _send(Channel::PLAYER, Method::POST, resolve_url("/player"),
                                                  _json_headers(_required_headers), body.dump());
    const nlohmann::json record = _read_json(r, false);
    const auto id = fields::integer_at(record, "id");
    // Both are needed: a success status without an integer id gives nothing to refer to the player
    // by. The result needs no setting here because it starts as SUCCESS.
    if (r.is_success() && id) {
        result.player_id = *id;
        engine::log::info(LOG, "Created player with id {}", result.player_id);
        co_return result;
    }
    engine::log::error(LOG, "Something went wrong when trying to create the player on the server: {}", r.status);
    result.result = PlayerRequestResult::Result::OTHER;
    co_return result;
}

// Wraps update_player() in a task that drops the answer. As in post_win_to_discord(), the lambda
// takes parameters because captures would not outlive this call.
void OnlineManager::send_player_update(int64_t player_id) {
    auto update = [](OnlineManager* self, int64_t id) -> engine::Task<> { co_await self->update_player(id); };
    _tasks.start(update(this, player_id));
}

engine::Task<bool> OnlineManager::update_player(int64_t player_id) {
    if (player_id == -1) co_return false;
    // Copied before the request waits for its channel, so changes made to the player during that
    // wait are not part of this update. Without a player the default looks are sent.
    const OnlinePlayer::Looks looks = _options.player != nullptr ? _options.player->looks() : OnlinePlayer::Looks{};
    nlohmann::ordered_json body;
    body["player_name"] = looks.player_name;
    body["frame"] = looks.frame;
    body["banner_flair"] = looks.banner_flair;
    body["name_color"] = looks.name_color;
    body["avatar"] = looks.avatar;
    body["level"] = looks.level;
    const engine::HttpResponse r =
        co_await _send(Channel::PLAYER, Method::PUT, resolve_url("/player/" + std::to_string(player_id)),
                       _json_headers(_required_headers), body.dump());
    if (r.is_success()) {
        engine::log::info(LOG, "Updated player {} on server to {}", player_id, body.dump());
        co_return true;
    }
    engine::log::error(LOG, "Something went wrong when trying to update the player on the server: {}", r.status);
    co_return false;
}

// Goes through the upload channel and, unlike post_squad(), queues there: an elo update requested
// during a squad upload follows it.
engine::Task<bool> OnlineManager::update_player_elo(int64_t player_id, int elo_change) {
    nlohmann::ordered_json body;
    body["elo"] = elo_change;
    const engine::HttpResponse r =
        co_await _send(Channel::SQUAD_UPLOAD, Method::PUT, resolve_url("/player/" + std::to_string(player_id) + "/elo"),
                       _json_headers(_required_headers), body.dump());
    if (!r.is_success()) {
        engine::log::error(LOG, "Something went wrong when trying to update the player elo on the server: {}",
                           r.status);
        co_return false;
    }
    co_return true;
}

// The common path of the GET requests that return JSON. The env is used twice, for the address and
// for noting a lost connection. The path is held by value across the waits, but error_line is a
// bare pointer, so callers pass string constants; null prints no error line.
engine::Task<nlohmann::json> OnlineManager::_get_json(Channel c, std::string path, bool want_array, bool wait_for_test,
                                                      const char* error_line, ServerEnvironment env) {
    const nlohmann::json empty = want_array ? nlohmann::json::array() : nlohmann::json::object();
    if (wait_for_test) {
        // This waits for the current environment's test and not for env's, so wait_for_test fits
        // calls made to the current environment, as get_players() and get_player() do.
        const bool connected = co_await wait_until_connected();
        if (!connected) co_return empty;
    }
    const engine::HttpResponse r = co_await _send(c, Method::GET, resolve_url(path, env), _required_headers, {}, env);
    if (r.is_error_status() && error_line != nullptr) engine::log::error(LOG, "{}", error_line);
    co_return _read_json(r, want_array);
}

engine::Task<nlohmann::json> OnlineManager::get_players() {
    co_return co_await _get_json(Channel::PLAYER, "/players", true, true,
                                 "An error occurred in the get_players HTTP request.", environment);
}

engine::Task<nlohmann::json> OnlineManager::get_player(int64_t player_id) {
    co_return co_await _get_json(Channel::PLAYER, "/player/" + std::to_string(player_id), false, true,
                                 "An error occurred in the get_player HTTP request.", environment);
}

// Reads with the ordinary headers, even from development; posting and removing decks use the
// development headers instead.
engine::Task<nlohmann::json> OnlineManager::get_all_weekly_decks(ServerEnvironment env) {
    co_return co_await _get_json(Channel::WEEKLY, "/weekly/all", true, false, HTTP_ERROR, env);
}

engine::Task<nlohmann::json> OnlineManager::get_current_weekly_deck() {
    nlohmann::json answer =
        co_await _get_json(Channel::WEEKLY, "/weekly/current", false, false, HTTP_ERROR, environment);
    // An empty object stands both for a failed request and for an answer without content, and both
    // are logged.
    if (answer.empty()) engine::log::error(LOG, "Couldn't get weekly squad");
    co_return answer;
}

// Stores a deck for the given week. The deck is a reference, so it has to stay alive until the
// task has built the body; the request itself works on the finished text.
engine::Task<bool> OnlineManager::post_weekly_deck(int week, const Deck& deck, ServerEnvironment env) {
    nlohmann::ordered_json inner;
    inner["type"] = static_cast<int>(deck.type);
    inner["title"] = deck.title;
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    // Heroes and the deck type are sent as their enum numbers, so renumbering those enums changes
    // what the server receives.
    for (const auto& c : deck.characters) characters.push_back(static_cast<int>(c->type));
    inner["characters"] = std::move(characters);
    nlohmann::ordered_json body;
    body["week"] = week;
    // The deck is dumped to text first and becomes a string value, so the server gets
    // {"week":3,"deck":"{\"type\":...}"} and has to parse it a second time.
    body["deck"] = inner.dump();
    const engine::HttpResponse r = co_await _send(Channel::WEEKLY, Method::POST, resolve_url("/weekly", env),
                                                  _json_headers(_required_headers_dev), body.dump(), env);
    if (!r.transport_ok()) {
        engine::log::error(LOG, "{}", HTTP_ERROR);
        co_return false;
    }
    // Creation is recognised by 201 alone; another success status, such as 200, ends in the
    // warning and false.
    if (r.status == 201) {
        if (const std::string location = r.header("location"); !location.empty())
            engine::log::info(LOG, "{}", location);
        co_return true;
    }
    engine::log::warning(LOG, "HTTP request returned with status code {}", r.status);
    co_return false;
}

// Any success status counts as removed here, unlike the exact 201 that posting requires. An error
// status gives false without a log line; a transport failure is logged.
engine::Task<bool> OnlineManager::remove_weekly_deck(int week, ServerEnvironment env) {
    const engine::HttpResponse r =
        co_await _send(Channel::WEEKLY, Method::DELETE, resolve_url("/weekly/" + std::to_string(week), env),
                       _required_headers_dev, {}, env);
    if (!r.transport_ok()) engine::log::error(LOG, "{}", HTTP_ERROR);
    co_return r.is_success();
}

engine::Task<nlohmann::json> OnlineManager::get_all_lobbies() {
    co_return co_await _get_json(Channel::LOBBY, "/lobbies", true, false, HTTP_ERROR, environment);
}

engine::Task<nlohmann::json> OnlineManager::get_lobby(int64_t lobby_id) {
    co_return co_await _get_json(Channel::LOBBY, "/lobbies/" + std::to_string(lobby_id), false, false, HTTP_ERROR,
                                 environment);
}

// Passes no error line, so an error status leaves no HTTP error in the log and the caller just
// gets {}. The name is encoded because a raw & in it would end the parameter early.
engine::Task<nlohmann::json> OnlineManager::find_lobby_by_name(std::string lobby_name) {
    co_return co_await _get_json(Channel::LOBBY,
                                 "/lobbies/lookup?lobby_name=" + engine::HttpClient::percent_encode(lobby_name), false,
                                 false, nullptr, environment);
}

// Builds a new body from the known fields, so other keys in the request do not reach the server
// and absent ones get the defaults below, such as 8 players and shown in the list. The request
// must be a JSON object with values of the matching types: value() throws otherwise.
engine::Task<nlohmann::json> OnlineManager::create_lobby(nlohmann::json request) {
    nlohmann::ordered_json body;
    body["lobby_name"] = request.value("lobby_name", "");
    body["host_player_id"] = request.value("host_player_id", int64_t{-1});
    body["password"] = request.value("password", "");
    body["max_players"] = request.value("max_players", 8);
    body["show_in_list"] = request.value("show_in_list", true);
    const engine::HttpResponse r = co_await _send(Channel::LOBBY, Method::POST, resolve_url("/lobbies"),
                                                  _json_headers(_required_headers), body.dump());
    nlohmann::json record = _read_json(r, false);
    // The raw answer is logged because the caller receives just {} and cannot see what the server
    // replied.
    if (record.empty()) engine::log::warning(LOG, "{}", r.body);
    co_return record;
}

engine::Task<nlohmann::json> OnlineManager::get_lobby_players(int64_t lobby_id) {
    co_return co_await _get_json(Channel::LOBBY, "/lobbies/" + std::to_string(lobby_id) + "/players", true, false,
                                 HTTP_ERROR, environment);
}

// Uses the PLAYER channel although the address lies under lobbies, so it queues behind player
// requests and not behind lobby ones. Its error line depends on transport_ok(), where _get_json()
// goes by is_error_status().
engine::Task<nlohmann::json> OnlineManager::get_lobby_player(int64_t player_id) {
    const bool connected = co_await wait_until_connected();
    if (!connected) co_return nlohmann::json::object();
    const engine::HttpResponse r = co_await _send(
        Channel::PLAYER, Method::GET, resolve_url("/lobbies/players/" + std::to_string(player_id)), _required_headers);
    if (!r.transport_ok()) engine::log::error(LOG, "An error occurred in the get_lobby_player HTTP request.");
    co_return _read_json(r, false);
}

// Tells the local player first, whether or not a link can be opened. The location "menu" on a
// desktop build gives "?utm_source=game&utm_campaign=menu&utm_medium=desktop" after the store
// address, and a non-empty extra adds utm_content.
void OnlineManager::wishlist(const std::string& call_location, const std::string& extra) {
    if (_options.player != nullptr) _options.player->wishlist();
    std::string url = _options.store_url +
                      "?utm_source=game&utm_campaign=" + engine::HttpClient::percent_encode(call_location) +
                      "&utm_medium=" + (_options.features.has("web") ? "web" : "desktop");
    if (!extra.empty()) url += "&utm_content=" + engine::HttpClient::percent_encode(extra);
    if (_options.open_link) _options.open_link(url);
}

void OnlineManager::feedback() {
    if (_options.open_link) _options.open_link(_options.feedback_url);
}

}  // namespace game
