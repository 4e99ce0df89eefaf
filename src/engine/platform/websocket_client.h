#pragma once
// A websocket client over Boost.Beast, driven by poll() once per frame: the
// socket's work runs inside poll, so nothing blocks and nothing runs on
// another thread. Whole messages arrive as packets in order.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebSocketClient {
public:
    enum class State { CONNECTING, OPEN, CLOSING, CLOSED };

    struct Packet {
        std::string data;
        bool is_text = true;
    };

    WebSocketClient();
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting to a "ws://host[:port]/path" or "wss://host[:port]/path" address; false
    // (state CLOSED) when the address cannot be used. A secure one checks the server's certificate
    // against the system's authorities and names the host to it.
    bool connect_to_url(const std::string& url);
    // Header lines ("Name: value") sent with the opening handshake of later connections.
    void set_headers(std::vector<std::string> lines) { _headers = std::move(lines); }
    // A PEM file of one more authority that secure connections trust (a deployment's own); none when empty.
    void set_extra_ca_file(std::string path) { _extra_ca_file = std::move(path); }
    // Runs the socket's pending work; the state and the packets change only here.
    void poll();

    State state() const { return _state; }
    // Queues a text message; false unless open.
    bool send_text(std::string text);
    // Starts the closing handshake (or drops a socket that is still connecting).
    void close(int code = 1000, const std::string& reason = {});
    // Ends the connection at once, without a closing handshake.
    void drop();

    // The peer's close code once closed; -1 when none was received.
    int close_code() const { return _close_code; }
    const std::string& close_reason() const { return _close_reason; }

    size_t available_packet_count() const { return _packets.size(); }
    // The oldest waiting packet; call only while one is available.
    Packet get_packet();

    // Messages longer than this end the connection (Beast's read limit).
    void set_max_message_size(size_t bytes);

    // The connection's state, plain or over TLS (defined with the client).
    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
    State _state = State::CLOSED;
    int _close_code = -1;
    std::string _close_reason;
    std::deque<Packet> _packets;
    std::string _extra_ca_file;
    std::vector<std::string> _headers;
    friend struct Impl;
};

}  // namespace engine
