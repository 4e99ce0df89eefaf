#pragma once
// The leaderboards over the main menu: every ranked player of the game
// server by rating, and the player's friends with the player. The server's
// list is outside input: a record that cannot be shown safely is dropped,
// and names are cleaned and shortened before they are shown.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class LeaderboardsPresenter;

class Leaderboards {
public:
    // The own entry stands this many rows below the top of the table of all players.
    static constexpr int ROWS_ABOVE_OWN = 4;
    // A name is shown with at most this many characters (as long as a name the player can type).
    static constexpr size_t NAME_LENGTH = 20;
    // Ratings beyond this are no rating a server gives.
    static constexpr int64_t MAX_ELO = 1'000'000'000;
    // The right stick moves the table only beyond this.
    static constexpr float STICK_DEAD_ZONE = 0.2f;
    static constexpr std::string_view UNKNOWN_NAME = "Unknown";

    // One entry of the tables.
    struct PlayerData {
        int64_t elo = 0;
        std::string player_name;
        // The store account id; -1 when the record had none or is no store record.
        int64_t steam_id = -1;
        // The mobile player id; empty for other records.
        std::string google_id;
        bool is_player = false;
        bool is_friend = false;
    };
    // Who the player is and whom the player knows, as the platform layer tells.
    struct Identity {
        // Zero when the game does not run on the store.
        uint64_t steam_id = 0;
        std::vector<uint64_t> steam_friends;
        std::string google_id;
        std::vector<std::string> google_friends;
        // The display-name override, shown for the player's own entry when set.
        std::string name_override;
    };
    struct Lists {
        std::vector<PlayerData> all;
        std::vector<PlayerData> friends;
    };
    // One shown row: the place ("1."), the name and the rating.
    struct Row {
        std::string place;
        std::string name;
        std::string elo;
        bool own = false;
    };
    enum class Table { ALL, FRIENDS };

    // Both lists from the server's answer, sorted by rating, highest first. Anything that is not
    // a list of records gives two empty lists.
    static Lists read_players(const nlohmann::json& records, const Identity& identity);
    // Outside text made safe to show: invalid UTF-8 becomes U+FFFD, control and format characters
    // go, surrounding blanks are trimmed, and the rest is cut to `length` characters ("..." ends
    // a cut name).
    static std::string clean_name(std::string_view text, size_t length = NAME_LENGTH);
    // The rows the right stick moves the table by this frame.
    static int stick_rows(float axis);

    Leaderboards(const MenuContext& context, LeaderboardsPresenter& presenter);
    ~Leaderboards();
    Leaderboards(const Leaderboards&) = delete;
    Leaderboards& operator=(const Leaderboards&) = delete;

    // Shows the loading indicator and fetches the list once.
    void open();
    // The server's answer is in: both tables show it and the loading indicator goes.
    void take_players(const nlohmann::json& records);
    bool is_loading() const { return _loading; }

    const std::vector<PlayerData>& list(Table table) const { return table == Table::ALL ? _lists.all : _lists.friends; }
    // The row provider of a table.
    int row_count(Table table) const { return static_cast<int>(list(table).size()); }
    // "Rank" and "Player name" translated, "mmr" as it stands.
    std::array<std::string, 3> headers() const;
    // The rows from `first` on, at most `count`, cut at the last row.
    std::vector<Row> rows(Table table, int first, int count) const;
    // The player's own row in the table of all players; -1 without one.
    int own_row() const;
    // The first row shown once the list is in: four rows above the own entry, or the top.
    int first_row_for_own() const;

    void back() { closed.emit(); }
    engine::Signal<> closed;

private:
    engine::Task<> _load();
    Identity _identity() const;

    MenuContext _context;
    LeaderboardsPresenter& _presenter;
    Lists _lists;
    bool _loading = false;
    bool _opened = false;
    engine::TaskList _tasks;
};

// What the leaderboards ask of their view.
class LeaderboardsPresenter {
public:
    virtual ~LeaderboardsPresenter() = default;
    virtual void show_loading(bool shown) = 0;
    // Both lists are in: the tables show them from the top.
    virtual void show_tables() = 0;
    // The table of all players shows `first` as its top row.
    virtual void scroll_all_to(int first) = 0;
};

}  // namespace game
