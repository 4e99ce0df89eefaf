/*
 * Creates a lobby in one coroutine: look the name up, send the request, swap the held lobby for
 * the new one, connect to its join answers, then ask to join. The waiting flag blocks a second
 * create while the requests run, and the two notice flags tell the presenter what went wrong.
 * Cancel and both join answers end in the same close.
 */
#include "game/menu_logic/lobby_creation_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/menu_logic/lobby_join.h"
#include "game/online/lobby.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"

namespace game {

namespace fields = engine::json_fields;

namespace {
constexpr std::string_view LOG = "lobby";
}

LobbyCreationPopup::LobbyCreationPopup(const MenuContext& context, LobbyCreationPopupPresenter& presenter)
    : _context(context), _presenter(presenter) {}

LobbyCreationPopup::~LobbyCreationPopup() = default;

void LobbyCreationPopup::set_lobby_name(std::string name) {
    _name = std::move(name);
    _presenter.refresh();
}

void LobbyCreationPopup::set_max_players(double value) {
    // NaN and infinity leave the old value, as rounding them gives no usable integer. Otherwise
    // 7.6 becomes 8, and 40 is cut to 16.
    if (!std::isfinite(value)) return;
    _max_players = std::clamp(static_cast<int>(std::lround(value)), MIN_PLAYERS, MAX_PLAYERS);
}

void LobbyCreationPopup::create() {
    if (!create_enabled()) return;
    _tasks.start(_create());
}

engine::Task<> LobbyCreationPopup::_create() {
    _waiting = true;
    // Notices of an earlier attempt go before the refresh, so the waiting pop-up doesn't still
    // show them.
    _name_taken = false;
    _failed = false;
    _presenter.refresh();
    if (!_context.online) {
        _waiting = false;
        _failed = true;
        _presenter.refresh();
        co_return;
    }
    const nlohmann::json existing = co_await _context.online->find_lobby_by_name(_name);
    // A non-empty object means that a lobby has this name; other answers let the creation go on.
    if (existing.is_object() && !existing.empty()) {
        _waiting = false;
        _name_taken = true;
        _presenter.refresh();
        co_return;
    }
    nlohmann::json request;
    request["lobby_name"] = _name;
    request["host_player_id"] = _context.platform ? _context.platform->get_player_id() : -1;
    request["password"] = _password;
    request["max_players"] = _max_players;
    request["show_in_list"] = _show_in_list;
    const nlohmann::json answer = co_await _context.online->create_lobby(std::move(request));
    const std::optional<int64_t> id = fields::integer_at(answer, "id", 0);
    if (!answer.is_object() || !id) {
        _waiting = false;
        _failed = true;
        _presenter.refresh();
        co_return;
    }
    Lobby* lobby = co_await replace_lobby(_context, *id, _password);
    _waiting = false;
    if (!lobby) {
        _failed = true;
        _presenter.refresh();
        co_return;
    }
    // A success is announced game-wide by the lobby handle.
    _answers.clear();
    // Connected before try_join_lobby(), so that an early answer isn't missed.
    _answers += lobby->join_succeeded.connect([this] { _close(); });
    _answers += lobby->join_failed.connect([this](const std::string& reason) {
        engine::log::info(LOG, "Joining the new lobby failed: {}", reason);
        _close();
    });
    _presenter.refresh();
    co_await lobby->try_join_lobby();
}

void LobbyCreationPopup::cancel() {
    _close();
}

void LobbyCreationPopup::_close() {
    if (_closed) return;
    // Set first, so a second close returns early and the signal is emitted once.
    _closed = true;
    _answers.clear();
    closed.emit();
}

}  // namespace game
