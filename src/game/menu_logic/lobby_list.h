#pragma once
// The lobbies the game server lists, a row each, and the ways into one: a
// listed lobby's join, a join by name with its password, and a new lobby.
// On opening it also leaves a lobby that the server still counts the player
// in. It closes when the player goes back or once a join has succeeded.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class Lobby;
class LobbyListPresenter;

class LobbyList {
public:
    enum class Button { REFRESH, BACK, NEW_LOBBY, JOIN_BY_NAME };

    // One row: a summary of the server's list, read field by field (a field that does not fit reads as 0).
    struct Entry {
        nlohmann::json lobby_data;
        int64_t id = -1;
        // The lobby's name as shown (plain text, cut) and as the server knows it (for a join by name).
        std::string shown_name;
        std::string lobby_name;
        int64_t player_count = 0;
        int64_t max_players = 0;
        bool has_password = false;
        int64_t lobby_state = 0;

        static Entry from_summary(const nlohmann::json& summary);
        // "{player_count}/{max_players}".
        std::string count_text() const;
        // Not full, not started playing.
        bool can_join() const { return id >= 0 && player_count < max_players && lobby_state == 0; }
    };

    LobbyList(const MenuContext& context, LobbyListPresenter& presenter);
    ~LobbyList();
    LobbyList(const LobbyList&) = delete;
    LobbyList& operator=(const LobbyList&) = delete;

    // Fills the list, closes on a join, and leaves a lobby the server still counts the player in.
    void open();
    // Asks the server for its lobbies again; the rows go at once and come back with the answer.
    void fill();
    const std::vector<Entry>& entries() const { return _entries; }
    bool is_filling() const { return _filling; }

    bool enabled(Button button) const;
    void press(Button button);
    // A row's join: a lobby with a password asks for it in the join pop-up.
    void join(const Entry& entry);
    // A row's join the server refused ("Couldn't join the lobby"); empty when none.
    const std::string& notice() const { return _notice; }

    bool is_closed() const { return _closed; }
    engine::Signal<> closed;

private:
    engine::Task<> _fill();
    engine::Task<> _join(int64_t lobby_id);
    engine::Task<> _leave_old_lobby();
    void _close();

    MenuContext _context;
    LobbyListPresenter& _presenter;
    std::vector<Entry> _entries;
    std::string _notice;
    bool _filling = false;
    bool _closed = false;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;
    engine::ConnectionList _join_answers;
};

class LobbyListPresenter {
public:
    virtual ~LobbyListPresenter() = default;
    // The rows, the refresh button or the notice changed.
    virtual void refresh_entries() = 0;
    // The join pop-up over the list, its name field filled with `lobby_name`.
    virtual void open_join_popup(const std::string& lobby_name) = 0;
    virtual void open_creation_popup() = 0;
};

}  // namespace game
