#include "storage.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <utility>

namespace server {

// One prepared statement: values are bound by position, never put into the text.
class Storage::Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "storage: cannot prepare a statement: %s\n", sqlite3_errmsg(db));
            _stmt = nullptr;
        }
    }
    ~Statement() {
        if (_stmt != nullptr) sqlite3_finalize(_stmt);
    }
    Statement(Statement&& other) noexcept : _db(other._db), _stmt(std::exchange(other._stmt, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int64_t value) {
        if (_stmt != nullptr) sqlite3_bind_int64(_stmt, ++_index, value);
        return *this;
    }
    Statement& bind(const std::string& value) {
        if (_stmt != nullptr) {
            sqlite3_bind_text(_stmt, ++_index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    // True while a row is there.
    bool step() {
        if (_stmt == nullptr) return false;
        _last = sqlite3_step(_stmt);
        return _last == SQLITE_ROW;
    }
    // Runs a statement that returns no rows; true when it succeeded.
    bool run() {
        if (_stmt == nullptr) return false;
        _last = sqlite3_step(_stmt);
        if (_last != SQLITE_DONE) std::fprintf(stderr, "storage: a write failed: %s\n", sqlite3_errmsg(_db));
        return _last == SQLITE_DONE;
    }
    int64_t integer(int column) const { return sqlite3_column_int64(_stmt, column); }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(_stmt, column);
        return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
    }
    int changes() const { return sqlite3_changes(_db); }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    int _index = 0;
    int _last = SQLITE_OK;
};

namespace {

constexpr const char* SCHEMA_V1 = R"sql(
CREATE TABLE players(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  external_provider TEXT NOT NULL,
  external_id TEXT NOT NULL,
  player_name TEXT NOT NULL DEFAULT '',
  elo INTEGER NOT NULL DEFAULT 0,
  highest_elo INTEGER NOT NULL DEFAULT 0,
  frame INTEGER NOT NULL DEFAULT 0,
  banner_flair INTEGER NOT NULL DEFAULT 0,
  name_color INTEGER NOT NULL DEFAULT 0,
  avatar INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 1,
  UNIQUE(external_provider, external_id));
CREATE TABLE squads(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  game_version INTEGER NOT NULL,
  game_round INTEGER NOT NULL,
  wins INTEGER NOT NULL,
  lives INTEGER NOT NULL,
  elo INTEGER NOT NULL,
  player_id INTEGER NOT NULL,
  deck TEXT NOT NULL,
  opponent_squad_id INTEGER NOT NULL,
  battle_result INTEGER NOT NULL,
  chars_json_text TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX squads_match ON squads(game_version, game_round, deck);
CREATE TABLE weekly(week INTEGER PRIMARY KEY, deck TEXT NOT NULL);
CREATE TABLE lobbies(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  lobby_name TEXT NOT NULL UNIQUE,
  host_player_id INTEGER NOT NULL,
  password_hash TEXT NOT NULL,
  max_players INTEGER NOT NULL,
  show_in_list INTEGER NOT NULL,
  lobby_state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE lobby_players(
  player_id INTEGER PRIMARY KEY,
  lobby_id INTEGER NOT NULL,
  join_time TEXT NOT NULL,
  lives INTEGER NOT NULL,
  is_connected INTEGER NOT NULL);
CREATE TABLE characters(
  game_version INTEGER NOT NULL,
  type INTEGER NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY(game_version, type));
CREATE TABLE win_posts(squad_id INTEGER NOT NULL, is_dev INTEGER NOT NULL, posted_at INTEGER NOT NULL);
)sql";

int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Storage::Storage(sqlite3* db) : _db(db) {}

Storage::~Storage() {
    sqlite3_close(_db);
}

std::unique_ptr<Storage> Storage::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<Storage> storage(new Storage(db));
    // Every commit reaches the disk before it is answered.
    if (!storage->_exec("PRAGMA journal_mode=WAL") || !storage->_exec("PRAGMA synchronous=FULL") ||
        !storage->_exec("PRAGMA foreign_keys=ON")) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    if (!storage->_migrate(error)) return nullptr;
    return storage;
}

bool Storage::_exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "storage: %s\n", message != nullptr ? message : "failed");
        sqlite3_free(message);
        return false;
    }
    return true;
}

Storage::Statement Storage::_prepare(const char* sql) {
    return Statement(_db, sql);
}

