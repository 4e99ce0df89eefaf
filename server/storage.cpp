#include "storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <concepts>
#include <cstdio>
#include <utility>

namespace server {

// One prepared statement: values are bound by position, never put into the text.
// It borrows the storage's kept statement of its text (a one-off when that one is
// in use) and hands it back reset.
class Storage::Statement {
public:
    // When preparing fails, _stmt stays null and the object can still be used: binds do nothing,
    // step and run return false, and failed() is true after a step.
    Statement(sqlite3* db, Cached* cached, const char* sql) : _db(db), _cached(cached) {
        if (_cached != nullptr && _cached->statement != nullptr && !_cached->in_use) {
            _stmt = _cached->statement;
            _cached->in_use = true;
            return;
        }
        // A null _cached marks the statement as this object's own, which tells the destructor to
        // finalize it rather than hand it back.
        _cached = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "storage: cannot prepare a statement: %s\n", sqlite3_errmsg(db));
            _stmt = nullptr;
        }
    }
    ~Statement() {
        if (_stmt == nullptr) return;
        if (_cached != nullptr) {
            // The reset ends a read that stopped before its last row, as first() does; without it
            // the read would stay open and the next borrower would start in the middle of it.
            // Clearing the bindings lets go of the old values.
            sqlite3_reset(_stmt);
            sqlite3_clear_bindings(_stmt);
            _cached->in_use = false;
        } else {
            sqlite3_finalize(_stmt);
        }
    }
    // The source is left with null pointers, so its destructor neither resets nor finalizes what
    // has moved on. The bind position moves too, so binding can continue on the new object.
    Statement(Statement&& other) noexcept
        : _db(other._db),
          _cached(std::exchange(other._cached, nullptr)),
          _stmt(std::exchange(other._stmt, nullptr)),
          _index(other._index),
          _last(other._last) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Integers and flags (stored as 0 or 1).
    template <std::integral T>
    Statement& bind(T value) {
        // SQLite numbers parameters from 1, so the index is raised before use. Binds must come in
        // the order of the question marks.
        if (_stmt != nullptr) sqlite3_bind_int64(_stmt, ++_index, static_cast<int64_t>(value));
        return *this;
    }
    Statement& bind(const std::string& value) {
        if (_stmt != nullptr) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, since the string may be gone by the
            // time the statement is stepped.
            sqlite3_bind_text(_stmt, ++_index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    // True while a row is there.
    bool step() {
        if (_stmt == nullptr) {
            // Recorded as an error so that failed() can tell a statement that was never prepared
            // from an empty result.
            _last = SQLITE_ERROR;
            return false;
        }
        _last = sqlite3_step(_stmt);
        if (_last != SQLITE_ROW && _last != SQLITE_DONE) {
            std::fprintf(stderr, "storage: a read failed: %s\n", sqlite3_errmsg(_db));
        }
        return _last == SQLITE_ROW;
    }
    // The last step failed (as opposed to running out of rows).
    bool failed() const { return _last != SQLITE_ROW && _last != SQLITE_DONE && _last != SQLITE_OK; }
    // Runs a statement that returns no rows; true when it succeeded.
    bool run() {
        if (_stmt == nullptr) return false;
        _last = sqlite3_step(_stmt);
        // Only SQLITE_DONE counts as success here, so a statement that yields a row is reported as
        // failed.
        if (_last != SQLITE_DONE) std::fprintf(stderr, "storage: a write failed: %s\n", sqlite3_errmsg(_db));
        return _last == SQLITE_DONE;
    }
    // Runs a write that must touch exactly one row.
    bool run_one() { return run() && changes() == 1; }
    // Runs an insert; the new row's id, or -1.
    int64_t insert() { return run() ? sqlite3_last_insert_rowid(_db) : -1; }
    // The first row read by `read`, or none.
    template <typename Read>
    auto first(Read read) -> std::optional<decltype(read(*this))> {
        // None means either no row or a failed read; a caller that must tell them apart keeps the
        // Statement and asks failed().
        if (!step()) return std::nullopt;
        return read(*this);
    }
    // Every row read by `read`.
    template <typename Read>
    auto all(Read read) -> std::vector<decltype(read(*this))> {
        // If a read fails midway, the rows read before it are still returned, and failed() is then
        // true.
        std::vector<decltype(read(*this))> out;
        while (step()) out.push_back(read(*this));
        return out;
    }
    // Columns count from 0, unlike the bind positions. Valid only after a step that returned true.
    int64_t integer(int column) const { return sqlite3_column_int64(_stmt, column); }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(_stmt, column);
        // A NULL column reads as an empty string. The text is copied because SQLite's pointer does
        // not outlive the next step or reset.
        return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
    }
    // Counts the rows of the connection's latest insert, update or delete, so it has to be asked
    // right after the run it is about.
    int changes() const { return sqlite3_changes(_db); }

private:
    sqlite3* _db;
    Cached* _cached = nullptr;
    sqlite3_stmt* _stmt = nullptr;
    int _index = 0;
    // Starts as OK, so a statement that has not been stepped yet does not count as failed.
    int _last = SQLITE_OK;
};

