#include "api.h"

#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "lobby_hub.h"
#include "squad_check.h"

namespace server {

namespace {

using nlohmann::json;

constexpr int64_t MAX_NAME = 64;

std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        parts.push_back(percent_decode(path.substr(start, end - start), false));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

std::map<std::string, std::string> parse_query(const std::string& query) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start < query.size()) {
        size_t amp = query.find('&', start);
        if (amp == std::string::npos) amp = query.size();
        const std::string pair = query.substr(start, amp - start);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos)
            out[percent_decode(pair.substr(0, eq), true)] = percent_decode(pair.substr(eq + 1), true);
        start = amp + 1;
    }
    return out;
}

bool parse_int(const std::string& text, int64_t& out) {
    if (text.empty() || text.size() > 19) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return false;
    }
    out = std::stoll(text);
    return true;
}

Response make(const Request& req, http::status status, const json& body = json()) {
    Response res{status, req.version()};
    res.set(http::field::server, "ninefold-local");
    if (!body.is_null()) {
        res.set(http::field::content_type, "application/json");
        res.body() = body.dump();
    }
    res.keep_alive(req.keep_alive());
    res.prepare_payload();
    return res;
}

Response fail(const Request& req, http::status status, const std::string& reason) {
    return make(req, status, json{{"error", reason}});
}

