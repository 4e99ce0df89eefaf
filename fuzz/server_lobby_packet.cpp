// Lobby packets as the local game server receives them: a few lines of input,
// each one message from one of three connected players, handled by the lobby
// hub over a database in memory.

#include <boost/asio/io_context.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lobby_hub.h"
#include "password_work.h"
#include "storage.h"
#include "support/fuzz_support.h"

namespace {

class Socket : public server::LobbySocket {
public:
    void send(std::string text) override { sent += text.size(); }
    void close() override {}
    size_t sent = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto storage = server::Storage::open(":memory:", error);
    if (!storage) __builtin_trap();
    boost::asio::io_context io;
    // Passwords checked at once and cheaply: the packets are what is fuzzed.
    server::PasswordWork passwords(io, {.threads = 0, .max_waiting = 1, .ops_limit = 1, .mem_limit = 8192});
    server::LobbyHub hub(*storage, io, passwords);
    for (int i = 0; i < 3; ++i) {
        server::Storage::Player p;
        p.external_provider = "steam";
        p.external_id = std::to_string(i);
        storage->create_player(p);
    }
    server::Storage::Lobby lobby;
    lobby.lobby_name = "fuzz";
    lobby.host_player_id = 1;
    hub.lobby_created(storage->create_lobby(lobby));
    Socket sockets[3];
    for (int i = 0; i < 3; ++i) {
        hub.opened(&sockets[i]);
        hub.message(&sockets[i], R"({"type":"connect","player_id":)" + std::to_string(i + 1) + "}");
        hub.message(&sockets[i], R"({"type":"join_lobby","lobby_id":1,"password":""})");
    }
    // Each line goes to the player named by its first byte.
    std::string_view text = fuzz::as_text(data, size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty()) hub.message(&sockets[static_cast<unsigned char>(line[0]) % 3], std::string(line.substr(1)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    for (auto& s : sockets) hub.closed(&s);
    io.poll();
    return 0;
}
