#pragma once
// The server's lasting records in one SQLite file: players, squads, weekly
// decks, lobbies and their members, hero lists. Every statement is prepared
// once, kept, and run with bound values; every write is committed before it is
// answered, so nothing acknowledged is lost when the process dies. The schema
// carries its version; an older one is brought up to date, a newer one refused.
//
// The opponent lookup walks indexes only: each squad carries a random `pick`
// key, and the squad chosen among equally close ones is one of the first few
// whose keys follow a random number, so no lookup sorts its group.
//
// A deployment would put a database server behind this same interface.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Storage {
public:
    static constexpr int SCHEMA_VERSION = 2;

    struct Player {
        int64_t id = -1;
        std::string external_provider;
        std::string external_id;
        std::string player_name;
        int64_t elo = 0;
        int64_t highest_elo = 0;
        int64_t frame = 0;
        int64_t banner_flair = 0;
        int64_t name_color = 0;
        int64_t avatar = 0;
        int64_t level = 1;
    };

    struct SquadRecord {
        int64_t id = -1;
        int64_t game_version = 0;
        int64_t game_round = 1;
        int64_t wins = 0;
        int64_t lives = 5;
        int64_t elo = -1;
        int64_t player_id = -1;
        std::string deck;
        int64_t opponent_squad_id = -1;
        int64_t battle_result = 0;
        std::string chars_json_text = "[]";
    };

    struct SquadQuery {
        int64_t game_version = 0;
        int64_t game_round = 1;
        int64_t wins = 0;
        int64_t lives = 5;
        bool use_elo = false;
        int64_t elo = 0;
        int64_t player_id = -1;
        std::string deck;
    };

    struct Lobby {
        int64_t id = -1;
        std::string lobby_name;
        int64_t host_player_id = -1;
        std::string password_hash;  // empty: no password
        int64_t max_players = 8;
        bool show_in_list = true;
        int64_t lobby_state = 0;
    };

    struct LobbyMember {
        int64_t player_id = -1;
        int64_t lobby_id = -1;
        std::string join_time;
        int64_t lives = 0;
        bool is_connected = true;
    };

    // Opens (or creates) the file; none with a message when it cannot be used.
    static std::unique_ptr<Storage> open(const std::string& path, std::string& error);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    std::optional<Player> player(int64_t id);
    std::optional<Player> player_by_external(const std::string& provider, const std::string& external_id);
    // The new player's id, or -1 when the identity is taken.
    int64_t create_player(const Player& player);
    bool update_player(const Player& player);
    // Adds the change to the rating and raises the highest rating with it.
    bool change_elo(int64_t id, int64_t change);
    std::vector<Player> players_by_elo(int limit);

    int64_t add_squad(const SquadRecord& squad);
    std::optional<SquadRecord> squad(int64_t id);
    struct Lookup {
        bool ok = true;  // false when the database failed (not the same as finding nothing)
        std::optional<SquadRecord> squad;
    };
    // Same version, round and deck category, never the asker's own; closest in rating when
    // ranked, else closest in wins plus lives; ties broken at random.
    Lookup random_squad(const SquadQuery& query);

    bool put_weekly(int64_t week, const std::string& deck_json);
    bool remove_weekly(int64_t week);
    std::optional<std::string> weekly(int64_t week);
    std::vector<std::pair<int64_t, std::string>> all_weekly();

    int64_t create_lobby(const Lobby& lobby);
    std::optional<Lobby> lobby(int64_t id);
    std::optional<Lobby> lobby_by_name(const std::string& name);
    std::vector<Lobby> listed_lobbies();
    bool set_lobby_state(int64_t id, int64_t state);
    bool set_lobby_host(int64_t id, int64_t host_player_id);

    bool put_member(const LobbyMember& member);
    bool remove_member(int64_t player_id);
    std::optional<LobbyMember> member(int64_t player_id);
    // Ordered by join time.
    std::vector<LobbyMember> members(int64_t lobby_id);

    bool put_character(int64_t game_version, int64_t type, const std::string& name);
    std::vector<std::pair<int64_t, std::string>> characters(int64_t game_version);

    bool add_win_post(int64_t squad_id, bool is_dev);

    // Runs `work` in one transaction (many writes, one commit): kept when it gives true.
    bool in_transaction(const std::function<bool()>& work);

    // One prepared statement with its values bound by position (defined with the storage).
    class Statement;

private:
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool in_use = false;
    };
    struct Cell;

    explicit Storage(sqlite3* db);
    bool _migrate(std::string& error);
    std::optional<int64_t> _pick(const std::vector<Cell>& cells, const SquadQuery& query, bool& ok);
    bool _exec(const char* sql);
    // A prepared statement with the values bound in order.
    template <typename... Values>
    Statement _prepare(const std::string& sql, const Values&... values);

    sqlite3* _db;
    // Prepared statements by their text.
    std::unordered_map<std::string, std::unique_ptr<Cached>> _statements;
    std::mt19937_64 _random{std::random_device{}()};
};

}  // namespace server
