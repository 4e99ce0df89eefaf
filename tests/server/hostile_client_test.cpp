// The real server against clients that break the rules, over raw loopback
// sockets: numbers too large, requests too large, the lobby's upgrade without
// the credential, a lobby socket that never reads, and more connections than
// the process has file handles.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/build_settings.h"
#include "support/dev_auth.h"
#include "support/game_server_process.h"
#include "support/http_pump.h"
#include "support/temp_dir.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;
using Method = engine::HttpRequest::Method;

// Only the value, without the header's name: the WebSocket requests set the field by its own
// constant, while the plain ones put the name in front.
const std::string AUTH_VALUE = "Basic " + std::string(game::build_settings::SERVER_AUTH);

// A blocking loopback socket.
std::unique_ptr<tcp::socket> open_socket(asio::io_context& io, int port) {
    auto socket = std::make_unique<tcp::socket>(io);
    beast::error_code ec;
    // The form with an error code does not throw, so a refused connection comes back as a null
    // pointer for the caller to check.
    socket->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (ec) return nullptr;
    return socket;
}

// True when the socket has something to read (or was closed) within `ms`; asio's blocking reads
// wait for good, whatever the socket's own time-out says.
bool readable_within(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    // poll also counts a hang-up or an error as an event, which is why a closed socket is readable
    // here. With 0 ms it only looks and returns at once; a failed poll gives -1 and so false.
    return ::poll(&p, 1, ms) > 0;
}

// Sends the bytes and reads what comes back until the server closes or goes quiet.
std::string exchange(int port, const std::string& bytes) {
    asio::io_context io;
    auto socket = open_socket(io, port);
    // An empty result fails the callers' prefix checks, so a server that cannot be reached does
    // not pass as a refusal.
    if (!socket) return {};
    beast::error_code ec;
    // An error in writing is not acted on: a server may answer and close before it has taken all
    // the bytes, and that answer is what the tests want. The next read overwrites the code.
    asio::write(*socket, asio::buffer(bytes), ec);
    std::string out;
    char buffer[4096];
    while (readable_within(socket->native_handle(), 5000)) {
        const size_t n = socket->read_some(asio::buffer(buffer), ec);
        if (ec || n == 0) break;
        out.append(buffer, n);
        // Once the headers are complete and do not announce a close, the connection may stay open,
        // so waiting on would only cost the five seconds of quiet. If they do announce it, reading
        // goes on to the end.
        if (out.find("\r\n\r\n") != std::string::npos && out.find("Connection: close") == std::string::npos) break;
    }
    return out;
}

struct HostileClientTest : ::testing::Test {
    test_support::TempDir dir;
    test_support::GameServerProcess server{dir.path() / "hostile.db"};
    engine::HttpClient client;

    // Used after each attack on the server to show that it still answers ordinary requests.
    int status_of_root() {
        return test_support::http_call(client, Method::GET, server.http() + "/", {"Authorization: " + AUTH_VALUE})
            .status;
    }
};

// A signed 64-bit number ends at 9223372036854775807, and each of these runs past it. The first
// two stand in the path and the third in a query whose other values are ordinary, so both ways of
// reading numbers are covered. A failed conversion must become a 400 and not end the process.
TEST_F(HostileClientTest, ANumberTooLargeIsABadRequestAndTheServerGoesOn) {
    ASSERT_TRUE(server.running());
    for (const char* path : {"/squad/9999999999999999999", "/player/99999999999999999999999",
                             "/squad/random/8?game_round=9999999999999999999&wins=0&lives=5&use_elo=false&elo=-1"
                             "&player_id=-1&deck=D"}) {
        const auto r =
            test_support::http_call(client, Method::GET, server.http() + path, {"Authorization: " + AUTH_VALUE});
        EXPECT_EQ(r.status, 400) << path;
    }
    EXPECT_EQ(status_of_root(), 200);
}

TEST_F(HostileClientTest, RequestsTooLargeAreAnsweredWithTheirStatus) {
    const std::string auth = "Authorization: " + AUTH_VALUE + "\r\n";
    // Two million bytes are announced but a single one is sent. The 413 therefore has to come from
    // the announced length; a server waiting for the whole body would stay silent until exchange()
    // gives up.
    const std::string big_body = "POST /squad HTTP/1.1\r\nHost: x\r\n" + auth + "Content-Length: 2000000\r\n\r\n{";
    EXPECT_EQ(exchange(server.port(), big_body).rfind("HTTP/1.1 413", 0), 0u);
    // Here the header section alone is too large, with a padding of 20000 characters, which calls
    // for a status of its own.
    const std::string big_header =
        "GET / HTTP/1.1\r\nHost: x\r\n" + auth + "X-Pad: " + std::string(20000, 'a') + "\r\n\r\n";
    EXPECT_EQ(exchange(server.port(), big_header).rfind("HTTP/1.1 431", 0), 0u);
    EXPECT_EQ(status_of_root(), 200);
}

// The developer's credential is refused here as well, so the lobby takes the game's credential and
// no other among these cases.
TEST_F(HostileClientTest, TheLobbyOpensOnlyWithTheGamesCredential) {
    struct Case {
        const char* name;
        std::string authorization;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"none", "", false},
        {"wrong", "Basic d3Jvbmc6d3Jvbmc=", false},
        {"developer's", "Basic " + std::string(test_support::TEST_DEV_AUTH), false},
        {"the game's", AUTH_VALUE, true},
    };
    for (const Case& c : cases) {
        asio::io_context io;
        auto socket = open_socket(io, server.port());
        ASSERT_TRUE(socket) << c.name;
        websocket::stream<tcp::socket> ws(std::move(*socket));
        // The decorator is run on the upgrade request before it is sent, which is the place to add
        // a header. With an empty credential the field is left out.
        ws.set_option(websocket::stream_base::decorator([&](websocket::request_type& req) {
            if (!c.authorization.empty()) req.set(beast::http::field::authorization, c.authorization);
        }));
        beast::error_code ec;
        // A refused upgrade is reported through the error code, so having no error means that the
        // lobby opened.
        ws.handshake("127.0.0.1", "/lobby", ec);
        EXPECT_EQ(!ec, c.opens) << c.name << ": " << ec.message();
    }
    // The WebSocket client only reports that the upgrade was declined. The same request written by
    // hand shows the status line, which must be a proper 401 and not just a closed connection.
    const std::string upgrade =
        "GET /lobby HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    EXPECT_EQ(exchange(server.port(), upgrade).rfind("HTTP/1.1 401", 0), 0u);
}

