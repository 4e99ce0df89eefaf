/*
 * Mirrors a lobby's members into rows by listening to its signals, and turns button presses into
 * calls on that lobby. Handlers edit the rows, work out again whether the game can start when
 * members or ready marks change, and ask the presenter to redraw. The constructor connects
 * nothing, so open() has to follow it. The lobby is held through a handle that may become null,
 * which is why methods check it first. Leaving, a lost connection and the game's start all end in
 * one close.
 */
#include "game/menu_logic/lobby_overview.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "game/menu_logic/lobby_join.h"
#include "game/menu_logic/menu_scenes.h"
#include "game/online/lobby_handle.h"
#include "game/run/game_manager.h"

namespace game {

LobbyOverview::LobbyOverview(const MenuContext& context, LobbyOverviewPresenter& presenter, Lobby& lobby)
    : _context(context), _presenter(presenter), _lobby(&lobby) {}

LobbyOverview::~LobbyOverview() = default;

// Signals are connected before the first build, so a lobby that isn't initialized yet gets its
// rows from lobby_initialized, while an initialized one is built at the end of this method.
void LobbyOverview::open() {
    Lobby* lobby = _lobby.get();
    if (!lobby) return;
    _connections += lobby->lobby_initialized.connect([this] { _update_lobby_ui(); });
    _connections += lobby->lobby_player_states_updated.connect([this] {
        for (PlayerEntry& e : _entries) {
            auto it = _lobby->lobby_players.find(e.player_id);
            // A row whose member is no longer in the lobby's map counts as not ready.
            e.is_ready = it != _lobby->lobby_players.end() && it->second.is_ready;
        }
        update_start_button();
        _presenter.refresh();
    });
    _connections += lobby->player_joined.connect([this](int64_t id) {
        // A join reported again for a known member adds no second row, which would upset the
        // comparison of ready rows with all rows.
        if (!entry(id)) _add_entry(id);
        _sort_entries();
        // The player's own arrival makes no door sound; the same holds for leaving below.
        if (id != _lobby->player_id) _presenter.play_sound(Sound::DOOR_OPEN);
        update_start_button();
        _presenter.refresh();
    });
    _connections += lobby->player_left.connect([this](int64_t id) {
        std::erase_if(_entries, [id](const PlayerEntry& e) { return e.player_id == id; });
        if (id != _lobby->player_id) _presenter.play_sound(Sound::DOOR_CLOSE);
        // A departure can complete the ready count: with three rows and two ready, losing the
        // third leaves two of two, so the bell rings.
        if (update_start_button()) _presenter.play_sound(Sound::BELL);
        _presenter.refresh();
    });
    _connections += lobby->player_changed_ready.connect([this](int64_t id, bool ready) {
        for (PlayerEntry& e : _entries) {
            if (e.player_id == id) e.is_ready = ready;
        }
        if (update_start_button()) _presenter.play_sound(Sound::BELL);
        _presenter.refresh();
    });
    // The row reads the member's current name, avatar and frame when drawn again.
    _connections += lobby->player_data_received.connect([this](int64_t id) {
        if (!entry(id)) return;
        // The record brings the join time.
        _sort_entries();
        _presenter.refresh();
    });
    _connections += lobby->player_icon_received.connect([this](int64_t id) {
        if (entry(id)) _presenter.refresh();
    });
    _connections += lobby->host_migrated.connect([this](int64_t id) {
        // Rewrites the mark on every row, so the former host loses the crown in the same pass.
        for (PlayerEntry& e : _entries) e.is_host = e.player_id == id;
        _presenter.refresh();
    });
    _connections += lobby->settings_changed.connect([this] { _presenter.refresh(); });
    _connections += lobby->game_started.connect([this] { _game_started(); });
    // The server dropped us, or the connection is gone: there is no lobby to show, and the
    // player, who did not leave, is told why it went.
    _connections += lobby->closed.connect([this](bool self_initiated) {
        if (!self_initiated) _presenter.show_connection_lost();
        _close();
    });
    if (lobby->is_initialized) _update_lobby_ui();
    _presenter.refresh();
}

void LobbyOverview::_update_lobby_ui() {
    Lobby* lobby = _lobby.get();
    if (!lobby) return;
    // Built from scratch, so a repeated initialization leaves no stale or double rows.
    _entries.clear();
    for (const auto& [id, member] : lobby->lobby_players) _add_entry(id);
    _sort_entries();
    update_start_button();
    _presenter.refresh();
}

void LobbyOverview::_add_entry(int64_t player_id) {
    PlayerEntry e;
    e.player_id = player_id;
    // Right for the moment the row is made; host_migrated moves the mark later.
    e.is_host = _lobby && _lobby->host_player_id == player_id;
    _entries.push_back(e);
}

void LobbyOverview::_sort_entries() {
    const Lobby* lobby = _lobby.get();
    if (!lobby) return;
    auto join_time = [lobby](int64_t id) -> std::string {
        auto it = lobby->lobby_players.find(id);
        return it == lobby->lobby_players.end() ? std::string() : it->second.join_time;
    };
    // Plain text comparison, earliest first; a member whose record has not arrived goes last, and the id
    // breaks ties so that the order never flickers.
    std::stable_sort(_entries.begin(), _entries.end(), [&](const PlayerEntry& a, const PlayerEntry& b) {
        const std::string ta = join_time(a.player_id);
        const std::string tb = join_time(b.player_id);
        // Reached with one time missing, it puts the member that has a time first: with a at ""
        // and b at "12", tb is not empty, so a does not go before b.
        if (ta.empty() != tb.empty()) return tb.empty();
        return ta != tb ? ta < tb : a.player_id < b.player_id;
    });
}

// The pointer refers into the row vector, so it is valid only until rows are added, removed or
// sorted.
const LobbyOverview::PlayerEntry* LobbyOverview::entry(int64_t player_id) const {
    for (const PlayerEntry& e : _entries) {
        if (e.player_id == player_id) return &e;
    }
    return nullptr;
}

std::string LobbyOverview::shown_name() const {
    return _lobby ? shown_lobby_text(_lobby->lobby_name) : std::string();
}

bool LobbyOverview::is_public() const {
    return _lobby && _lobby->is_public;
}

std::string LobbyOverview::shown_player_name(int64_t player_id) const {
    if (!_lobby) return {};
    auto it = _lobby->lobby_players.find(player_id);
    return it == _lobby->lobby_players.end() ? std::string() : shown_lobby_text(it->second.player_name);
}

bool LobbyOverview::_is_host() const {
    return _lobby && _lobby->is_host();
}

// Handlers use the returned value to decide on the bell. One ready of one gives false, two of
// three false, three of three true.
bool LobbyOverview::update_start_button() {
    const auto ready = std::count_if(_entries.begin(), _entries.end(), [](const PlayerEntry& e) { return e.is_ready; });
    _can_start = ready >= 2 && static_cast<size_t>(ready) == _entries.size();
    return _can_start;
}

bool LobbyOverview::visible(Button button) const {
    // Members who aren't host still see the settings button, but enabled() keeps it off for them;
    // start is hidden from them altogether.
    return button != Button::START || _is_host();
}

bool LobbyOverview::enabled(Button button) const {
    // A pressed start turns off each button, leaving included, while the game's start is awaited.
    if (_closed || _starting || !_lobby) return false;
    switch (button) {
        case Button::LEAVE: return true;
        case Button::READY: return _lobby->is_joined;
        case Button::SETTINGS: return _is_host();
        case Button::START: return _is_host() && _entries.size() >= 2 && _can_start;
    }
    return false;
}

void LobbyOverview::press(Button button) {
    if (!enabled(button)) return;
    // enabled() has already refused a lobby that is gone, so the dereference holds.
    Lobby& lobby = *_lobby.get();
    switch (button) {
        case Button::LEAVE:
            // Closing first disconnects the signals, so the lobby's own closed signal during the
            // destroy can't come back here.
            _close();
            // The leaving outlives the overview, which goes at once.
            if (_context.lobby && _context.tree) {
                _context.tree->start(_context.lobby->destroy_lobby());
            } else if (_context.lobby) {
                // Without a scene tree the overview's own task list has to carry the leaving.
                _tasks.start(_context.lobby->destroy_lobby());
            }
            return;
        case Button::READY:
            // The rows change when the server confirms.
            lobby.set_ready(!lobby.is_self_ready);
            return;
        case Button::SETTINGS: _presenter.open_settings_panel(lobby.settings); return;
        case Button::START:
            // One press, one start.
            _starting = true;
            lobby.start_game();
            _presenter.refresh();
            return;
    }
}

std::string LobbyOverview::settings_tooltip() const {
    if (!_lobby) return {};
    std::string text;
    for (const SettingLimit& limit : SETTING_LIMITS) {
        if (!text.empty()) text += "\n";
        // The table's member pointer picks the field, so the tooltip, the clamping and the saving
        // share one list of settings; a new entry there reaches all three.
        text += std::string(limit.key) + ": " + std::to_string(_lobby->settings.*limit.field);
    }
    return text;
}

Lobby::LobbySettings LobbyOverview::clamp_settings(Lobby::LobbySettings settings) {
    for (const SettingLimit& limit : SETTING_LIMITS) {
        // For example, a round_time of 3 becomes 5 and one of 900 becomes 600, while 60 stays as
        // it is.
        settings.*limit.field = std::clamp(settings.*limit.field, limit.low, limit.high);
    }
    return settings;
}

void LobbyOverview::save_settings(const Lobby::LobbySettings& settings) {
    // The host is checked again because the role can move to another member while the settings
    // panel is open.
    if (!_lobby || !_is_host() || _closed) return;
    const Lobby::LobbySettings shown = clamp_settings(settings);
    nlohmann::json changes = nlohmann::json::object();
    // Sends every setting in the table, changed or not. The lobby's own settings aren't edited
    // here; the presenter redraws on settings_changed.
    for (const SettingLimit& limit : SETTING_LIMITS) changes[limit.key] = shown.*limit.field;
    _lobby->change_settings(changes);
}

void LobbyOverview::_game_started() {
    if (_closed) return;
    _presenter.play_sound(Sound::GAME_START);
    // The run is started before the change to the shop, so the shop opens on the new lobby run and
    // not on the previous state.
    _context.game.run().start_new_game(1, GameState::GameMode::CustomLobby);
    if (_context.music) _context.music->fade_out_music();
    _close();
    if (_context.scenes) _context.scenes->go_to_shop();
}

void LobbyOverview::_close() {
    if (_closed) return;
    // Set before anything is told, so a listener that closes again returns early and the signal is
    // emitted once.
    _closed = true;
    // From here on no lobby event can edit the rows or play a sound for a finished overview.
    _connections.clear();
    _presenter.refresh();
    closed.emit();
}

}  // namespace game
