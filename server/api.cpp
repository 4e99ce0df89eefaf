/*
 * Answers the game's HTTP requests. handle splits the target into path and query, picks the first
 * fitting route from a fixed table, checks the credential and calls the route's handler. A handler
 * reads path captures, query and JSON body through range-checked helpers, asks _storage, and turns
 * the outcome into a status and a JSON body. It returns that answer, or nothing when the answer
 * goes out through the call's reply, as in lobby creation. Handlers finish their checks before
 * they write, so a request refused as bad changes nothing in the storage.
 */
#include "api.h"

#include <sodium.h>

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/platform/json_fields.h"
#include "json_input.h"
#include "lobby_hub.h"
#include "password_work.h"
#include "squad_check.h"

namespace server {

namespace {

using nlohmann::json;

// Where every field of a record may lie. Ratings are -1 (not ranked) or a rating.
struct Range {
    // Both ends belong to the range: query_integer and arg_integer refuse only what is below low
    // or above high, so WINS takes 0 and 1000 but not 1001.
    int64_t low;
    int64_t high;
};
constexpr Range GAME_VERSION{0, 1'000'000};
constexpr Range GAME_ROUND{1, 1000};
constexpr Range WINS{0, 1000};
constexpr Range LIVES{0, 1000};
constexpr Range SQUAD_ELO{-1, 1'000'000};
// An amount added to a rating, not a rating itself, hence the negative half.
constexpr Range ELO_CHANGE{-100'000, 100'000};
// The range only keeps out negative numbers; whether an id exists is for the storage look-up to
// say.
constexpr Range ID{0, INT64_MAX};
// -1 stands for "none"; the handlers skip the existence check for it.
constexpr Range ID_OR_NONE{-1, INT64_MAX};
constexpr Range BATTLE_RESULT{-1, 1};
constexpr Range COSMETIC{0, 100'000};
constexpr Range LEVEL{1, 100'000};
// Weeks count from 1, because week_of_day uses 0 for the days before the first week.
constexpr Range WEEK{1, 100'000};
constexpr Range MAX_PLAYERS{2, 16};
constexpr Range HERO_TYPE{0, 1'000'000};
// The text limits count bytes, not characters: a name of 64 two-byte letters takes 128 bytes and
// is refused.
constexpr size_t MAX_NAME = 64;
// A store's name of 32 characters may take 128 bytes; screens cut names to their own length.
constexpr size_t MAX_PLAYER_NAME = 256;
constexpr size_t MAX_EXTERNAL_ID = 256;
constexpr size_t MAX_PASSWORD = 128;
constexpr size_t MAX_HEROES_TEXT = 200'000;
constexpr size_t MAX_WEEKLY_DECK = 100'000;
// The longest leaderboard handed out.
constexpr int PLAYERS_LISTED = 100;

// The parts are views into `path`, so the text behind it must outlive them. "/lobbies/7/players/"
// gives "lobbies", "7", "players"; both "/" and an empty path give no parts; a doubled slash
// inside the path gives an empty part, which then has to match like any other.
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty()) {
        const size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        // A trailing slash names the same resource.
        if (path.empty()) break;
    }
    return parts;
}

// The query is cut at '&' and '=' before anything is decoded, so an escaped "%26" stays inside its
// value. A piece without '=' is skipped and a repeated key keeps its last value: "a=1&b&a=2" gives
// only a = "2".
std::map<std::string, std::string> parse_query(std::string_view query) {
    std::map<std::string, std::string> out;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t eq = pair.find('=');
        if (eq != std::string_view::npos) {
            out[percent_decode(pair.substr(0, eq), true)] = percent_decode(pair.substr(eq + 1), true);
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

// Takes version and keep-alive as plain values, so that an answer can also be made after the
// request is out of reach, as _post_lobby does. A null body means no content at all, without a
// content type.
Response make(unsigned version, bool keep_alive, http::status status, const json& body = json()) {
    Response res{status, version};
    res.set(http::field::server, "ninefold-local");
    if (!body.is_null()) {
        res.set(http::field::content_type, "application/json");
        res.body() = body.dump();
    }
    res.keep_alive(keep_alive);
    // Sets the length header from the body, so it has to come after the body is filled.
    res.prepare_payload();
    return res;
}

Response make(const Request& req, http::status status, const json& body = json()) {
    return make(req.version(), req.keep_alive(), status, body);
}

Response fail(const Request& req, http::status status, const std::string& reason) {
    return make(req, status, json{{"error", reason}});
}

Response bad(const Request& req, const std::string& reason) {
    return fail(req, http::status::bad_request, reason);
}

Response not_found(const Request& req) {
    return fail(req, http::status::not_found, "not found");
}

// Reads the fields of one JSON object, keeping the first problem for the answer.
class Fields {
public:
    // Keeps a reference, not a copy: the JSON object must live as long as this reader.
    explicit Fields(const json& object) : _object(object) {}

    // Once a field has failed, later calls return at once and leave their `out` alone. Handlers
    // can thus read all fields in a row and ask ok() a single time; the problem reported is the
    // first in reading order.
    bool integer(const char* key, Range range, int64_t& out) {
        if (!_ok) return false;
        if (!engine::json_fields::integer_at(_object, key)) {
            return _fail(std::string(key) + " is missing or not an integer");
        }
        // Read a second time with the limits, so that a wrong type and a number out of range get
        // different messages.
        auto value = engine::json_fields::integer_at(_object, key, range.low, range.high);
        if (!value) {
            return _fail(std::string(key) + " is not in " + std::to_string(range.low) + ".." +
                         std::to_string(range.high));
        }
        out = *value;
        return true;
    }
    // Absent keys keep `out`; present ones must be right.
    bool optional_integer(const char* key, Range range, int64_t& out) {
        // An absent key returns _ok rather than true, so an earlier failure still shows in the
        // result.
        return !_object.contains(key) ? _ok : integer(key, range, out);
    }
    bool text(const char* key, size_t max_size, std::string& out) {
        if (!_ok) return false;
        auto value = engine::json_fields::text_at(_object, key);
        if (!value) return _fail(std::string(key) + " is missing or not a text");
        // The size is checked before `out` is touched, so a text that is too long never replaces
        // the old value.
        if (value->size() > max_size) {
            return _fail(std::string(key) + " is longer than " + std::to_string(max_size) + " bytes");
        }
        out = std::move(*value);
        return true;
    }
    bool optional_text(const char* key, size_t max_size, std::string& out) {
        return !_object.contains(key) ? _ok : text(key, max_size, out);
    }
    bool boolean(const char* key, bool& out) {
        if (!_ok) return false;
        auto value = engine::json_fields::boolean_at(_object, key);
        if (!value) return _fail(std::string(key) + " is missing or not a bool");
        out = *value;
        return true;
    }
    bool ok() const { return _ok; }
    const std::string& problem() const { return _problem; }

private:
    // Returns false so that a check can record its problem and leave in one statement.
    bool _fail(std::string problem) {
        _ok = false;
        _problem = std::move(problem);
        return false;
    }
    const json& _object;
    bool _ok = true;
    std::string _problem;
};

// The body as a JSON object, or none.
std::optional<json> body_object(const Request& req) {
    json body = parse_client_json(req.body());
    // A text that does not parse comes back as a discarded value; arrays, numbers and other
    // non-objects are refused here too, since Fields looks up keys.
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

// The query's integer `key` within its range, or none.
std::optional<int64_t> query_integer(const Api::Call& call, const char* key, Range range) {
    auto it = call.query.find(key);
    // Missing, unreadable and out of range all give the same empty result, so callers can name the
    // key but not the cause.
    if (it == call.query.end()) return std::nullopt;
    auto value = parse_integer(it->second);
    if (!value || *value < range.low || *value > range.high) return std::nullopt;
    return value;
}

// The query's flag `key` ("true" or "false"), or none.
std::optional<bool> query_flag(const Api::Call& call, const char* key) {
    auto it = call.query.find(key);
    // Only the exact words count; "1", "True" or an empty value are no flag.
    if (it == call.query.end() || (it->second != "true" && it->second != "false")) return std::nullopt;
    return it->second == "true";
}

// The captured path segment as an integer within its range, or none.
std::optional<int64_t> arg_integer(const Api::Call& call, size_t index, Range range) {
    // `index` counts the "{}" of the route's pattern from 0; at() throws if a handler asks for
    // more captures than its route has.
    auto value = parse_integer(call.args.at(index));
    if (!value || *value < range.low || *value > range.high) return std::nullopt;
    return value;
}

// `day` counts from 1970-01-01, so 0 gives "1970-01-01T00:00:00" and 31 gives
// "1970-02-01T00:00:00". The time is always midnight.
std::string date_text(int64_t day) {
    const std::chrono::sys_days d{std::chrono::days(day)};
    const std::chrono::year_month_day ymd{d};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT00:00:00", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

// The deck arrives as a text that itself holds JSON, so it is parsed again here. It needs an
// integer type, a title and at most 500 characters, each an integer in the range of hero types; an
// empty list passes, and so do further keys.
bool valid_weekly_deck(const std::string& text) {
    json deck = parse_client_json(text);
    if (deck.is_discarded() || !deck.is_object()) return false;
    Fields f(deck);
    int64_t type = 0;
    std::string title;
    if (!f.integer("type", HERO_TYPE, type) || !f.text("title", MAX_NAME, title)) return false;
    if (!deck.contains("characters") || !deck["characters"].is_array() || deck["characters"].size() > 500) return false;
    for (const json& c : deck["characters"]) {
        if (!engine::json_fields::integer(c, HERO_TYPE.low, HERO_TYPE.high)) return false;
    }
    return true;
}

// sodium_memcmp reads the same number of bytes from both sides and takes the same time wherever
// they differ. The sizes must therefore be compared first, or it would read past the end of the
// shorter text.
bool same_secret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// Decodes in one pass, so "%2541" becomes "%41" and not "A". A '%' without two hex digits after it
// stays as it is: "%41%2" gives "A%2". The flag is set for queries, where '+' means a space; in a
// path '+' is an ordinary character.
std::string percent_decode(std::string_view text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // i + 2 is the index of the second digit, so an escape that ends the text is still
        // decoded.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else if (plus_is_space && text[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The whole text must be one decimal number that fits: "-1" and "007" read, while "+7", " 7", "7x"
// and an empty text do not.
std::optional<int64_t> parse_integer(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use without calling that an error, so the
    // end has to be compared too. A number too big for 64 bits comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// handle takes the first route that fits in method, number of segments and literal segments, so
// order matters only among routes alike in the first two. A new "{}" must match the index its
// handler reads from call.args. The table is built on the first call and shared afterwards.
const std::vector<Api::Route>& Api::routes() {
    using V = http::verb;
    using A = Access;
    // Literal routes stand before captures of the same shape ("/lobbies/lookup" before "/lobbies/{}").
    static const std::vector<Route> table = {
        {V::get, "/", A::GAME, &Api::_status},
        {V::post, "/squad", A::GAME, &Api::_post_squad},
        {V::get, "/squad/random/{}", A::GAME, &Api::_random_squad},
        {V::get, "/squad/{}", A::GAME, &Api::_get_squad},
        {V::post, "/discord/win/{}", A::GAME, &Api::_post_win},
        {V::post, "/player", A::GAME, &Api::_post_player},
        {V::get, "/player/{}/{}", A::GAME, &Api::_player_by_external},
        {V::put, "/player/{}/elo", A::GAME, &Api::_put_player_elo},
        {V::put, "/player/{}", A::GAME, &Api::_put_player},
        {V::get, "/player/{}", A::GAME, &Api::_get_player},
        {V::get, "/players", A::GAME, &Api::_players},
        {V::get, "/weekly/all", A::GAME, &Api::_weekly_all},
        {V::get, "/weekly/current", A::GAME, &Api::_weekly_current},
        {V::post, "/weekly", A::DEVELOPER, &Api::_post_weekly},
        {V::delete_, "/weekly/{}", A::DEVELOPER, &Api::_delete_weekly},
        {V::get, "/lobbies", A::GAME, &Api::_lobbies},
        {V::post, "/lobbies", A::GAME, &Api::_post_lobby},
        {V::get, "/lobbies/lookup", A::GAME, &Api::_lobby_lookup},
        {V::get, "/lobbies/players/{}", A::GAME, &Api::_lobby_member},
        {V::get, "/lobbies/{}/players", A::GAME, &Api::_lobby_members},
        {V::get, "/lobbies/{}", A::GAME, &Api::_get_lobby},
        {V::post, "/character", A::DEVELOPER, &Api::_post_character},
        {V::get, "/characters/{}", A::GAME, &Api::_characters},
    };
    return table;
}

bool Api::has_game_credential(const Request& req) const {
    // The configured text is joined to "Basic " as it stands, so the option must already hold the
    // encoded form that clients send. A missing header reads as empty and does not match.
    return same_secret(std::string(req[http::field::authorization]), "Basic " + _options.auth);
}

// Sends at most one answer itself. The route is looked up first because it decides which
// credential is needed, but an unknown path is reported only after the credential check: without
// the game credential it gives 401, with it 404.
void Api::handle(const Request& req, Reply reply) {
    const std::string_view target(req.target().data(), req.target().size());
    const size_t q = target.find('?');
    const std::string_view path = target.substr(0, q);
    const auto parts = split(path);

    const Route* found = nullptr;
    std::vector<std::string> args;
    for (const Route& route : routes()) {
        if (route.method != req.method()) continue;
        const auto pattern = split(route.pattern);
        if (pattern.size() != parts.size()) continue;
        // A route that failed may have captured segments before the mismatch; they must not reach
        // the next candidate.
        args.clear();
        bool match = true;
        for (size_t i = 0; i < parts.size() && match; ++i) {
            // Decoding comes after splitting, so an escaped slash does not make a new segment:
            // "/player/x/a%2Fb" has three segments and its last capture is "a/b".
            const std::string segment = percent_decode(parts[i], false);
            if (pattern[i] == "{}") {
                args.push_back(segment);
            } else {
                match = pattern[i] == segment;
            }
        }
        if (match) {
            found = &route;
            break;
        }
    }

    const std::string auth(req[http::field::authorization]);
    const bool game = same_secret(auth, "Basic " + _options.auth);
    // The two credentials do not stand in for each other: a developer route takes only the
    // developer one, a game route only the game one.
    if (found != nullptr && found->access == Access::DEVELOPER) {
        // Without a developer credential of its own the server takes no developer request.
        if (_options.dev_auth.empty() || !same_secret(auth, "Basic " + _options.dev_auth)) {
            // 403 tells a caller with the game credential that it is known but not entitled;
            // others get 401.
            return reply(game ? fail(req, http::status::forbidden, "developer credential needed")
                              : fail(req, http::status::unauthorized, "credential needed"));
        }
    } else if (!game) {
        return reply(fail(req, http::status::unauthorized, "credential needed"));
    }
    if (found == nullptr) return reply(not_found(req));

    Call call{req, std::move(args),
              parse_query(q == std::string_view::npos ? std::string_view() : target.substr(q + 1)), reply};
    // An empty result means that the handler has answered through call.reply or will do so later;
    // a second answer must not be sent here.
    if (auto answer = (this->*found->handler)(call)) reply(std::move(*answer));
}

// Days since 1970-01-01 in UTC, the same count that week_epoch_day and date_text use. A set
// today_day replaces the clock.
int64_t Api::today() const {
    if (_options.today_day) return *_options.today_day;
    return std::chrono::duration_cast<std::chrono::days>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Week 1 starts on the epoch day: offsets 0 to 6 give 1, offset 7 gives 2. Earlier days give 0,
// which no stored week uses because WEEK begins at 1. The sign is tested first, as division rounds
// towards zero and would put offset -1 into week 1.
int64_t Api::week_of_day(int64_t day) const {
    const int64_t offset = day - _options.week_epoch_day;
    return offset < 0 ? 0 : offset / 7 + 1;
}

// For one provider the external id is held back from clients while the provider's name is still
// sent. Every record that carries an external id has to go through here, whether player, member or
// squad.
std::string Api::public_external_id(const std::string& provider, const std::string& external_id) {
    return provider == "crazygames" ? std::string() : external_id;
}

json Api::player_record(const Storage::Player& p) {
    return json{{"id", p.id},
                {"player_name", p.player_name},
                {"elo", p.elo},
                {"highest_elo", p.highest_elo},
                {"frame", p.frame},
                {"banner_flair", p.banner_flair},
                {"name_color", p.name_color},
                {"avatar", p.avatar},
                {"level", p.level},
                {"external_provider", p.external_provider},
                {"external_id", public_external_id(p.external_provider, p.external_id)}};
}

json Api::lobby_record(const Storage::Lobby& l) {
    int64_t count = 0;
    // Members who have lost their connection stay in the storage but do not count, so player_count
    // can be lower than the length of the member list.
    for (const auto& m : _storage.members(l.id)) count += m.is_connected ? 1 : 0;
    return json{{"id", l.id},
                {"lobby_name", l.lobby_name},
                {"player_count", count},
                {"max_players", l.max_players},
                {"has_password", !l.password_hash.empty()},
                {"lobby_state", l.lobby_state},
                {"host_player_id", l.host_player_id},
                {"is_public", l.show_in_list}};
}

json Api::member_record(const Storage::LobbyMember& m) {
    // Starts as an empty object, so a member whose player record is not found still has a "player"
    // key, holding {}.
    json player = json::object();
    if (auto p = _storage.player(m.player_id)) {
        player = json{{"player_name", p->player_name},
                      {"external_provider", p->external_provider},
                      {"external_id", public_external_id(p->external_provider, p->external_id)},
                      {"avatar", p->avatar},
                      {"frame", p->frame},
                      {"banner_flair", p->banner_flair},
                      {"name_color", p->name_color},
                      {"level", p->level}};
    }
    return json{{"player_id", m.player_id}, {"lobby_id", m.lobby_id},         {"join_time", m.join_time},
                {"lives", m.lives},         {"is_connected", m.is_connected}, {"player", player}};
}

std::optional<Response> Api::_status(Call& call) {
    return make(call.request, http::status::ok, json{{"status", "ok"}});
}

// Squads.

std::optional<Response> Api::_post_squad(Call& call) {
    const Request& req = call.request;
    auto body = body_object(req);
    // One reading after another, with a single check at the end; Fields keeps only the first
    // problem.
    if (!body) return bad(req, "the body is not a JSON object with distinct keys");
    Storage::SquadRecord s;
    Fields f(*body);
    f.integer("game_version", GAME_VERSION, s.game_version);
    f.integer("game_round", GAME_ROUND, s.game_round);
    f.integer("wins", WINS, s.wins);
    f.integer("lives", LIVES, s.lives);
    f.integer("player_id", ID_OR_NONE, s.player_id);
    f.integer("elo", SQUAD_ELO, s.elo);
    f.integer("opponent_squad_id", ID_OR_NONE, s.opponent_squad_id);
    f.integer("battle_result", BATTLE_RESULT, s.battle_result);
    f.text("deck", MAX_NAME, s.deck);
    f.text("chars_json_text", MAX_HEROES_TEXT, s.chars_json_text);
    if (!f.ok()) return bad(req, f.problem());
    // -1 is a player the server does not know yet; any other id must be one.
    if (s.player_id >= 0 && !_storage.player(s.player_id)) return bad(req, "player_id names no player");
    // As with player_id, -1 passes without a look-up, while a real id has to exist already.
    if (s.opponent_squad_id >= 0 && !_storage.squad(s.opponent_squad_id)) {
        return bad(req, "opponent_squad_id names no squad");
    }
    std::string reason;
    // Runs after the cheaper checks, as the text may be up to 200,000 bytes long; `reason` goes to
    // the client as it is.
    if (!check_heroes_text(s.chars_json_text, reason)) return bad(req, reason);
    const int64_t id = _storage.add_squad(s);
    // A negative id is how the storage reports that nothing was written.
    if (id < 0) return fail(req, http::status::internal_server_error, "not stored");
    Response res = make(req, http::status::created, json{{"id", id}});
    res.set(http::field::location, "/squad/" + std::to_string(id));
    return res;
}

json Api::_squad_json(const Storage::SquadRecord& s) {
    json out{{"id", s.id},   {"game_round", s.game_round}, {"wins", s.wins}, {"lives", s.lives},
             {"elo", s.elo}, {"player_id", s.player_id}};
    // With player_id -1 or an unknown player the record's defaults are sent, so the answer has the
    // same keys either way.
    Storage::Player owner;
    if (auto p = _storage.player(s.player_id)) owner = *p;
    out["external_provider"] = owner.external_provider;
    out["external_id"] = public_external_id(owner.external_provider, owner.external_id);
    out["player_frame"] = owner.frame;
    out["player_banner_flair"] = owner.banner_flair;
    out["player_name_color"] = owner.name_color;
    out["player_avatar"] = owner.avatar;
    out["player_level"] = owner.level;
    out["player_name"] = owner.player_name;
    out["chars_json_text"] = s.chars_json_text;
    return out;
}

std::optional<Response> Api::_random_squad(Call& call) {
    const Request& req = call.request;
    Storage::SquadQuery sq;
    auto version = arg_integer(call, 0, GAME_VERSION);
    if (!version) return bad(req, "game version");
    sq.game_version = *version;
    auto round = query_integer(call, "game_round", GAME_ROUND);
    auto wins = query_integer(call, "wins", WINS);
    auto lives = query_integer(call, "lives", LIVES);
    auto elo = query_integer(call, "elo", SQUAD_ELO);
    auto player = query_integer(call, "player_id", ID_OR_NONE);
    auto use_elo = query_flag(call, "use_elo");
    auto deck = call.query.find("deck");
    // All of these keys are required, so that a forgotten one is reported and does not quietly
    // widen or shift the search.
    if (!round || !wins || !lives || !elo || !player || !use_elo || deck == call.query.end() ||
        deck->second.size() > MAX_NAME) {
        return bad(req, "a query key is missing or out of range");
    }
    sq.game_round = *round;
    sq.wins = *wins;
    sq.lives = *lives;
    sq.elo = *elo;
    sq.player_id = *player;
    sq.use_elo = *use_elo;
    sq.deck = deck->second;
    auto found = _storage.random_squad(sq);
    // A failed look-up and an empty one are kept apart: the first gives 500, the second 404, which
    // only says that no squad fits.
    if (!found.ok) return fail(req, http::status::internal_server_error, "the lookup failed");
    if (!found.squad) return not_found(req);
    return make(req, http::status::ok, _squad_json(*found.squad));
}

std::optional<Response> Api::_get_squad(Call& call) {
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(call.request, "squad id");
    auto found = _storage.squad(*id);
    if (!found) return not_found(call.request);
    return make(call.request, http::status::ok, _squad_json(*found));
}

std::optional<Response> Api::_post_win(Call& call) {
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(call.request, "squad id");
    // An absent is_dev means false, but one that is present must be "true" or "false"; "is_dev=1"
    // gives 400 and does not pass as false.
    auto is_dev = call.query.count("is_dev") ? query_flag(call, "is_dev") : std::optional<bool>(false);
    if (!is_dev) return bad(call.request, "is_dev is true or false");
    if (!_storage.squad(*id)) return not_found(call.request);
    // No chat server here: the post is recorded.
    _storage.add_win_post(*id, *is_dev);
    return make(call.request, http::status::ok, json{{"posted", true}});
}

// Players.

std::optional<Response> Api::_post_player(Call& call) {
    const Request& req = call.request;
    auto body = body_object(req);
    if (!body) return bad(req, "the body is not a JSON object with distinct keys");
    Storage::Player p;
    Fields f(*body);
    f.text("external_provider", MAX_NAME, p.external_provider);
    f.text("external_id", MAX_EXTERNAL_ID, p.external_id);
    f.optional_text("player_name", MAX_PLAYER_NAME, p.player_name);
    if (!f.ok()) return bad(req, f.problem());
    if (p.external_provider.empty() || p.external_id.empty()) return bad(req, "provider and id needed");
    // Provider and id together name a player; a second one with the same pair is refused with 409
    // before anything is created.
    if (_storage.player_by_external(p.external_provider, p.external_id)) {
        return fail(req, http::status::conflict, "the player exists");
    }
    p.id = _storage.create_player(p);
    if (p.id < 0) return fail(req, http::status::internal_server_error, "not stored");
    // The answer comes from the local record, not from a fresh read: fields that the client cannot
    // set here, such as elo, show the defaults of Storage::Player.
    return make(req, http::status::created, player_record(p));
}

std::optional<Response> Api::_player_by_external(Call& call) {
    // The id is compared in full here, also for the provider whose ids public_external_id leaves
    // out of the answer.
    auto p = _storage.player_by_external(call.args[0], call.args[1]);
    if (!p) return not_found(call.request);
    return make(call.request, http::status::ok, player_record(*p));
}

std::optional<Response> Api::_put_player(Call& call) {
    const Request& req = call.request;
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(req, "player id");
    // The stored record is the base and the body is laid over it, so absent keys keep their stored
    // value. This is a local copy: if a later field is wrong, the earlier changes go with it. The
    // body cannot change elo, which has its own route.
    auto p = _storage.player(*id);
    if (!p) return not_found(req);
    auto body = body_object(req);
    if (!body) return bad(req, "the body is not a JSON object with distinct keys");
    Fields f(*body);
    f.optional_text("player_name", MAX_PLAYER_NAME, p->player_name);
    f.optional_integer("frame", COSMETIC, p->frame);
    f.optional_integer("banner_flair", COSMETIC, p->banner_flair);
    f.optional_integer("name_color", COSMETIC, p->name_color);
    f.optional_integer("avatar", COSMETIC, p->avatar);
    f.optional_integer("level", LEVEL, p->level);
    if (!f.ok()) return bad(req, f.problem());
    if (!_storage.update_player(*p)) return fail(req, http::status::internal_server_error, "not stored");
    return make(req, http::status::ok, player_record(*p));
}

std::optional<Response> Api::_put_player_elo(Call& call) {
    const Request& req = call.request;
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(req, "player id");
    if (!_storage.player(*id)) return not_found(req);
    auto body = body_object(req);
    if (!body) return bad(req, "the body is not a JSON object with distinct keys");
    Fields f(*body);
    int64_t change = 0;
    // The key is "elo" but the number is a difference: with 1000 stored, {"elo": -25} asks for
    // 975, not for a rating of -25.
    if (!f.integer("elo", ELO_CHANGE, change)) return bad(req, f.problem());
    if (!_storage.change_elo(*id, change)) return fail(req, http::status::internal_server_error, "not stored");
    // Read again, so that the answer shows the rating as it stands after the change.
    return make(req, http::status::ok, player_record(*_storage.player(*id)));
}

std::optional<Response> Api::_players(Call& call) {
    // Has to start as an array: a plain json is null, and with no rows make would send an empty
    // body where the client expects []. The other lists here do the same.
    json list = json::array();
    for (const auto& p : _storage.players_by_elo(PLAYERS_LISTED)) list.push_back(player_record(p));
    return make(call.request, http::status::ok, list);
}

std::optional<Response> Api::_get_player(Call& call) {
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(call.request, "player id");
    auto p = _storage.player(*id);
    if (!p) return not_found(call.request);
    return make(call.request, http::status::ok, player_record(*p));
}

// Weekly decks.

json Api::_weekly_json(int64_t week, const std::string& deck) const {
    // The reverse of week_of_day: week 1 starts on the epoch day and week 3 fourteen days later.
    // valid_to_utc is the first midnight after the week, equal to the next week's valid_from_utc,
    // so it is not itself part of the week.
    const int64_t start = _options.week_epoch_day + (week - 1) * 7;
    return json{
        {"week", week}, {"deck", deck}, {"valid_from_utc", date_text(start)}, {"valid_to_utc", date_text(start + 7)}};
}

std::optional<Response> Api::_weekly_all(Call& call) {
    json list = json::array();
    for (const auto& [week, deck] : _storage.all_weekly()) list.push_back(_weekly_json(week, deck));
    return make(call.request, http::status::ok, list);
}

std::optional<Response> Api::_weekly_current(Call& call) {
    const int64_t week = week_of_day(today());
    // Before the first week there is nothing to look up; that and a week without a deck both give
    // 404.
    auto deck = week > 0 ? _storage.weekly(week) : std::nullopt;
    if (!deck) return not_found(call.request);
    return make(call.request, http::status::ok, _weekly_json(week, *deck));
}

std::optional<Response> Api::_post_weekly(Call& call) {
    const Request& req = call.request;
    auto body = body_object(req);
    if (!body) return bad(req, "the body is not a JSON object with distinct keys");
    Fields f(*body);
    int64_t week = 0;
    std::string deck;
    f.integer("week", WEEK, week);
    f.text("deck", MAX_WEEKLY_DECK, deck);
    if (!f.ok()) return bad(req, f.problem());
    // Checked before storing, because _weekly_json later hands the text out unparsed and clients
    // rely on its form.
    if (!valid_weekly_deck(deck)) return bad(req, "the deck is not a weekly deck");
    if (!_storage.put_weekly(week, deck)) return fail(req, http::status::internal_server_error, "not stored");
    Response res = make(req, http::status::created, _weekly_json(week, deck));
    res.set(http::field::location, "/weekly/" + std::to_string(week));
    return res;
}

std::optional<Response> Api::_delete_weekly(Call& call) {
    auto week = arg_integer(call, 0, WEEK);
    if (!week) return bad(call.request, "week");
    // False is answered as 404, so deleting the same week twice gives 200 and then 404.
    if (!_storage.remove_weekly(*week)) return not_found(call.request);
    return make(call.request, http::status::ok, json{{"removed", *week}});
}

// Lobbies.

std::optional<Response> Api::_lobbies(Call& call) {
    json list = json::array();
    for (const auto& l : _storage.listed_lobbies()) {
        // Takes the shared record and leaves out host_player_id and is_public, which the list does
        // not send.
        json r = lobby_record(l);
        list.push_back(json{{"id", r["id"]},
                            {"lobby_name", r["lobby_name"]},
                            {"player_count", r["player_count"]},
                            {"max_players", r["max_players"]},
                            {"has_password", r["has_password"]},
                            {"lobby_state", r["lobby_state"]}});
    }
    return make(call.request, http::status::ok, list);
}

std::optional<Response> Api::_lobby_lookup(Call& call) {
    auto it = call.query.find("lobby_name");
    // No lobby can be created with a longer name, so the storage need not be asked.
    if (it == call.query.end() || it->second.size() > MAX_NAME) return bad(call.request, "lobby_name needed");
    auto l = _storage.lobby_by_name(it->second);
    if (!l) return not_found(call.request);
    return make(call.request, http::status::ok, lobby_record(*l));
}

// Without a password the lobby is stored and answered before this returns; with one, that happens
// in the callback of the hash. Both ways go through `store`, and both then return nothing. The
// callbacks hold `this`, so the Api must outlive the hashes still waiting.
std::optional<Response> Api::_post_lobby(Call& call) {
    const Request& req = call.request;
    auto body = body_object(req);
    if (!body) return bad(req, "the body is not a JSON object with distinct keys");
    Storage::Lobby l;
    std::string password;
    Fields f(*body);
    f.text("lobby_name", MAX_NAME, l.lobby_name);
    f.integer("host_player_id", ID, l.host_player_id);
    f.text("password", MAX_PASSWORD, password);
    f.integer("max_players", MAX_PLAYERS, l.max_players);
    f.boolean("show_in_list", l.show_in_list);
    if (!f.ok()) return bad(req, f.problem());
    if (l.lobby_name.empty()) return bad(req, "lobby_name is empty");
    if (!_storage.player(l.host_player_id)) return bad(req, "the host is not a player");
    // A first look that spares the hash when the name is plainly taken; `store` looks again.
    if (_storage.lobby_by_name(l.lobby_name)) return fail(req, http::status::conflict, "the name is taken");

    // Copied out now, because the callback may run when the request no longer exists.
    const unsigned version = req.version();
    const bool keep_alive = req.keep_alive();
    auto store = [this, version, keep_alive, reply = call.reply](Storage::Lobby lobby) {
        auto answer = [&](http::status status, const json& body) { reply(make(version, keep_alive, status, body)); };
        // The name may have been taken while the password was hashed.
        if (_storage.lobby_by_name(lobby.lobby_name)) return answer(http::status::conflict, {{"error", "taken"}});
        lobby.id = _storage.create_lobby(lobby);
        if (lobby.id < 0) return answer(http::status::internal_server_error, {{"error", "not stored"}});
        // The hub hears of the lobby before the client gets its id, so a client that connects at
        // once finds it known there.
        if (_hub != nullptr) _hub->lobby_created(lobby.id);
        answer(http::status::created, lobby_record(lobby));
    };
    if (password.empty()) {
        store(l);
        return std::nullopt;
    }
    // `mutable` lets the callback move its own copy of the lobby on into `store`. The plain
    // password is not put into the lobby; only the hash is.
    const bool queued = _passwords.hash(password, [store, l, version, keep_alive,
                                                   reply = call.reply](std::optional<std::string> hash) mutable {
        if (!hash) {
            return reply(make(version, keep_alive, http::status::internal_server_error, {{"error", "cannot hash"}}));
        }
        l.password_hash = std::move(*hash);
        store(std::move(l));
    });
    // When the job is refused, the 503 is returned through handle; when it is taken, the callback
    // owes the answer.
    if (!queued) return fail(req, http::status::service_unavailable, "too many passwords waiting; try again");
    return std::nullopt;
}

std::optional<Response> Api::_lobby_member(Call& call) {
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(call.request, "player id");
    // Looked up by player id alone, without naming a lobby.
    auto m = _storage.member(*id);
    if (!m) return not_found(call.request);
    return make(call.request, http::status::ok, member_record(*m));
}

std::optional<Response> Api::_lobby_members(Call& call) {
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(call.request, "lobby id");
    // Tells an unknown lobby (404) from one without members, which gives an empty list.
    if (!_storage.lobby(*id)) return not_found(call.request);
    json list = json::array();
    for (const auto& m : _storage.members(*id)) list.push_back(member_record(m));
    return make(call.request, http::status::ok, list);
}

std::optional<Response> Api::_get_lobby(Call& call) {
    auto id = arg_integer(call, 0, ID);
    if (!id) return bad(call.request, "lobby id");
    auto l = _storage.lobby(*id);
    if (!l) return not_found(call.request);
    return make(call.request, http::status::ok, lobby_record(*l));
}

// The hero list of a game version.

std::optional<Response> Api::_post_character(Call& call) {
    const Request& req = call.request;
    auto body = body_object(req);
    if (!body) return bad(req, "the body is not a JSON object with distinct keys");
    Fields f(*body);
    int64_t version = 0, type = 0;
    std::string name;
    f.integer("game_version", GAME_VERSION, version);
    f.integer("type", HERO_TYPE, type);
    f.text("name", MAX_NAME, name);
    if (!f.ok()) return bad(req, f.problem());
    // A name is stored under game version and type together, so the same type can have another
    // name in another version.
    if (!_storage.put_character(version, type, name)) {
        return fail(req, http::status::internal_server_error, "not stored");
    }
    return make(req, http::status::created, json{{"type", type}});
}

std::optional<Response> Api::_characters(Call& call) {
    auto version = arg_integer(call, 0, GAME_VERSION);
    if (!version) return bad(call.request, "game version");
    json list = json::array();
    // A version with no stored heroes gives an empty list, not 404.
    for (const auto& [type, name] : _storage.characters(*version)) list.push_back(json{{"type", type}, {"name", name}});
    return make(call.request, http::status::ok, list);
}

}  // namespace server
