/*
 * Keeps rows built from the server's lobby summaries and starts the ways into a lobby. Opening
 * launches two independent tasks: one fills the rows, the other leaves a lobby the server still
 * has the player in. A row's join either goes through the password pop-up or replaces the held
 * lobby directly. Success comes back through the event bus and closes the list, while a refusal
 * sets the notice and fills the rows again.
 */
#include "game/menu_logic/lobby_list.h"

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/menu_logic/lobby_join.h"
#include "game/online/lobby.h"
#include "game/online/lobby_handle.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/run/event_bus.h"

namespace game {

namespace fields = engine::json_fields;

namespace {
constexpr std::string_view LOG = "lobby";
}

LobbyList::Entry LobbyList::Entry::from_summary(const nlohmann::json& summary) {
    Entry entry;
    // A summary that is no object keeps the default id of -1, which can_join() refuses. Missing
    // counts read as 0 of 0, which counts as full and can't be joined either.
    if (!summary.is_object()) return entry;
    entry.lobby_data = summary;
    entry.id = fields::integer_at(summary, "id", 0).value_or(-1);
    entry.lobby_name = fields::text_or(summary, "lobby_name");
    entry.shown_name = shown_lobby_text(entry.lobby_name);
    entry.player_count = fields::integer_at(summary, "player_count", 0).value_or(0);
    entry.max_players = fields::integer_at(summary, "max_players", 0).value_or(0);
    entry.has_password = fields::boolean_or(summary, "has_password", false);
    entry.lobby_state = fields::integer_or(summary, "lobby_state", 0);
    return entry;
}

std::string LobbyList::Entry::count_text() const {
    return std::to_string(player_count) + "/" + std::to_string(max_players);
}

LobbyList::LobbyList(const MenuContext& context, LobbyListPresenter& presenter)
    : _context(context), _presenter(presenter) {}

LobbyList::~LobbyList() = default;

void LobbyList::open() {
    fill();
    if (_context.events) _connections += _context.events->joined_lobby.connect([this](Lobby*) { _close(); });
    _tasks.start(_leave_old_lobby());
}

void LobbyList::fill() {
    // One fill at a time: a call during a running fill is dropped, so two answers can't both add
    // their rows.
    if (_filling || _closed) return;
    _tasks.start(_fill());
}

engine::Task<> LobbyList::_fill() {
    _filling = true;
    _entries.clear();
    _presenter.refresh_entries();
    // Starts as an empty array, so without an online manager the task still runs to its end and
    // turns the filling flag off.
    nlohmann::json answer = nlohmann::json::array();
    if (_context.online) answer = co_await _context.online->get_all_lobbies();
    // An empty or failed answer leaves the list empty.
    if (answer.is_array()) {
        for (const nlohmann::json& summary : answer) {
            if (summary.is_object()) _entries.push_back(Entry::from_summary(summary));
        }
    }
    _filling = false;
    _presenter.refresh_entries();
}

// Leaving needs a live lobby object, so this makes one for the id the server reports, waits for
// its connection and then destroys it.
engine::Task<> LobbyList::_leave_old_lobby() {
    if (!_context.online || !_context.platform || !_context.lobby) co_return;
    const nlohmann::json member = co_await _context.online->get_lobby_player(_context.platform->get_player_id());
    const std::optional<int64_t> old_id = fields::integer_at(member, "lobby_id", 0);
    // A lobby already held by the handle is a current one and must not be replaced here.
    if (!member.is_object() || !old_id || _context.lobby->lobby()) co_return;
    engine::log::info(LOG, "Leaving lobby {} that the server still counts us in", *old_id);
    // Held through a handle because the lobby can go away during the wait below; the handle is
    // then null.
    engine::Handle<Lobby> old(_context.lobby->create_lobby(*old_id, _context.platform->get_player_id(), {}));
    if (!old) co_return;
    // Skips the wait when the connection is already up, as there may be no further signal to wake
    // the task.
    if (!old->is_connected_to_ws()) co_await old->connected_to_ws;
    // Another join may have replaced it meanwhile.
    if (!old || _context.lobby->lobby() != old.get()) co_return;
    // No join was requested here, so the flag is set by hand, before the destroy, to match what
    // the server holds.
    old->is_joined = true;
    co_await _context.lobby->destroy_lobby();
}

bool LobbyList::enabled(Button button) const {
    if (_closed) return false;
    switch (button) {
        case Button::REFRESH: return !_filling;
        case Button::BACK:
        case Button::NEW_LOBBY:
        case Button::JOIN_BY_NAME: return true;
    }
    return false;
}

void LobbyList::press(Button button) {
    if (!enabled(button)) return;
    switch (button) {
        case Button::REFRESH:
            _notice.clear();
            fill();
            return;
        case Button::BACK: _close(); return;
        case Button::NEW_LOBBY: _presenter.open_creation_popup(); return;
        case Button::JOIN_BY_NAME: _presenter.open_join_popup({}); return;
    }
}

void LobbyList::join(const Entry& entry) {
    if (_closed || !entry.can_join()) return;
    if (entry.has_password) {
        // Passes the server's full name, not the shown one: a 40-character name is shown cut to 32
        // and would not match in a join by name.
        _presenter.open_join_popup(entry.lobby_name);
        return;
    }
    _tasks.start(_join(entry.id));
}

engine::Task<> LobbyList::_join(int64_t lobby_id) {
    _notice.clear();
    _presenter.refresh_entries();
    Lobby* lobby = co_await replace_lobby(_context, lobby_id, {});
    if (!lobby) co_return;
    // A success is announced game-wide by the lobby handle, and closes the list.
    _join_answers.clear();
    _join_answers += lobby->join_failed.connect([this](const std::string& reason) {
        engine::log::info(LOG, "Joining the lobby failed: {}", reason);
        // The row may be out of date (the lobby filled up or started): say so and show the list as it is now.
        _notice = _context.translate("Couldn't join the lobby");
        fill();
        // fill() returns without a refresh when a fill is already running, so the notice needs its
        // own.
        _presenter.refresh_entries();
    });
    co_await lobby->try_join_lobby();
}

void LobbyList::_close() {
    if (_closed) return;
    // Set before the refresh, so the presenter finds each button disabled, and a repeated close
    // stops at the check above.
    _closed = true;
    _join_answers.clear();
    _connections.clear();
    _presenter.refresh_entries();
    closed.emit();
}

}  // namespace game