namespace {

// Run only on a database at version 0. Databases already past it will not run it again, so a
// change to the tables belongs in a new step. The keys carry rules the methods rely on: one player
// per external account, one lobby per name, and one lobby at a time per player.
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

// The opponent lookup's indexes (every key it filters on, so it never reads the table
// to choose) and the leaderboard's.
constexpr const char* SCHEMA_V2 = R"sql(
ALTER TABLE squads ADD COLUMN pick INTEGER NOT NULL DEFAULT 0;
UPDATE squads SET pick=random();
DROP INDEX squads_match;
CREATE INDEX squads_by_elo ON squads(game_version, game_round, deck, elo, pick, player_id);
CREATE INDEX squads_by_record ON squads(game_version, game_round, deck, wins, lives, pick, player_id);
CREATE INDEX players_by_elo ON players(elo DESC, id);
)sql";

int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Storage::Storage(sqlite3* db) : _db(db) {}

Storage::~Storage() {
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left. Finalizing a null one, kept from a failed prepare, does nothing.
    for (auto& [sql, cached] : _statements) sqlite3_finalize(cached->statement);
    sqlite3_close(_db);
}

std::unique_ptr<Storage> Storage::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually returns a handle even when opening fails, and it must be closed; its
        // message is read first because it belongs to the handle.
        sqlite3_close(db);
        return nullptr;
    }
    // A statement that meets another connection's lock keeps trying for up to two seconds before
    // it fails.
    sqlite3_busy_timeout(db, 2000);
    // From here the Storage owns the handle, so the early returns below close it through the
    // destructor.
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
    // The SQL may hold several statements, as the schema steps do; they run in order and stop at
    // the first that fails. Those before it stay in effect unless a transaction around them is
    // rolled back.
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "storage: %s\n", message != nullptr ? message : "failed");
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Each distinct text is kept until the Storage ends, so texts should come from a small fixed set,
// with whatever varies passed as values. _pick, for one, builds four: two orderings, each with two
// comparisons. The map and the in_use flags have no lock, so calls must not overlap on different
// threads.
template <typename... Values>
Storage::Statement Storage::_prepare(const std::string& sql, const Values&... values) {
    auto it = _statements.find(sql);
    if (it == _statements.end()) {
        auto cached = std::make_unique<Cached>();
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &cached->statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "storage: cannot prepare a statement: %s\n", sqlite3_errmsg(_db));
            sqlite3_finalize(cached->statement);
            // The empty entry stays in the map; each later call with this text then tries to
            // prepare a one-off of its own.
            cached->statement = nullptr;
        }
        it = _statements.emplace(sql, std::move(cached)).first;
    }
    // The Statement holds a plain pointer to the Cached object. That object lives on the heap, so
    // the pointer stays good when the map grows.
    Statement s(_db, it->second.get(), sql.c_str());
    (s.bind(values), ...);
    return s;
}

// IMMEDIATE takes the write lock before work starts, so work cannot read first and then find the
// database locked at its first write. Calls do not nest: an inner BEGIN fails, and the inner call
// returns false without running its work. When work returns false, everything it wrote is undone.
bool Storage::in_transaction(const std::function<bool()>& work) {
    if (!_exec("BEGIN IMMEDIATE")) return false;
    if (!work()) {
        _exec("ROLLBACK");
        return false;
    }
    return _exec("COMMIT");
}