bool Storage::_migrate(std::string& error) {
    Statement version = _prepare("PRAGMA user_version");
    int64_t found = version.step() ? version.integer(0) : -1;
    if (found < 0) {
        error = "cannot read the schema version";
        return false;
    }
    if (found > SCHEMA_VERSION) {
        error = "the database was made by a newer server (schema " + std::to_string(found) + ")";
        return false;
    }
    if (found == 0) {
        if (!_exec("BEGIN") || !_exec(SCHEMA_V1) || !_exec("PRAGMA user_version=1") || !_exec("COMMIT")) {
            error = "cannot create the schema";
            return false;
        }
    }
    // Lobby games live in memory: after a restart nobody is connected, and games in play are over.
    _exec("DELETE FROM lobby_players");
    _exec("UPDATE lobbies SET lobby_state=2 WHERE lobby_state=1");
    return true;
}

namespace {
constexpr const char* PLAYER_COLUMNS =
    "id, external_provider, external_id, player_name, elo, highest_elo, frame, banner_flair, name_color, avatar, "
    "level";
}

static Storage::Player read_player(const auto& s) {
    Storage::Player p;
    p.id = s.integer(0);
    p.external_provider = s.text(1);
    p.external_id = s.text(2);
    p.player_name = s.text(3);
    p.elo = s.integer(4);
    p.highest_elo = s.integer(5);
    p.frame = s.integer(6);
    p.banner_flair = s.integer(7);
    p.name_color = s.integer(8);
    p.avatar = s.integer(9);
    p.level = s.integer(10);
    return p;
}

std::optional<Storage::Player> Storage::player(int64_t id) {
    const std::string sql = std::string("SELECT ") + PLAYER_COLUMNS + " FROM players WHERE id=?";
    Statement s = _prepare(sql.c_str());
    s.bind(id);
    if (!s.step()) return std::nullopt;
    return read_player(s);
}

std::optional<Storage::Player> Storage::player_by_external(const std::string& provider,
                                                           const std::string& external_id) {
    const std::string sql =
        std::string("SELECT ") + PLAYER_COLUMNS + " FROM players WHERE external_provider=? AND external_id=?";
    Statement s = _prepare(sql.c_str());
    s.bind(provider).bind(external_id);
    if (!s.step()) return std::nullopt;
    return read_player(s);
}

int64_t Storage::create_player(const Player& p) {
    Statement s = _prepare(
        "INSERT INTO players(external_provider, external_id, player_name, elo, highest_elo, frame, banner_flair, "
        "name_color, avatar, level) VALUES(?,?,?,?,?,?,?,?,?,?)");
    s.bind(p.external_provider).bind(p.external_id).bind(p.player_name).bind(p.elo).bind(p.highest_elo);
    s.bind(p.frame).bind(p.banner_flair).bind(p.name_color).bind(p.avatar).bind(p.level);
    if (!s.run()) return -1;
    return sqlite3_last_insert_rowid(_db);
}

bool Storage::update_player(const Player& p) {
    Statement s = _prepare(
        "UPDATE players SET player_name=?, frame=?, banner_flair=?, name_color=?, avatar=?, level=? WHERE id=?");
    s.bind(p.player_name).bind(p.frame).bind(p.banner_flair).bind(p.name_color).bind(p.avatar).bind(p.level);
    s.bind(p.id);
    return s.run() && s.changes() == 1;
}

bool Storage::change_elo(int64_t id, int64_t change) {
    Statement s = _prepare("UPDATE players SET elo=elo+?, highest_elo=MAX(highest_elo, elo+?) WHERE id=?");
    s.bind(change).bind(change).bind(id);
    return s.run() && s.changes() == 1;
}

std::vector<Storage::Player> Storage::players_by_elo(int limit) {
    const std::string sql = std::string("SELECT ") + PLAYER_COLUMNS + " FROM players ORDER BY elo DESC, id LIMIT ?";
    Statement s = _prepare(sql.c_str());
    s.bind(limit);
    std::vector<Player> out;
    while (s.step()) out.push_back(read_player(s));
    return out;
}

namespace {
constexpr const char* SQUAD_COLUMNS =
    "id, game_version, game_round, wins, lives, elo, player_id, deck, opponent_squad_id, battle_result, "
    "chars_json_text";
Storage::SquadRecord read_squad(const auto& s) {
    Storage::SquadRecord q;
    q.id = s.integer(0);
    q.game_version = s.integer(1);
    q.game_round = s.integer(2);
    q.wins = s.integer(3);
    q.lives = s.integer(4);
    q.elo = s.integer(5);
    q.player_id = s.integer(6);
    q.deck = s.text(7);
    q.opponent_squad_id = s.integer(8);
    q.battle_result = s.integer(9);
    q.chars_json_text = s.text(10);
    return q;
}
}  // namespace

