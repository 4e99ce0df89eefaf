/*
 * Keeps one lobby node at a time below the given root, reached through a handle that
 * create_lobby() fills and destroy_lobby() clears after leaving and closing.
 */
#include "game/online/lobby_handle.h"

#include "game/run/event_bus.h"

namespace game {

LobbyHandle::~LobbyHandle() {
    if (Lobby* lobby = _lobby.get(); lobby != nullptr && lobby->parent() != nullptr) {
        lobby->parent()->remove_child(lobby);
    }
}

Lobby* LobbyHandle::create_lobby(int64_t lobby_id, int64_t player_id, const std::string& password) {
    // With lobby 5 present, asking for 5 returns it and ignores the player id and password; asking
    // for 7 gives null.
    if (Lobby* existing = _lobby.get()) return existing->lobby_id == lobby_id ? existing : nullptr;
    Lobby* lobby = _root.emplace_child<Lobby>(_context, lobby_id, player_id, password);
    _lobby = engine::Handle<Lobby>(lobby);
    if (_events) _joined = lobby->join_succeeded.connect([this, lobby] { _events->joined_lobby.emit(lobby); });
    return lobby;
}

engine::Task<> LobbyHandle::destroy_lobby() {
    Lobby* lobby = _lobby.get();
    if (lobby == nullptr) co_return;
    lobby->leave_lobby();
    // close() waits a bounded time and drops a socket whose server never answers.
    if (lobby->is_connected_to_ws()) co_await lobby->close();
    // Looked up again because the node may be gone after the wait.
    if (Lobby* still = _lobby.get()) still->queue_free();
    _lobby.reset();
}

}  // namespace game