bool Storage::_migrate(std::string& error) {
    // Stays -1 when the version cannot be read; a newly made database reads as 0.
    int64_t found = -1;
    {
        // The block hands the statement back before the steps run, so no read is still open while
        // they change the schema.
        Statement version = _prepare("PRAGMA user_version");
        if (version.step()) found = version.integer(0);
    }
    if (found < 0) {
        error = "cannot read the schema version";
        return false;
    }
    if (found > SCHEMA_VERSION) {
        error = "the database was made by a newer server (schema " + std::to_string(found) + ")";
        return false;
    }
    // Each step brings the schema one version up, all of it or nothing.
    const char* const steps[] = {SCHEMA_V1, SCHEMA_V2};
    // steps[v] leads from version v to v + 1: a database at 1 skips SCHEMA_V1 and runs SCHEMA_V2,
    // while a new one runs both. The array needs an entry for each version below SCHEMA_VERSION.
    for (int64_t v = found; v < SCHEMA_VERSION; ++v) {
        const std::string bump = "PRAGMA user_version=" + std::to_string(v + 1);
        if (!_exec("BEGIN") || !_exec(steps[v]) || !_exec(bump.c_str()) || !_exec("COMMIT")) {
            _exec("ROLLBACK");
            error = "cannot bring the schema to version " + std::to_string(v + 1);
            return false;
        }
    }
    // Lobby games live in memory: after a restart nobody is connected, and games in play are over.
    _exec("DELETE FROM lobby_players");
    // Lobbies at state 0 keep it and can still be listed; those moved to 2 drop out of
    // listed_lobbies.
    _exec("UPDATE lobbies SET lobby_state=2 WHERE lobby_state=1");
    return true;
}

namespace {

using Statement = Storage::Statement;

// The read_ functions below fetch columns by position, so a column added or moved in one of these
// lists must be matched in its reader.
constexpr const char* PLAYER_COLUMNS =
    "SELECT id, external_provider, external_id, player_name, elo, highest_elo, frame, banner_flair, name_color, "
    "avatar, level FROM players ";
constexpr const char* SQUAD_COLUMNS =
    "SELECT id, game_version, game_round, wins, lives, elo, player_id, deck, opponent_squad_id, battle_result, "
    "chars_json_text FROM squads ";
constexpr const char* LOBBY_COLUMNS =
    "SELECT id, lobby_name, host_player_id, password_hash, max_players, show_in_list, lobby_state FROM lobbies ";
constexpr const char* MEMBER_COLUMNS = "SELECT player_id, lobby_id, join_time, lives, is_connected FROM lobby_players ";

// The values fill Player's fields in their declared order, so that order has to follow
// PLAYER_COLUMNS as well.
Storage::Player read_player(const Statement& s) {
    return Storage::Player{s.integer(0), s.text(1),    s.text(2),    s.text(3),    s.integer(4), s.integer(5),
                           s.integer(6), s.integer(7), s.integer(8), s.integer(9), s.integer(10)};
}

Storage::SquadRecord read_squad(const Statement& s) {
    return Storage::SquadRecord{s.integer(0), s.integer(1), s.integer(2), s.integer(3), s.integer(4), s.integer(5),
                                s.integer(6), s.text(7),    s.integer(8), s.integer(9), s.text(10)};
}

Storage::Lobby read_lobby(const Statement& s) {
    return Storage::Lobby{s.integer(0), s.text(1),         s.integer(2), s.text(3),
                          s.integer(4), s.integer(5) != 0, s.integer(6)};
}

Storage::LobbyMember read_member(const Statement& s) {
    return Storage::LobbyMember{s.integer(0), s.integer(1), s.text(2), s.integer(3), s.integer(4) != 0};
}

// Serves two-column queries of a number and a text: weekly decks by week and character names by
// type.
std::pair<int64_t, std::string> read_pair(const Statement& s) {
    return {s.integer(0), s.text(1)};
}

}  // namespace

std::optional<Storage::Player> Storage::player(int64_t id) {
    // The Statement is a temporary that lasts to the end of this expression, so it is back in the
    // cache once the row has been copied out.
    return _prepare(std::string(PLAYER_COLUMNS) + "WHERE id=?", id).first(read_player);
}

