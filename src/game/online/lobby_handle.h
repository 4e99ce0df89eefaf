#pragma once
// The run's handle on the one online lobby: creates it below a root that
// lives across scene changes, hands back the existing one for the same id,
// and destroys it by leaving, closing and waiting (at most a few seconds)
// for the connection to report closed. Every join of its lobby is announced
// game-wide (joined_lobby) when it is given the notifications hub.

#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/online/lobby.h"

namespace game {

class EventBus;

class LobbyHandle {
public:
    // `events` may be null: joins are then not announced.
    LobbyHandle(engine::Node& root, Lobby::Context context, EventBus* events = nullptr)
        : _root(root), _context(std::move(context)), _events(events) {}
    ~LobbyHandle();
    LobbyHandle(const LobbyHandle&) = delete;
    LobbyHandle& operator=(const LobbyHandle&) = delete;

    Lobby* lobby() const { return _lobby.get(); }
    // The lobby of that id: the existing one, a new one for the platform's player id, or
    // null while a lobby of another id exists (the caller destroys that one first).
    Lobby* create_lobby(int64_t lobby_id, int64_t player_id, const std::string& password);
    // Leaves, closes and frees the lobby; suspends until it reported closed or the close timed out.
    engine::Task<> destroy_lobby();

private:
    engine::Node& _root;
    Lobby::Context _context;
    EventBus* _events;
    engine::Handle<Lobby> _lobby;
    engine::Connection _joined;
};

}  // namespace game
