#pragma once
// The lobby before its game: its name, public or private, a row per member
// (host crown, ready mark), the ready toggle, the host's settings and start,
// and leaving. Rows follow what the server confirms, never what was sent.
// When the game starts it begins a lobby run and changes to the shop.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/menu_context.h"
#include "game/online/lobby.h"

namespace game {

class LobbyOverviewPresenter;

class LobbyOverview {
public:
    enum class Button { LEAVE, SETTINGS, START, READY };
    enum class Sound { GAME_START, DOOR_OPEN, DOOR_CLOSE, BELL };

    // One member row.
    struct PlayerEntry {
        int64_t player_id = -1;
        bool is_ready = false;
        bool is_host = false;
    };

    // The settings panel's limits (what the game server takes).
    struct SettingLimit {
        const char* key;
        int Lobby::LobbySettings::*field;
        int low;
        int high;
    };
    static constexpr SettingLimit SETTING_LIMITS[] = {
        {"start_lives", &Lobby::LobbySettings::start_lives, 1, 10},
        {"round_time", &Lobby::LobbySettings::round_time, 5, 600},
        {"extra_time", &Lobby::LobbySettings::extra_time, 0, 120},
        {"first_aid_kit_game_round", &Lobby::LobbySettings::first_aid_kit_game_round, 1, 100},
        {"first_aid_kit_max_lives_restored", &Lobby::LobbySettings::first_aid_kit_max_lives_restored, 0, 10},
    };

    LobbyOverview(const MenuContext& context, LobbyOverviewPresenter& presenter, Lobby& lobby);
    ~LobbyOverview();
    LobbyOverview(const LobbyOverview&) = delete;
    LobbyOverview& operator=(const LobbyOverview&) = delete;

    // Follows the lobby; builds at once when it is initialized already.
    void open();
    // The lobby, or null once it has gone.
    Lobby* lobby() const { return _lobby.get(); }

    // The lobby's name as shown (plain text, cut).
    std::string shown_name() const;
    bool is_public() const;
    // Sorted by join time, earliest first.
    const std::vector<PlayerEntry>& player_entries() const { return _entries; }
    const PlayerEntry* entry(int64_t player_id) const;
    // A member's name as shown; empty until the record has arrived.
    std::string shown_player_name(int64_t player_id) const;

    bool visible(Button button) const;
    bool enabled(Button button) const;
    void press(Button button);
    // At least two members are ready, and all of them.
    bool update_start_button();
    // The settings' hover text: "%s: %s" a line each, key and value.
    std::string settings_tooltip() const;

    // The panel's save: every value within its limits, sent as whole numbers.
    void save_settings(const Lobby::LobbySettings& settings);
    static Lobby::LobbySettings clamp_settings(Lobby::LobbySettings settings);

    bool is_closed() const { return _closed; }
    // The overview is done: left, or the game started.
    engine::Signal<> closed;

private:
    void _update_lobby_ui();
    void _add_entry(int64_t player_id);
    void _sort_entries();
    void _game_started();
    void _close();
    bool _is_host() const;

    MenuContext _context;
    LobbyOverviewPresenter& _presenter;
    engine::Handle<Lobby> _lobby;
    std::vector<PlayerEntry> _entries;
    bool _can_start = false;
    bool _closed = false;
    bool _starting = false;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;
};

class LobbyOverviewPresenter {
public:
    virtual ~LobbyOverviewPresenter() = default;
    // The name, the rows or the buttons changed.
    virtual void refresh() = 0;
    virtual void play_sound(LobbyOverview::Sound sound) = 0;
    // The host's settings panel, filled from the lobby's settings; its save calls save_settings.
    virtual void open_settings_panel(const Lobby::LobbySettings& settings) = 0;
    // The connection dropped while the player was in the lobby; the overview closes after.
    virtual void show_connection_lost() = 0;
};

}  // namespace game