TEST_F(HostileClientTest, ALobbySocketThatNeverReadsIsDropped) {
    const auto made = test_support::http_call(client, Method::POST, server.http() + "/player",
                                              {"Authorization: " + AUTH_VALUE, "Content-Type: application/json"},
                                              R"({"external_provider":"steam","external_id":"mute"})");
    ASSERT_EQ(made.status, 201);
    // The lobby's connect packet names a player, so one has to exist first.
    const int64_t id = json::parse(made.body)["id"];
    asio::io_context io;
    auto socket = std::make_unique<tcp::socket>(io);
    // The socket is opened apart from connecting so that its receive buffer can be set in between.
    // The window offered to the server is settled from that buffer when the connection is made, so
    // a later change could come too late.
    socket->open(tcp::v4());
    // A small window, so that the server's answers pile up on its side.
    const int small = 4096;
    ::setsockopt(socket->native_handle(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    socket->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())));
    websocket::stream<tcp::socket> ws(std::move(*socket));
    ws.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& req) { req.set(beast::http::field::authorization, AUTH_VALUE); }));
    ws.handshake("127.0.0.1", "/lobby");
    // Connecting as a player makes this a regular lobby client, not merely an open socket.
    ws.write(asio::buffer(json{{"type", "connect"}, {"player_id", id}}.dump()));
    // Pings, never reading an answer, until the server lets go (bounded in count and time).
    beast::error_code ec;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int sent = 0;
    // Each ping asks for an answer that is not read, so the answers fill the small window, then
    // the server's send buffer, then whatever the server queues itself. The loop ends when a write
    // fails because the server has dropped the connection.
    for (; sent < 2'000'000 && !ec && std::chrono::steady_clock::now() < end; ++sent) {
        ws.write(asio::buffer(R"({"type":"ping","ping_id":)" + std::to_string(sent + 1) + "}"), ec);
    }
    // An error is the success here: without one, the loop ran into its limit of count or time with
    // the server still holding on.
    EXPECT_TRUE(ec) << "still connected after " << sent << " pings";
    EXPECT_EQ(status_of_root(), 200);
}

// CPU seconds the process has used so far.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in brackets and may itself hold spaces or brackets,
    // so the fields are counted from the last closing bracket. An unreadable file leaves the text
    // empty and gives -1.
    const size_t after_name = text.rfind(')');
    if (after_name == std::string::npos) return -1;
    std::istringstream fields(text.substr(after_name + 2));
    std::string skip;
    // After the name comes field 3. Skipping eleven fields, 3 to 13, leaves the stream at 14 and
    // 15, the user and system time.
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double user = 0, system = 0;
    fields >> user >> system;
    // Both times are in clock ticks: at 100 ticks a second, 120 + 30 ticks are 1.5 seconds.
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST(HostileClients, AtItsFileLimitTheServerTurnsClientsAwayAndRecovers) {
    test_support::TempDir dir;
    // The last argument is the limit on open files given to the server, 64, against the 100
    // connections made below.
    test_support::GameServerProcess server(dir.path() / "files.db", {}, 64);
    ASSERT_TRUE(server.running());
    // More idle connections than the server has handles for; the kernel holds those it has not taken.
    std::vector<int> held;
    for (int i = 0; i < 100; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(server.port()));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel completes a connection before the server accepts it, so all hundred can
        // succeed although the server has no handle for many of them.
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        held.push_back(fd);
    }
    // Waiting clients are told at once (closed), long before an idle connection's 30 s run out.
    auto turned_away = [&] {
        int n = 0;
        for (const int fd : held) {
            char byte = 0;
            // A readable socket whose read yields nothing was closed (0) or reset (-1). One byte
            // of real data would not count. A closed socket keeps reporting this, so the count can
            // be taken again in the loop and in the assertion.
            n += readable_within(fd, 0) && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0 ? 1 : 0;
        }
        return n;
    };
    // Eight seconds is far below the idle time-out, so a socket closed by then was turned away and
    // did not merely expire.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (turned_away() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GT(turned_away(), 0) << "no waiting client was told within 8 s";
    // Full, it does not spin on its accept loop.
    const double before = cpu_seconds(server.pid());
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double used = cpu_seconds(server.pid()) - before;
    // An accept that fails for want of handles leaves the client waiting and the listener ready,
    // so a plain retry would use a whole core, about 2 seconds here. The bound is a quarter of
    // that.
    EXPECT_LT(used, 0.5) << "CPU seconds in 2 s at the limit";
    // Closing the clients lets the server free its handles. It needs a moment to notice, so the
    // request below is repeated until it is answered or ten seconds have passed.
    for (const int fd : held) ::close(fd);
    engine::HttpClient client;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (status != 200 && std::chrono::steady_clock::now() < end) {
        status =
            test_support::http_call(client, Method::GET, server.http() + "/", {"Authorization: " + AUTH_VALUE}).status;
    }
    EXPECT_EQ(status, 200);
}

}  // namespace
