#pragma once
// A game's options changed to talk to the local game server only, with its
// online files in the player's data folder.

#include <filesystem>
#include <functional>

#include "game/services.h"
#include "support/game_server_process.h"

namespace test_support {

inline std::function<void(game::Services::Options&)> with_server(const GameServerProcess& server,
                                                                 const std::filesystem::path& data,
                                                                 double request_timeout = 5.0) {
    return [&server, data, request_timeout](game::Services::Options& options) {
        options.online_enabled = true;
        options.online.production_http = server.http();
        options.online.development_http = server.http();
        options.online.production_ws = server.ws();
        options.online.development_ws = server.ws();
        options.online.working_dir = data;
        options.online.request_timeout = request_timeout;
    };
}

}  // namespace test_support
