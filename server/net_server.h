#pragma once
// The listening side: HTTP sessions answered by the API, "/lobby" upgraded to
// websocket sessions handed to the lobby hub (the upgrade needs the game's
// credential), all on one thread. Requests too large are answered 413 or 431;
// a lobby socket whose client does not read is dropped once its queue is full.
// Connections are held below the process's file limit, keeping handles for the
// database and the rest: beyond that a new client is closed at once. Out of file
// handles all the same, the accept loop rests and turns the waiting client away. With test
// knobs on, "POST /_test/fault" arms a fault for the next requests whose path
// begins with a prefix: a status (with a body and a "location" of its own), a
// delay, or a dropped connection.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "api.h"
#include "lobby_hub.h"
#include "quiet_log.h"

namespace server {

class NetServer {
public:
    struct Fault {
        std::string path_prefix;
        int status = 0;
        // Sent with the status in place of the real answer.
        std::string body;
        std::string location;
        int delay_ms = 0;
        bool drop = false;
        int times = 0;
    };

    NetServer(boost::asio::io_context& io, Api& api, LobbyHub& hub, bool test_knobs);
    ~NetServer();
    // Serves HTTPS and secure websockets with this certificate chain and key (PEM files)
    // instead of plain ones; false with a message when they cannot be used.
    bool use_tls(const std::string& certificate_file, const std::string& key_file, std::string& error);
    // Binds and listens; false with a message when the address cannot be used.
    bool listen(const std::string& address, uint16_t port, std::string& error);
    uint16_t port() const { return _port; }

    // The fault for a request's path, used up by one; none when nothing is armed for it.
    bool take_fault(const std::string& path, Fault& out);
    bool test_knobs() const { return _test_knobs; }
    void arm(const Fault& fault) { _fault = fault; }
    Api& api() { return _api; }
    LobbyHub& hub() { return _hub; }
    boost::asio::io_context& io() { return _io; }
    // Where dropped lobby sockets are told, at a rate no client can raise.
    QuietLog& drops() { return _drops; }

    // Counts one open connection while it lives (moved from the HTTP session to its lobby socket).
    class Slot {
    public:
        Slot() = default;
        explicit Slot(std::shared_ptr<size_t> count) : _count(std::move(count)) { ++*_count; }
        Slot(Slot&& other) noexcept = default;
        Slot& operator=(Slot&& other) noexcept {
            std::swap(_count, other._count);
            return *this;
        }
        ~Slot() {
            if (_count) --*_count;
        }

    private:
        std::shared_ptr<size_t> _count;
    };

private:
    void _accept();

    boost::asio::io_context& _io;
    Api& _api;
    LobbyHub& _hub;
    bool _test_knobs;
    boost::asio::ip::tcp::acceptor _acceptor;
    uint16_t _port = 0;
    Fault _fault;
    std::unique_ptr<boost::asio::ssl::context> _tls;
    boost::asio::steady_timer _rest;
    bool _rest_reported = false;
    // Open connections, and the most taken at once.
    std::shared_ptr<size_t> _connections = std::make_shared<size_t>(0);
    size_t _max_connections = 0;
    bool _full_reported = false;
    QuietLog _drops;
    // Held so that a client can be turned away when no other handle is left.
    int _spare_fd = -1;
};

}  // namespace server