std::optional<Storage::Player> Storage::player_by_external(const std::string& provider,
                                                           const std::string& external_id) {
    return _prepare(std::string(PLAYER_COLUMNS) + "WHERE external_provider=? AND external_id=?", provider, external_id)
        .first(read_player);
}

int64_t Storage::create_player(const Player& p) {
    // Returns -1 when the provider and external id already have a player, because the UNIQUE rule
    // rejects the insert.
    return _prepare(
               "INSERT INTO players(external_provider, external_id, player_name, elo, highest_elo, frame, "
               "banner_flair, name_color, avatar, level) VALUES(?,?,?,?,?,?,?,?,?,?)",
               p.external_provider, p.external_id, p.player_name, p.elo, p.highest_elo, p.frame, p.banner_flair,
               p.name_color, p.avatar, p.level)
        .insert();
}

bool Storage::update_player(const Player& p) {
    // The ratings in p are not written; change_elo is the method that moves them. False also when
    // no player has this id.
    return _prepare(
               "UPDATE players SET player_name=?, frame=?, banner_flair=?, name_color=?, avatar=?, level=? "
               "WHERE id=?",
               p.player_name, p.frame, p.banner_flair, p.name_color, p.avatar, p.level, p.id)
        .run_one();
}

bool Storage::change_elo(int64_t id, int64_t change) {
    // Both right-hand sides see the row as it was before the update, hence elo+? twice. With elo
    // 100 and highest 120, a change of 30 gives 130 and 130, while -10 gives 90 and leaves 120. No
    // lower bound is applied.
    return _prepare("UPDATE players SET elo=elo+?, highest_elo=MAX(highest_elo, elo+?) WHERE id=?", change, change, id)
        .run_one();
}

std::vector<Storage::Player> Storage::players_by_elo(int limit) {
    // Equal ratings are ordered by id, which keeps the list stable between calls and matches the
    // players_by_elo index. SQLite treats a negative limit as no limit.
    return _prepare(std::string(PLAYER_COLUMNS) + "ORDER BY elo DESC, id LIMIT ?", limit).all(read_player);
}

int64_t Storage::add_squad(const SquadRecord& q) {
    // The random key by which _pick orders equally close squads; SCHEMA_V2 gave the older rows
    // theirs with random().
    const int64_t pick = static_cast<int64_t>(_random());
    return _prepare(
               "INSERT INTO squads(game_version, game_round, wins, lives, elo, player_id, deck, opponent_squad_id, "
               "battle_result, chars_json_text, created_at, pick) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
               q.game_version, q.game_round, q.wins, q.lives, q.elo, q.player_id, q.deck, q.opponent_squad_id,
               q.battle_result, q.chars_json_text, unix_now(), pick)
        .insert();
}

std::optional<Storage::SquadRecord> Storage::squad(int64_t id) {
    return _prepare(std::string(SQUAD_COLUMNS) + "WHERE id=?", id).first(read_squad);
}

