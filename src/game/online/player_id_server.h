#pragma once
// What the platform layer needs of the game server to turn the player's
// platform identity into the server's player id. The game server client
// provides it; without one the id stays unknown (-1).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace game {

class PlayerIdServer {
public:
    enum class Answer { FOUND, NOT_FOUND, FAILED };
    struct Result {
        Answer answer = Answer::FAILED;
        int64_t player_id = -1;
    };

    virtual ~PlayerIdServer() = default;

    virtual bool is_connected() const = 0;
    // Announced each time a connection to the server succeeds.
    virtual engine::Signal<>& connected_to_server() = 0;
    // The external id may be a login secret (the portal's token): never log it.
    virtual engine::Task<Result> request_player_id_from_external(std::string provider, std::string external_id) = 0;
    virtual engine::Task<Result> create_player_from_external(std::string provider, std::string external_id) = 0;
};

}  // namespace game
