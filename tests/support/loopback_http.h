#pragma once
// A tiny server on an ephemeral loopback port for the network clients' tests:
// answers HTTP by the path ("/status/N", "/echo", "/delay/MS", "/drop") and
// echoes websocket messages on "/ws" ("close" makes it close with code 4000).
// It runs on its own thread, serves a bounded number of connections and stops
// with the object.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>
#include <boost/asio.hpp>
#include <boost/beast.hpp>

namespace test_support {

class LoopbackServer {
public:
    LoopbackServer() : _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        _port = _acceptor.local_endpoint().port();
        _thread = std::thread([this] { _run(); });
    }
    ~LoopbackServer() {
        _stop = true;
        boost::system::error_code ec;
        // Wake the accept with a connection of our own.
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket s(io);
        s.connect({boost::asio::ip::make_address("127.0.0.1"), _port}, ec);
        _thread.join();
        // Every serving thread ends before the sockets' context goes: their connections are shut
        // through a descriptor of our own, since a serving thread may be closing its socket object.
        for (int fd : _shut_fds) ::shutdown(fd, SHUT_RDWR);
        for (auto& t : _workers) t.join();
        for (int fd : _shut_fds) ::close(fd);
    }
    uint16_t port() const { return _port; }
    std::string http(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::string ws(const std::string& path) const { return "ws://127.0.0.1:" + std::to_string(_port) + path; }
    int connections() const { return _connections; }

private:
    static constexpr int MAX_CONNECTIONS = 200;

    void _run() {
        namespace beast = boost::beast;
        namespace http = beast::http;
        while (!_stop && _connections < MAX_CONNECTIONS) {
            boost::asio::ip::tcp::socket socket(_io);
            boost::system::error_code ec;
            _acceptor.accept(socket, ec);
            if (ec || _stop) break;
            ++_connections;
            auto owned = std::make_shared<boost::asio::ip::tcp::socket>(std::move(socket));
            _shut_fds.push_back(::dup(owned->native_handle()));
            _held.push_back(owned);
            _workers.emplace_back([owned] { _serve(*owned); });
        }
    }

    static void _serve(boost::asio::ip::tcp::socket& socket) {
        namespace beast = boost::beast;
        namespace http = beast::http;
        namespace websocket = beast::websocket;
        beast::flat_buffer buffer;
        for (int served = 0; served < 50; ++served) {
            http::request<http::string_body> req;
            boost::system::error_code ec;
            http::read(socket, buffer, req, ec);
            if (ec) return;
            const std::string target(req.target());
            if (websocket::is_upgrade(req)) {
                websocket::stream<boost::asio::ip::tcp::socket&> ws(socket);
                ws.accept(req, ec);
                for (int i = 0; i < 1000 && !ec; ++i) {
                    beast::flat_buffer b;
                    ws.read(b, ec);
                    if (ec) return;
                    std::string text = beast::buffers_to_string(b.data());
                    if (text == "close") {
                        ws.close(websocket::close_reason(static_cast<websocket::close_code>(4000), "asked"), ec);
                        // Drain until the client's answer ends the connection.
                        beast::flat_buffer rest;
                        ws.read(rest, ec);
                        return;
                    }
                    ws.text(ws.got_text());
                    ws.write(boost::asio::buffer(text), ec);
                }
                return;
            }
            http::response<http::string_body> res{http::status::ok, req.version()};
            if (target.rfind("/status/", 0) == 0) {
                res.result(static_cast<unsigned>(std::stoi(target.substr(8))));
            } else if (target.rfind("/delay/", 0) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(target.substr(7))));
            } else if (target == "/drop") {
                return;
            }
            std::string echoed = std::string(req.method_string()) + " " + target + "\n";
            for (const auto& field : req) {
                echoed += std::string(field.name_string()) + ": " + std::string(field.value()) + "\n";
            }
            echoed += "\n" + req.body();
            res.set("Location", "/made/42");
            if (res.result_int() != 204) res.body() = echoed;
            res.keep_alive(req.keep_alive());
            res.prepare_payload();
            http::write(socket, res, ec);
            if (ec || !req.keep_alive()) return;
        }
    }

    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    uint16_t _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connections{0};
    std::thread _thread;
    // Duplicates of the served sockets' descriptors, read by the destructor after _thread ends.
    std::vector<int> _shut_fds;
    std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> _held;
    std::vector<std::thread> _workers;
};

}  // namespace test_support
