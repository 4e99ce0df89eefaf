/*
 * Runs the join by name as one coroutine: join() starts it, and it awaits the lookup, then the
 * lobby swap, then the join request. _loading blocks a second start, and the failure exits clear
 * it so that another try can follow. cancel() drops the handlers and tasks and reports through
 * closed.
 */
#include "game/menu_logic/join_direct_popup.h"

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/menu_logic/lobby_join.h"
#include "game/online/lobby.h"
#include "game/online/online_manager.h"

namespace game {

namespace fields = engine::json_fields;

namespace {
constexpr std::string_view LOG = "lobby";
}

JoinDirectPopup::JoinDirectPopup(const MenuContext& context, JoinDirectPopupPresenter& presenter,
                                 std::string lobby_name)
    : _context(context), _presenter(presenter), _name(std::move(lobby_name)) {}

JoinDirectPopup::~JoinDirectPopup() = default;

void JoinDirectPopup::set_lobby_name(std::string name) {
    _name = std::move(name);
    _presenter.refresh();
}

void JoinDirectPopup::join() {
    if (!join_enabled()) return;
    _tasks.start(_join());
}

engine::Task<> JoinDirectPopup::_join() {
    _error.clear();
    _loading = true;
    _presenter.refresh();
    nlohmann::json found;
    if (_context.online) found = co_await _context.online->find_lobby_by_name(_name);
    const std::optional<int64_t> id = fields::integer_at(found, "id", 0);
    // With no online manager, found stays null, so that case ends here with the same message as an
    // unknown name.
    if (!found.is_object() || !id) {
        _error = _context.translate("Couldn't find lobby");
        _loading = false;
        _presenter.refresh();
        co_return;
    }
    if (fields::integer_or(found, "lobby_state", 0) != 0) {
        _error = _context.translate("Lobby already started playing");
        _loading = false;
        _presenter.refresh();
        co_return;
    }
    Lobby* lobby = co_await replace_lobby(_context, *id, _password);
    if (!lobby) {
        _error = _context.translate("Couldn't join the lobby");
        _loading = false;
        _presenter.refresh();
        co_return;
    }
    // A success is announced game-wide by the lobby handle and closes the list with this pop-up.
    _answers.clear();
    // Connected before the request goes out, so that a refusal arriving during the wait finds its
    // handler.
    _answers += lobby->join_failed.connect([this](const std::string& reason) {
        engine::log::info(LOG, "Joining the lobby failed: {}", reason);
        _error = _context.translate("Couldn't join: the lobby is full or the password is wrong");
        _loading = false;
        _presenter.refresh();
    });
    co_await lobby->try_join_lobby();
}

void JoinDirectPopup::cancel() {
    if (_closed) return;
    // Set before the signal goes out, so that a handler calling cancel() again returns at once and
    // closed fires only once.
    _closed = true;
    _answers.clear();
    _tasks.cancel_all();
    closed.emit();
}

}  // namespace game