namespace {

// |a - b| for any two 64-bit values, without overflow.
uint64_t distance(int64_t a, int64_t b) {
    // Unsigned subtraction wraps around to the right answer: for 5 and -3, the -3 becomes 2^64 -
    // 3, and 5 minus that wraps to 8.
    return a > b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                 : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

uint64_t saturated_sum(uint64_t a, uint64_t b) {
    // Compares before adding, so a sum past the top stays at UINT64_MAX instead of wrapping to a
    // small number that would look close.
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// Every lookup statement begins with the squad's group and leaves out the asker's own.
#define GROUP "game_version=? AND game_round=? AND deck=? AND (?<0 OR player_id<>?)"

}  // namespace

// One set of equally close squads: one rating, or one pair of wins and lives.
struct Storage::Cell {
    // For a rating lookup a is the rating and b stays 0; otherwise a is the wins and b the lives.
    int64_t a = 0;
    int64_t b = 0;
};

std::optional<int64_t> Storage::_pick(const std::vector<Cell>& cells, const SquadQuery& q, bool& ok) {
    // The squads of the cells whose keys follow a random number, going round at the end; one of the
    // first PICK_SPREAD of them, drawn evenly. Taking only the first would favour a squad in
    // proportion to the gap before its key, and all but never choose one whose key lies just after
    // another's; among a few the gaps even out, and a cell of at most that many is drawn exactly evenly.
    constexpr int64_t PICK_SPREAD = 8;
    const int64_t from = static_cast<int64_t>(_random());
    using Row = std::pair<int64_t, int64_t>;  // (pick, id)
    std::vector<Row> after;                   // keys at or after the number
    std::vector<Row> wrapped;                 // keys before it, reached by going round
    auto read = [](const Statement& s) { return Row{s.integer(0), s.integer(1)}; };
    const std::string select = q.use_elo ? "SELECT pick, id FROM squads INDEXED BY squads_by_elo WHERE " GROUP
                                           " AND elo=? AND pick"
                                         : "SELECT pick, id FROM squads INDEXED BY squads_by_record WHERE " GROUP
                                           " AND wins=? AND lives=? AND pick";
    for (const Cell& c : cells) {
        for (const bool wrap : {false, true}) {
            // Each cell is read twice, from the number upwards and then from the lowest key up to
            // it. Eight rows per read are enough, since a squad among the first eight overall is
            // also among the first eight of its own cell.
            const std::string sql = select + (wrap ? "<" : ">=") + "? ORDER BY pick LIMIT ?";
            auto s = q.use_elo ? _prepare(sql, q.game_version, q.game_round, q.deck, q.player_id, q.player_id, c.a,
                                          from, PICK_SPREAD)
                               : _prepare(sql, q.game_version, q.game_round, q.deck, q.player_id, q.player_id, c.a, c.b,
                                          from, PICK_SPREAD);
            auto rows = s.all(read);
            // Failures add up: a good read never sets ok back to true.
            ok = ok && !s.failed();
            std::vector<Row>& into = wrap ? wrapped : after;
            into.insert(into.end(), rows.begin(), rows.end());
        }
    }
    // Each cell's rows arrive in order, but several cells are now mixed, so the lists are sorted
    // again. They stay apart until then to keep the round trip: with the number 50 and keys 10, 60
    // and 90, the order is 60, 90, 10.
    std::sort(after.begin(), after.end());
    std::sort(wrapped.begin(), wrapped.end());
    after.insert(after.end(), wrapped.begin(), wrapped.end());
    if (after.empty()) return std::nullopt;
    const auto spread = std::min<size_t>(after.size(), PICK_SPREAD);
    // The distribution includes both ends, hence spread - 1; the empty case has returned above, so
    // this cannot go below 0.
    return after[std::uniform_int_distribution<size_t>(0, spread - 1)(_random)].second;
}

// First finds the smallest distance at which the group has a squad, collecting every cell at that
// distance, then lets _pick draw one squad from those cells. The player id is bound twice for
// GROUP's test: a negative id leaves nobody out, any other leaves out that player's squads.
Storage::Lookup Storage::random_squad(const SquadQuery& q) {
    Lookup out;
    auto value = [](const Statement& s) { return s.integer(0); };
    std::vector<Cell> cells;
    uint64_t best = UINT64_MAX;
    // A closer cell throws out those held so far, and an equally close one joins them. Asked for
    // 1000 with squads at 990 and 1010, both are kept at distance 10; with 1005 instead of 1010,
    // only 1005 is left.
    auto consider = [&](int64_t a, int64_t b, uint64_t d) {
        if (d > best) return;
        if (d < best) cells.clear();
        best = d;
        cells.push_back({a, b});
    };
    if (q.use_elo) {
        // The nearest rating at or above the asked one, and the nearest below.
        auto up =
            _prepare("SELECT elo FROM squads INDEXED BY squads_by_elo WHERE " GROUP " AND elo>=? ORDER BY elo LIMIT 1",
                     q.game_version, q.game_round, q.deck, q.player_id, q.player_id, q.elo);
        // This look-up takes the asked rating itself and the one below takes strictly less, so no
        // rating is added twice.
        if (auto e = up.first(value)) consider(*e, 0, distance(*e, q.elo));
        out.ok = out.ok && !up.failed();
        auto down = _prepare("SELECT elo FROM squads INDEXED BY squads_by_elo WHERE " GROUP
                             " AND elo<? ORDER BY elo DESC LIMIT 1",
                             q.game_version, q.game_round, q.deck, q.player_id, q.player_id, q.elo);
        if (auto e = down.first(value)) consider(*e, 0, distance(*e, q.elo));
        out.ok = out.ok && !down.failed();
    } else {
        // Outwards from the asked wins, one wins value at a time, while it can still be closer;
        // within one, the nearest lives above and below.
        auto lives_of = [&](int64_t wins) {
            // Distance is the gap in wins plus the gap in lives: asked for 5 wins and 3 lives, a
            // squad with 6 and 1 is 1 + 2 = 3 away.
            const uint64_t dw = distance(wins, q.wins);
            auto up = _prepare("SELECT lives FROM squads INDEXED BY squads_by_record WHERE " GROUP
                               " AND wins=? AND lives>=? ORDER BY lives LIMIT 1",
                               q.game_version, q.game_round, q.deck, q.player_id, q.player_id, wins, q.lives);
            if (auto l = up.first(value)) consider(wins, *l, saturated_sum(dw, distance(*l, q.lives)));
            out.ok = out.ok && !up.failed();
            auto down = _prepare("SELECT lives FROM squads INDEXED BY squads_by_record WHERE " GROUP
                                 " AND wins=? AND lives<? ORDER BY lives DESC LIMIT 1",
                                 q.game_version, q.game_round, q.deck, q.player_id, q.player_id, wins, q.lives);
            if (auto l = down.first(value)) consider(wins, *l, saturated_sum(dw, distance(*l, q.lives)));
            out.ok = out.ok && !down.failed();
        };
        // The asker's own squads are skipped by the lives look-ups, not here.
        std::optional<int64_t> wins = q.wins;
        // The first look-up may return the asked wins themselves; after that the comparison is
        // strict, so each round moves on to a higher value and the walk ends.
        bool inclusive = true;
        while (out.ok && wins) {
            auto next = _prepare(inclusive ? "SELECT wins FROM squads INDEXED BY squads_by_record WHERE "
                                             "game_version=? AND game_round=? AND deck=? AND wins>=? "
                                             "ORDER BY wins LIMIT 1"
                                           : "SELECT wins FROM squads INDEXED BY squads_by_record WHERE "
                                             "game_version=? AND game_round=? AND deck=? AND wins>? "
                                             "ORDER BY wins LIMIT 1",
                                 q.game_version, q.game_round, q.deck, *wins);
            wins = next.first(value);
            out.ok = out.ok && !next.failed();
            inclusive = false;
            // Stops only when the wins alone are farther than the best. At an equal gap, a squad
            // with exactly the asked lives would still tie: asked for 5 with best 2, 7 wins are
            // looked at and 8 are not.
            if (!wins || distance(*wins, q.wins) > best) break;
            lives_of(*wins);
        }
        wins = q.wins;
        // The downward walk is strict from the start, as the asked wins were covered above. It
        // inherits best from the upward walk, so it often ends sooner.
        while (out.ok && wins) {
            auto next = _prepare(
                "SELECT wins FROM squads INDEXED BY squads_by_record WHERE "
                "game_version=? AND game_round=? AND deck=? AND wins<? ORDER BY wins DESC LIMIT 1",
                q.game_version, q.game_round, q.deck, *wins);
            wins = next.first(value);
            out.ok = out.ok && !next.failed();
            if (!wins || distance(*wins, q.wins) > best) break;
            lives_of(*wins);
        }
    }
    // A failed read leaves with ok false; finding nobody leaves ok alone and the squad empty, so
    // callers can tell the two apart.
    if (!out.ok || cells.empty()) return out;
    auto id = _pick(cells, q, out.ok);
    // The look-ups read index keys only, so the whole row is fetched here, for the one squad
    // chosen.
    if (id) out.squad = squad(*id);
    return out;
}

#undef GROUP

bool Storage::put_weekly(int64_t week, const std::string& deck_json) {
    // Writing a week that already has a deck replaces that deck.
    return _prepare("INSERT INTO weekly(week, deck) VALUES(?,?) ON CONFLICT(week) DO UPDATE SET deck=excluded.deck",
                    week, deck_json)
        .run();
}

bool Storage::remove_weekly(int64_t week) {
    // False when the week had no deck, as well as when the write failed.
    return _prepare("DELETE FROM weekly WHERE week=?", week).run_one();
}

std::optional<std::string> Storage::weekly(int64_t week) {
    return _prepare("SELECT deck FROM weekly WHERE week=?", week).first([](const Statement& s) { return s.text(0); });
}

std::vector<std::pair<int64_t, std::string>> Storage::all_weekly() {
    return _prepare("SELECT week, deck FROM weekly ORDER BY week").all(read_pair);
}

int64_t Storage::create_lobby(const Lobby& l) {
    // A new lobby starts at state 0 whatever l.lobby_state says. Returns -1 when the name is
    // taken, and a lobby that is over still holds its name while its row exists.
    return _prepare(
               "INSERT INTO lobbies(lobby_name, host_player_id, password_hash, max_players, show_in_list, "
               "lobby_state) VALUES(?,?,?,?,?,0)",
               l.lobby_name, l.host_player_id, l.password_hash, l.max_players, l.show_in_list)
        .insert();
}

std::optional<Storage::Lobby> Storage::lobby(int64_t id) {
    return _prepare(std::string(LOBBY_COLUMNS) + "WHERE id=?", id).first(read_lobby);
}

std::optional<Storage::Lobby> Storage::lobby_by_name(const std::string& name) {
    return _prepare(std::string(LOBBY_COLUMNS) + "WHERE lobby_name=?", name).first(read_lobby);
}

std::vector<Storage::Lobby> Storage::listed_lobbies() {
    // Lobbies with show_in_list off are left out here but can still be found through
    // lobby_by_name.
    return _prepare(std::string(LOBBY_COLUMNS) + "WHERE show_in_list=1 AND lobby_state<2 ORDER BY id").all(read_lobby);
}

bool Storage::set_lobby_state(int64_t id, int64_t state) {
    // Uses run, not run_one, so an id that matches no lobby still returns true. set_lobby_host and
    // remove_member behave the same way.
    return _prepare("UPDATE lobbies SET lobby_state=? WHERE id=?", state, id).run();
}

bool Storage::set_lobby_host(int64_t id, int64_t host_player_id) {
    return _prepare("UPDATE lobbies SET host_player_id=? WHERE id=?", host_player_id, id).run();
}

bool Storage::put_member(const LobbyMember& m) {
    // The player id is the key, so putting a player who sits in another lobby moves them to this
    // one rather than adding a second row.
    return _prepare(
               "INSERT INTO lobby_players(player_id, lobby_id, join_time, lives, is_connected) VALUES(?,?,?,?,?) "
               "ON CONFLICT(player_id) DO UPDATE SET lobby_id=excluded.lobby_id, join_time=excluded.join_time, "
               "lives=excluded.lives, is_connected=excluded.is_connected",
               m.player_id, m.lobby_id, m.join_time, m.lives, m.is_connected)
        .run();
}

bool Storage::remove_member(int64_t player_id) {
    return _prepare("DELETE FROM lobby_players WHERE player_id=?", player_id).run();
}

std::optional<Storage::LobbyMember> Storage::member(int64_t player_id) {
    return _prepare(std::string(MEMBER_COLUMNS) + "WHERE player_id=?", player_id).first(read_member);
}

std::vector<Storage::LobbyMember> Storage::members(int64_t lobby_id) {
    // join_time is stored as text and compared as text, so its format must sort the way time does;
    // unpadded numbers would put "10" before "9". Equal times fall back to the player id.
    return _prepare(std::string(MEMBER_COLUMNS) + "WHERE lobby_id=? ORDER BY join_time, player_id", lobby_id)
        .all(read_member);
}

bool Storage::put_character(int64_t game_version, int64_t type, const std::string& name) {
    // Names are kept per game version, so renaming a type in one version leaves the others as they
    // were.
    return _prepare(
               "INSERT INTO characters(game_version, type, name) VALUES(?,?,?) "
               "ON CONFLICT(game_version, type) DO UPDATE SET name=excluded.name",
               game_version, type, name)
        .run();
}

std::vector<std::pair<int64_t, std::string>> Storage::characters(int64_t game_version) {
    return _prepare("SELECT type, name FROM characters WHERE game_version=? ORDER BY type", game_version)
        .all(read_pair);
}

bool Storage::add_win_post(int64_t squad_id, bool is_dev) {
    // The table has no unique key, so posting the same squad again adds another row.
    return _prepare("INSERT INTO win_posts(squad_id, is_dev, posted_at) VALUES(?,?,?)", squad_id, is_dev, unix_now())
        .run();
}

}  // namespace server