std::optional<json> body_object(const Request& req) {
    json body = engine::json_text::parse_or_discarded(req.body());
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

bool read_text(const json& o, const char* key, std::string& out, size_t max_size) {
    auto value = engine::json_fields::text_at(o, key);
    if (!value) return false;
    out = std::move(*value);
    return out.size() <= max_size;
}

bool read_bool(const json& o, const char* key, bool& out) {
    const auto value = engine::json_fields::boolean_at(o, key);
    if (!value) return false;
    out = *value;
    return true;
}

std::string date_text(int64_t day) {
    const std::chrono::sys_days d{std::chrono::days(day)};
    const std::chrono::year_month_day ymd{d};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT00:00:00", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

bool valid_weekly_deck(const std::string& text) {
    json deck = engine::json_text::parse_or_discarded(text);
    if (deck.is_discarded() || !deck.is_object()) return false;
    int64_t type = 0;
    if (!read_integer(deck, "type", type)) return false;
    if (!deck.contains("title") || !deck["title"].is_string()) return false;
    if (!deck.contains("characters") || !deck["characters"].is_array() || deck["characters"].size() > 500) return false;
    for (const json& c : deck["characters"]) {
        if (!c.is_number_integer()) return false;
    }
    return true;
}

}  // namespace

std::string percent_decode(const std::string& text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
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

int64_t Api::today() {
    return std::chrono::duration_cast<std::chrono::days>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t Api::week_of_day(int64_t day) const {
    const int64_t offset = day - _options.week_epoch_day;
    return offset < 0 ? 0 : offset / 7 + 1;
}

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

Response Api::handle(const Request& req) {
    const std::string target(req.target());
    const size_t q = target.find('?');
    const std::string path = target.substr(0, q);
    const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);

    const std::string auth(req[http::field::authorization]);
    const bool admin = (path == "/weekly" && req.method() == http::verb::post) ||
                       (path.rfind("/weekly/", 0) == 0 && req.method() == http::verb::delete_) || path == "/character";
    const std::string game_header = "Basic " + _options.auth;
    const std::string dev_header = "Basic " + _options.dev_auth;
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
    };
    if (admin) {
        if (same(auth, dev_header)) return _route(req, path, query);
        if (same(auth, game_header)) return fail(req, http::status::forbidden, "developer credential needed");
        return fail(req, http::status::unauthorized, "credential needed");
    }
    if (!same(auth, game_header)) return fail(req, http::status::unauthorized, "credential needed");
    return _route(req, path, query);
}

Response Api::_route(const Request& req, const std::string& path, const std::string& query) {
    const auto parts = split_path(path);
    const http::verb method = req.method();
    const auto q = parse_query(query);
    auto bad = [&](const std::string& why) { return fail(req, http::status::bad_request, why); };
    auto not_found = [&] { return fail(req, http::status::not_found, "not found"); };
    auto is = [&](std::initializer_list<const char*> want) {
        if (parts.size() != want.size()) return false;
        size_t i = 0;
        for (const char* w : want) {
            if (std::string(w) != "*" && parts[i] != w) return false;
            ++i;
        }
        return true;
    };

    if (parts.empty() && method == http::verb::get) return make(req, http::status::ok, json{{"status", "ok"}});

    // Squads.
    if (is({"squad"}) && method == http::verb::post) {
        auto body = body_object(req);
        if (!body) return bad("the body is not a JSON object");
        Storage::SquadRecord s;
        if (!read_integer(*body, "game_version", s.game_version) || !read_integer(*body, "game_round", s.game_round) ||
            !read_integer(*body, "wins", s.wins) || !read_integer(*body, "lives", s.lives) ||
            !read_integer(*body, "player_id", s.player_id) || !read_integer(*body, "elo", s.elo) ||
            !read_integer(*body, "opponent_squad_id", s.opponent_squad_id) ||
            !read_integer(*body, "battle_result", s.battle_result) || !read_text(*body, "deck", s.deck, MAX_NAME) ||
            !read_text(*body, "chars_json_text", s.chars_json_text, 200000)) {
            return bad("a squad key is missing or of the wrong kind");
        }
        if (s.game_round < 1 || s.game_round > 1000 || s.battle_result < -1 || s.battle_result > 1) {
            return bad("round or result out of range");
        }
        std::string reason;
        if (!check_heroes_text(s.chars_json_text, reason)) return bad(reason);
        const int64_t id = _storage.add_squad(s);
        if (id < 0) return fail(req, http::status::internal_server_error, "not stored");
        Response res = make(req, http::status::created, json{{"id", id}});
        res.set(http::field::location, "/squad/" + std::to_string(id));
        return res;
    }
    auto squad_json = [&](const Storage::SquadRecord& s) {
        json out{{"id", s.id},   {"game_round", s.game_round}, {"wins", s.wins}, {"lives", s.lives},
                 {"elo", s.elo}, {"player_id", s.player_id}};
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
    };
    if (is({"squad", "random", "*"}) && method == http::verb::get) {
        Storage::SquadQuery sq;
        if (!parse_int(parts[2], sq.game_version)) return bad("game version");
        auto get = [&](const char* key, int64_t& out) {
            auto it = q.find(key);
            return it != q.end() && parse_int(it->second, out);
        };
        if (!get("game_round", sq.game_round) || !get("wins", sq.wins) || !get("lives", sq.lives) ||
            !get("elo", sq.elo) || !get("player_id", sq.player_id) || !q.count("use_elo") || !q.count("deck")) {
            return bad("a query key is missing");
        }
        sq.use_elo = q.at("use_elo") == "true";
        sq.deck = q.at("deck");
        auto found = _storage.random_squad(sq);
        if (!found) return not_found();
        return make(req, http::status::ok, squad_json(*found));
    }
    if (is({"squad", "*"}) && method == http::verb::get) {
        int64_t id = 0;
        if (!parse_int(parts[1], id)) return bad("squad id");
        auto found = _storage.squad(id);
        if (!found) return not_found();
        return make(req, http::status::ok, squad_json(*found));
    }
    if (is({"discord", "win", "*"}) && method == http::verb::post) {
        int64_t id = 0;
        if (!parse_int(parts[2], id) || !_storage.squad(id)) return not_found();
        // No chat server here: the post is recorded.
        _storage.add_win_post(id, q.count("is_dev") && q.at("is_dev") == "true");
        return make(req, http::status::ok, json{{"posted", true}});
    }

    // Players.
    if (is({"player"}) && method == http::verb::post) {
        auto body = body_object(req);
        if (!body) return bad("the body is not a JSON object");
        Storage::Player p;
        if (!read_text(*body, "external_provider", p.external_provider, MAX_NAME) ||
            !read_text(*body, "external_id", p.external_id, 256) || p.external_provider.empty() ||
            p.external_id.empty()) {
            return bad("provider and id needed");
        }
        read_text(*body, "player_name", p.player_name, MAX_NAME);
        if (p.player_name.size() > MAX_NAME) p.player_name.clear();
        if (_storage.player_by_external(p.external_provider, p.external_id)) {
            return fail(req, http::status::conflict, "the player exists");
        }
        p.id = _storage.create_player(p);
        if (p.id < 0) return fail(req, http::status::internal_server_error, "not stored");
        return make(req, http::status::created, player_record(p));
    }
    if (is({"player", "*", "*"}) && method == http::verb::get) {
        auto p = _storage.player_by_external(parts[1], parts[2]);
        if (!p) return not_found();
        return make(req, http::status::ok, player_record(*p));
    }
    if ((is({"player", "*"}) || is({"player", "*", "elo"})) && method == http::verb::put) {
        int64_t id = 0;
        if (!parse_int(parts[1], id)) return bad("player id");
        auto p = _storage.player(id);
        if (!p) return not_found();
        auto body = body_object(req);
        if (!body) return bad("the body is not a JSON object");
        if (parts.size() == 3) {
            int64_t change = 0;
            if (!read_integer(*body, "elo", change) || change < -100000 || change > 100000) return bad("elo change");
            _storage.change_elo(id, change);
            return make(req, http::status::ok, player_record(*_storage.player(id)));
        }
        std::string name;
        if (read_text(*body, "player_name", name, MAX_NAME)) p->player_name = name;
        int64_t v = 0;
        if (read_integer(*body, "frame", v)) p->frame = v;
        if (read_integer(*body, "banner_flair", v)) p->banner_flair = v;
        if (read_integer(*body, "name_color", v)) p->name_color = v;
        if (read_integer(*body, "avatar", v)) p->avatar = v;
        if (read_integer(*body, "level", v)) p->level = v;
        _storage.update_player(*p);
        return make(req, http::status::ok, player_record(*p));
    }
    if (is({"players"}) && method == http::verb::get) {
        json list = json::array();
        for (const auto& p : _storage.players_by_elo(100)) list.push_back(player_record(p));
        return make(req, http::status::ok, list);
    }
    if (is({"player", "*"}) && method == http::verb::get) {
        int64_t id = 0;
        if (!parse_int(parts[1], id)) return bad("player id");
        auto p = _storage.player(id);
        if (!p) return not_found();
        return make(req, http::status::ok, player_record(*p));
    }

    // Weekly decks.
    auto weekly_json = [&](int64_t week, const std::string& deck) {
        const int64_t start = _options.week_epoch_day + (week - 1) * 7;
        return json{{"week", week},
                    {"deck", deck},
                    {"valid_from_utc", date_text(start)},
                    {"valid_to_utc", date_text(start + 7)}};
    };
    if (is({"weekly", "all"}) && method == http::verb::get) {
        json list = json::array();
        for (const auto& [week, deck] : _storage.all_weekly()) list.push_back(weekly_json(week, deck));
        return make(req, http::status::ok, list);
    }
    if (is({"weekly", "current"}) && method == http::verb::get) {
        const int64_t week = week_of_day(today());
        auto deck = week > 0 ? _storage.weekly(week) : std::nullopt;
        if (!deck) return not_found();
        return make(req, http::status::ok, weekly_json(week, *deck));
    }
    if (is({"weekly"}) && method == http::verb::post) {
        auto body = body_object(req);
        if (!body) return bad("the body is not a JSON object");
        int64_t week = 0;
        std::string deck;
        if (!read_integer(*body, "week", week) || week < 1 || week > 100000 ||
            !read_text(*body, "deck", deck, 100000) || !valid_weekly_deck(deck)) {
            return bad("week and deck needed");
        }
        if (!_storage.put_weekly(week, deck)) return fail(req, http::status::internal_server_error, "not stored");
        Response res = make(req, http::status::created, weekly_json(week, deck));
        res.set(http::field::location, "/weekly/" + std::to_string(week));
        return res;
    }
    if (is({"weekly", "*"}) && method == http::verb::delete_) {
        int64_t week = 0;
        if (!parse_int(parts[1], week)) return bad("week");
        if (!_storage.remove_weekly(week)) return not_found();
        return make(req, http::status::ok, json{{"removed", week}});
    }

    // Lobbies.
    if (is({"lobbies"}) && method == http::verb::get) {
        json list = json::array();
        for (const auto& l : _storage.listed_lobbies()) {
            json r = lobby_record(l);
            list.push_back(json{{"id", r["id"]},
                                {"lobby_name", r["lobby_name"]},
                                {"player_count", r["player_count"]},
                                {"max_players", r["max_players"]},
                                {"has_password", r["has_password"]},
                                {"lobby_state", r["lobby_state"]}});
        }
        return make(req, http::status::ok, list);
    }
    if (is({"lobbies", "lookup"}) && method == http::verb::get) {
        auto it = q.find("lobby_name");
        if (it == q.end()) return bad("lobby_name needed");
        auto l = _storage.lobby_by_name(it->second);
        if (!l) return not_found();
        return make(req, http::status::ok, lobby_record(*l));
    }
    if (is({"lobbies"}) && method == http::verb::post) {
        auto body = body_object(req);
        if (!body) return bad("the body is not a JSON object");
        Storage::Lobby l;
        std::string password;
        if (!read_text(*body, "lobby_name", l.lobby_name, MAX_NAME) || l.lobby_name.empty() ||
            !read_integer(*body, "host_player_id", l.host_player_id) || !read_text(*body, "password", password, 128) ||
            !read_integer(*body, "max_players", l.max_players) || !read_bool(*body, "show_in_list", l.show_in_list)) {
            return bad("a lobby key is missing or of the wrong kind");
        }
        if (l.max_players < 2 || l.max_players > 16) return bad("max_players must be 2..16");
        if (!_storage.player(l.host_player_id)) return bad("the host is not a player");
        if (_storage.lobby_by_name(l.lobby_name)) return fail(req, http::status::conflict, "the name is taken");
        if (!password.empty()) {
            char hash[crypto_pwhash_STRBYTES];
            if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                  crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
                return fail(req, http::status::internal_server_error, "cannot hash");
            }
            l.password_hash = hash;
        }
        l.id = _storage.create_lobby(l);
        if (l.id < 0) return fail(req, http::status::internal_server_error, "not stored");
        if (_hub != nullptr) _hub->lobby_created(l.id);
        return make(req, http::status::created, lobby_record(l));
    }
    if (is({"lobbies", "players", "*"}) && method == http::verb::get) {
        int64_t id = 0;
        if (!parse_int(parts[2], id)) return bad("player id");
        auto m = _storage.member(id);
        if (!m) return not_found();
        return make(req, http::status::ok, member_record(*m));
    }
    if (is({"lobbies", "*", "players"}) && method == http::verb::get) {
        int64_t id = 0;
        if (!parse_int(parts[1], id)) return bad("lobby id");
        if (!_storage.lobby(id)) return not_found();
        json list = json::array();
        for (const auto& m : _storage.members(id)) list.push_back(member_record(m));
        return make(req, http::status::ok, list);
    }
    if (is({"lobbies", "*"}) && method == http::verb::get) {
        int64_t id = 0;
        if (!parse_int(parts[1], id)) return bad("lobby id");
        auto l = _storage.lobby(id);
        if (!l) return not_found();
        return make(req, http::status::ok, lobby_record(*l));
    }

    // The hero list of a game version.
    if (is({"character"}) && method == http::verb::post) {
        auto body = body_object(req);
        if (!body) return bad("the body is not a JSON object");
        int64_t version = 0, type = 0;
        std::string name;
        if (!read_integer(*body, "game_version", version) || !read_integer(*body, "type", type) ||
            !read_text(*body, "name", name, MAX_NAME)) {
            return bad("game_version, type and name needed");
        }
        _storage.put_character(version, type, name);
        return make(req, http::status::created, json{{"type", type}});
    }
    if (is({"characters", "*"}) && method == http::verb::get) {
        int64_t version = 0;
        if (!parse_int(parts[1], version)) return bad("game version");
        json list = json::array();
        for (const auto& [type, name] : _storage.characters(version))
            list.push_back(json{{"type", type}, {"name", name}});
        return make(req, http::status::ok, list);
    }
    return not_found();
}

}  // namespace server
