#pragma once
// A new lobby: its name (not empty, and no lobby of that exact name on the
// server), a password (may stay empty), whether the lobby list shows it, and
// how many players it takes. The creation request goes to the game server,
// and the new lobby is joined at once; the pop-up closes on the join's first
// answer.

#include <string>

#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class LobbyCreationPopupPresenter;

class LobbyCreationPopup {
public:
    // What the game server takes.
    static constexpr int MIN_PLAYERS = 2;
    static constexpr int MAX_PLAYERS = 16;
    static constexpr int DEFAULT_PLAYERS = 8;

    LobbyCreationPopup(const MenuContext& context, LobbyCreationPopupPresenter& presenter);
    ~LobbyCreationPopup();
    LobbyCreationPopup(const LobbyCreationPopup&) = delete;
    LobbyCreationPopup& operator=(const LobbyCreationPopup&) = delete;

    void set_lobby_name(std::string name);
    void set_password(std::string password) { _password = std::move(password); }
    void set_show_in_list(bool shown) { _show_in_list = shown; }
    bool show_in_list() const { return _show_in_list; }
    // The slider's value, as a whole number within the limits.
    void set_max_players(double value);
    int max_players() const { return _max_players; }

    bool create_enabled() const { return !_name.empty() && !_waiting && !_closed; }
    void create();
    void cancel();

    bool name_taken_visible() const { return _name_taken; }
    bool failure_visible() const { return _failed; }
    bool is_waiting() const { return _waiting; }
    bool is_closed() const { return _closed; }

    // Announced once, when the pop-up closes (cancelled, joined, or the join refused).
    engine::Signal<> closed;

private:
    engine::Task<> _create();
    void _close();

    MenuContext _context;
    LobbyCreationPopupPresenter& _presenter;
    std::string _name;
    std::string _password;
    bool _show_in_list = true;
    int _max_players = DEFAULT_PLAYERS;
    bool _name_taken = false;
    bool _failed = false;
    bool _waiting = false;
    bool _closed = false;
    engine::TaskList _tasks;
    engine::ConnectionList _answers;
};

class LobbyCreationPopupPresenter {
public:
    virtual ~LobbyCreationPopupPresenter() = default;
    // The notices, the wait panel or the create button changed.
    virtual void refresh() = 0;
};

}  // namespace game
