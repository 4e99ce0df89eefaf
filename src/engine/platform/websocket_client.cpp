#include "engine/platform/websocket_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::string_view LOG_DOMAIN = "net";
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct ParsedUrl {
    std::string host;
    std::string port;
    std::string target;
};

bool parse_ws_url(const std::string& url, ParsedUrl& out) {
    const std::string scheme = "ws://";
    if (url.rfind(scheme, 0) != 0) return false;
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (authority.empty()) return false;
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        out.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        out.port = after.size() > 1 && after[0] == ':' ? after.substr(1) : "80";
    } else {
        const size_t colon = authority.rfind(':');
        out.host = authority.substr(0, colon);
        out.port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
    }
    return !out.host.empty() && !out.port.empty();
}
}  // namespace

// Lives in shared ownership so that handlers still queued when the client goes see it torn down.
struct WebSocketClient::Impl : std::enable_shared_from_this<WebSocketClient::Impl> {
    asio::io_context io;
    tcp::resolver resolver{io};
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;
    std::deque<std::string> outgoing;
    bool writing = false;
    bool close_requested = false;
    websocket::close_reason pending_close;
    WebSocketClient* owner = nullptr;
    ParsedUrl url;
    size_t max_message = 16 * 1024 * 1024;

    void fail(const char* what, const beast::error_code& ec) {
        if (owner == nullptr || owner->_state == State::CLOSED) return;
        if (ec != websocket::error::closed && ec != asio::error::operation_aborted) {
            log::debug(LOG_DOMAIN, "websocket {}: {}", what, ec.message());
        }
        finish();
    }
    void finish() {
        if (owner == nullptr) return;
        const auto& reason = ws.reason();
        owner->_close_code = reason.code == websocket::close_code::none ? -1 : static_cast<int>(reason.code);
        owner->_close_reason = std::string(reason.reason.c_str());
        owner->_state = State::CLOSED;
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

    void start() {
        auto self = shared_from_this();
        resolver.async_resolve(url.host, url.port, [self](beast::error_code ec, tcp::resolver::results_type results) {
            if (ec) return self->fail("resolve", ec);
            beast::get_lowest_layer(self->ws).expires_after(std::chrono::seconds(10));
            beast::get_lowest_layer(self->ws).async_connect(
                results, [self](beast::error_code ec2, const tcp::endpoint&) {
                    if (ec2) return self->fail("connect", ec2);
                    beast::get_lowest_layer(self->ws).expires_never();
                    self->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
                    self->ws.read_message_max(self->max_message);
                    std::string host = self->url.host + ":" + self->url.port;
                    self->ws.async_handshake(host, self->url.target, [self](beast::error_code ec3) {
                        if (ec3) return self->fail("handshake", ec3);
                        if (self->owner == nullptr) return;
                        if (self->close_requested) {
                            self->owner->_state = State::CLOSING;
                            self->do_close();
                            return;
                        }
                        self->owner->_state = State::OPEN;
                        self->read();
                        self->write_next();
                    });
                });
        });
    }

    void read() {
        auto self = shared_from_this();
        ws.async_read(buffer, [self](beast::error_code ec, size_t) {
            if (ec) return self->fail("read", ec);
            if (self->owner == nullptr) return;
            Packet p;
            p.data = beast::buffers_to_string(self->buffer.data());
            p.is_text = self->ws.got_text();
            self->buffer.consume(self->buffer.size());
            self->owner->_packets.push_back(std::move(p));
            self->read();
        });
    }

    void write_next() {
        if (writing || outgoing.empty() || owner == nullptr || owner->_state != State::OPEN) return;
        writing = true;
        ws.text(true);
        auto self = shared_from_this();
        ws.async_write(asio::buffer(outgoing.front()), [self](beast::error_code ec, size_t) {
            self->writing = false;
            if (ec) return self->fail("write", ec);
            self->outgoing.pop_front();
            if (self->close_requested && self->outgoing.empty()) {
                self->do_close();
            } else {
                self->write_next();
            }
        });
    }

    void do_close() {
        auto self = shared_from_this();
        ws.async_close(pending_close, [self](beast::error_code ec) {
            if (ec) return self->fail("close", ec);
            // The read loop ends with "closed" once the peer answers; a peer that never does
            // is dropped by the stream's own time-out.
        });
    }
};

WebSocketClient::WebSocketClient() = default;

WebSocketClient::~WebSocketClient() {
    drop();
}

bool WebSocketClient::connect_to_url(const std::string& url) {
    if (_impl) drop();
    _packets.clear();
    _close_code = -1;
    _close_reason.clear();
    ParsedUrl parsed;
    if (!parse_ws_url(url, parsed)) {
        log::error(LOG_DOMAIN, "not a websocket address the client can use");
        _state = State::CLOSED;
        return false;
    }
    _impl = std::make_shared<Impl>();
    _impl->owner = this;
    _impl->url = parsed;
    _state = State::CONNECTING;
    _impl->start();
    return true;
}

void WebSocketClient::poll() {
    if (!_impl) return;
    _impl->io.poll();
    _impl->io.restart();
}

bool WebSocketClient::send_text(std::string text) {
    if (!_impl || _state != State::OPEN || _impl->close_requested) return false;
    _impl->outgoing.push_back(std::move(text));
    _impl->write_next();
    return true;
}

void WebSocketClient::close(int code, const std::string& reason) {
    if (!_impl || _state == State::CLOSED || _impl->close_requested) return;
    _impl->close_requested = true;
    _impl->pending_close = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
    if (_state == State::OPEN) {
        _state = State::CLOSING;
        if (!_impl->writing && _impl->outgoing.empty()) _impl->do_close();
    }
}

void WebSocketClient::drop() {
    if (!_impl) return;
    _impl->owner = nullptr;
    beast::error_code ignored;
    beast::get_lowest_layer(_impl->ws).socket().close(ignored);
    _impl->resolver.cancel();
    // The aborted handlers hold the stream: run them now, so that none is left holding it.
    _impl->io.restart();
    _impl->io.run_for(std::chrono::milliseconds(500));
    _impl->io.stop();
    _impl.reset();
    _state = State::CLOSED;
}

WebSocketClient::Packet WebSocketClient::get_packet() {
    Packet p = std::move(_packets.front());
    _packets.pop_front();
    return p;
}

void WebSocketClient::set_max_message_size(size_t bytes) {
    if (!_impl) return;
    _impl->max_message = bytes;
    _impl->ws.read_message_max(bytes);
}

}  // namespace engine
