// HTTP requests as the local game server reads them: the bytes after the first
// are one request read as the server's sessions read it (with their size
// limits), answered by the API's route table over a database in memory that
// holds a player, a squad and a lobby. The first byte chooses the credential:
// as sent, the game's, or the developer's. Every answer is a known status
// with a JSON body, and a developer route never succeeds without its credential.

#include <boost/asio/io_context.hpp>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "api.h"
#include "password_work.h"
#include "storage.h"
#include "support/fuzz_support.h"

namespace {

namespace http = boost::beast::http;

const std::string GAME = "Z2FtZTpnYW1l";
const std::string DEV = "ZGV2OmRldg==";

struct World {
    std::string error;
    std::unique_ptr<server::Storage> storage = server::Storage::open(":memory:", error);
    boost::asio::io_context io;
    // Cheap hashes: the requests are what is fuzzed.
    server::PasswordWork passwords{io, {.threads = 0, .max_waiting = 1, .ops_limit = 1, .mem_limit = 8192}};
    server::Api api{*storage, {GAME, DEV, 0}, passwords};

    World() {
        if (!storage) __builtin_trap();
        server::Storage::Player p;
        p.external_provider = "steam";
        p.external_id = "1";
        const int64_t player = storage->create_player(p);
        server::Storage::SquadRecord s;
        s.game_version = 8;
        s.game_round = 2;
        s.player_id = player;
        s.deck = "Default";
        storage->add_squad(s);
        server::Storage::Lobby l;
        l.lobby_name = "L";
        l.host_player_id = player;
        storage->create_lobby(l);
    }
};

bool developer_route(const server::Request& req) {
    const std::string target(req.target());
    const std::string path = target.substr(0, target.find('?'));
    return (req.method() == http::verb::post && (path == "/weekly" || path == "/character")) ||
           (req.method() == http::verb::delete_ && path.rfind("/weekly/", 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // One world for all inputs, so that what one request stores the next may meet.
    static World world;
    http::request_parser<http::string_body> parser;
    parser.body_limit(1'000'000);
    parser.header_limit(16 * 1024);
    parser.eager(true);
    boost::beast::error_code ec;
    parser.put(boost::asio::buffer(data + 1, size - 1), ec);
    if (!ec && !parser.is_done()) parser.put_eof(ec);
    if (ec || !parser.is_done()) return 0;
    server::Request req = parser.release();
    const unsigned credential = data[0] % 3;
    if (credential == 1) req.set(http::field::authorization, "Basic " + GAME);
    if (credential == 2) req.set(http::field::authorization, "Basic " + DEV);

    std::optional<server::Response> answer;
    world.api.handle(req, [&](server::Response res) { answer = std::move(res); });
    world.io.poll();
    world.io.restart();
    if (!answer) __builtin_trap();
    const unsigned status = answer->result_int();
    if (status < 200 || status >= 600) __builtin_trap();
    if (!answer->body().empty() && fuzz::parse_json(answer->body()) == std::nullopt) __builtin_trap();
    const bool dev = std::string(req[http::field::authorization]) == "Basic " + DEV;
    if (status < 300 && developer_route(req) && !dev) __builtin_trap();
    return 0;
}