int64_t Storage::add_squad(const SquadRecord& q) {
    Statement s = _prepare(
        "INSERT INTO squads(game_version, game_round, wins, lives, elo, player_id, deck, opponent_squad_id, "
        "battle_result, chars_json_text, created_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    s.bind(q.game_version).bind(q.game_round).bind(q.wins).bind(q.lives).bind(q.elo).bind(q.player_id);
    s.bind(q.deck).bind(q.opponent_squad_id).bind(q.battle_result).bind(q.chars_json_text).bind(unix_now());
    if (!s.run()) return -1;
    return sqlite3_last_insert_rowid(_db);
}

std::optional<Storage::SquadRecord> Storage::squad(int64_t id) {
    const std::string sql = std::string("SELECT ") + SQUAD_COLUMNS + " FROM squads WHERE id=?";
    Statement s = _prepare(sql.c_str());
    s.bind(id);
    if (!s.step()) return std::nullopt;
    return read_squad(s);
}

std::optional<Storage::SquadRecord> Storage::random_squad(const SquadQuery& q) {
    // Same version, round and deck category, never the asker's own; closest in rating when
    // ranked, else closest in wins and lives; ties broken at random.
    const std::string sql = std::string("SELECT ") + SQUAD_COLUMNS +
                            " FROM squads WHERE game_version=? AND game_round=? AND deck=? AND (?<0 OR player_id<>?)"
                            " ORDER BY CASE WHEN ? THEN ABS(elo-?) ELSE ABS(wins-?)+ABS(lives-?) END, RANDOM()"
                            " LIMIT 1";
    Statement s = _prepare(sql.c_str());
    s.bind(q.game_version).bind(q.game_round).bind(q.deck).bind(q.player_id).bind(q.player_id);
    s.bind(q.use_elo ? 1 : 0).bind(q.elo).bind(q.wins).bind(q.lives);
    if (!s.step()) return std::nullopt;
    return read_squad(s);
}

bool Storage::put_weekly(int64_t week, const std::string& deck_json) {
    Statement s =
        _prepare("INSERT INTO weekly(week, deck) VALUES(?,?) ON CONFLICT(week) DO UPDATE SET deck=excluded.deck");
    s.bind(week).bind(deck_json);
    return s.run();
}

bool Storage::remove_weekly(int64_t week) {
    Statement s = _prepare("DELETE FROM weekly WHERE week=?");
    s.bind(week);
    return s.run() && s.changes() == 1;
}

std::optional<std::string> Storage::weekly(int64_t week) {
    Statement s = _prepare("SELECT deck FROM weekly WHERE week=?");
    s.bind(week);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

std::vector<std::pair<int64_t, std::string>> Storage::all_weekly() {
    Statement s = _prepare("SELECT week, deck FROM weekly ORDER BY week");
    std::vector<std::pair<int64_t, std::string>> out;
    while (s.step()) out.emplace_back(s.integer(0), s.text(1));
    return out;
}

namespace {
constexpr const char* LOBBY_COLUMNS =
    "id, lobby_name, host_player_id, password_hash, max_players, show_in_list, lobby_state";
Storage::Lobby read_lobby(const auto& s) {
    Storage::Lobby l;
    l.id = s.integer(0);
    l.lobby_name = s.text(1);
    l.host_player_id = s.integer(2);
    l.password_hash = s.text(3);
    l.max_players = s.integer(4);
    l.show_in_list = s.integer(5) != 0;
    l.lobby_state = s.integer(6);
    return l;
}
}  // namespace

int64_t Storage::create_lobby(const Lobby& l) {
    Statement s = _prepare(
        "INSERT INTO lobbies(lobby_name, host_player_id, password_hash, max_players, show_in_list, lobby_state) "
        "VALUES(?,?,?,?,?,0)");
    s.bind(l.lobby_name).bind(l.host_player_id).bind(l.password_hash).bind(l.max_players);
    s.bind(l.show_in_list ? 1 : 0);
    if (!s.run()) return -1;
    return sqlite3_last_insert_rowid(_db);
}

std::optional<Storage::Lobby> Storage::lobby(int64_t id) {
    const std::string sql = std::string("SELECT ") + LOBBY_COLUMNS + " FROM lobbies WHERE id=?";
    Statement s = _prepare(sql.c_str());
    s.bind(id);
    if (!s.step()) return std::nullopt;
    return read_lobby(s);
}

std::optional<Storage::Lobby> Storage::lobby_by_name(const std::string& name) {
    const std::string sql = std::string("SELECT ") + LOBBY_COLUMNS + " FROM lobbies WHERE lobby_name=?";
    Statement s = _prepare(sql.c_str());
    s.bind(name);
    if (!s.step()) return std::nullopt;
    return read_lobby(s);
}

std::vector<Storage::Lobby> Storage::listed_lobbies() {
    const std::string sql =
        std::string("SELECT ") + LOBBY_COLUMNS + " FROM lobbies WHERE show_in_list=1 AND lobby_state<2 ORDER BY id";
    Statement s = _prepare(sql.c_str());
    std::vector<Lobby> out;
    while (s.step()) out.push_back(read_lobby(s));
    return out;
}

bool Storage::set_lobby_state(int64_t id, int64_t state) {
    Statement s = _prepare("UPDATE lobbies SET lobby_state=? WHERE id=?");
    s.bind(state).bind(id);
    return s.run();
}

bool Storage::set_lobby_host(int64_t id, int64_t host_player_id) {
    Statement s = _prepare("UPDATE lobbies SET host_player_id=? WHERE id=?");
    s.bind(host_player_id).bind(id);
    return s.run();
}

bool Storage::put_member(const LobbyMember& m) {
    Statement s = _prepare(
        "INSERT INTO lobby_players(player_id, lobby_id, join_time, lives, is_connected) VALUES(?,?,?,?,?) "
        "ON CONFLICT(player_id) DO UPDATE SET lobby_id=excluded.lobby_id, join_time=excluded.join_time, "
        "lives=excluded.lives, is_connected=excluded.is_connected");
    s.bind(m.player_id).bind(m.lobby_id).bind(m.join_time).bind(m.lives).bind(m.is_connected ? 1 : 0);
    return s.run();
}

bool Storage::remove_member(int64_t player_id) {
    Statement s = _prepare("DELETE FROM lobby_players WHERE player_id=?");
    s.bind(player_id);
    return s.run();
}

std::optional<Storage::LobbyMember> Storage::member(int64_t player_id) {
    Statement s =
        _prepare("SELECT player_id, lobby_id, join_time, lives, is_connected FROM lobby_players WHERE player_id=?");
    s.bind(player_id);
    if (!s.step()) return std::nullopt;
    return LobbyMember{s.integer(0), s.integer(1), s.text(2), s.integer(3), s.integer(4) != 0};
}

std::vector<Storage::LobbyMember> Storage::members(int64_t lobby_id) {
    Statement s = _prepare(
        "SELECT player_id, lobby_id, join_time, lives, is_connected FROM lobby_players WHERE lobby_id=? "
        "ORDER BY join_time, player_id");
    s.bind(lobby_id);
    std::vector<LobbyMember> out;
    while (s.step()) out.push_back(LobbyMember{s.integer(0), s.integer(1), s.text(2), s.integer(3), s.integer(4) != 0});
    return out;
}

bool Storage::put_character(int64_t game_version, int64_t type, const std::string& name) {
    Statement s = _prepare(
        "INSERT INTO characters(game_version, type, name) VALUES(?,?,?) "
        "ON CONFLICT(game_version, type) DO UPDATE SET name=excluded.name");
    s.bind(game_version).bind(type).bind(name);
    return s.run();
}

std::vector<std::pair<int64_t, std::string>> Storage::characters(int64_t game_version) {
    Statement s = _prepare("SELECT type, name FROM characters WHERE game_version=? ORDER BY type");
    s.bind(game_version);
    std::vector<std::pair<int64_t, std::string>> out;
    while (s.step()) out.emplace_back(s.integer(0), s.text(1));
    return out;
}

bool Storage::add_win_post(int64_t squad_id, bool is_dev) {
    Statement s = _prepare("INSERT INTO win_posts(squad_id, is_dev, posted_at) VALUES(?,?,?)");
    s.bind(squad_id).bind(is_dev ? 1 : 0).bind(unix_now());
    return s.run();
}

}  // namespace server
