/*
 * Runs a websocket connection, plain or over TLS, without a thread of its own for the handlers:
 * they run only inside poll() and drop(). connect_to_url() builds an Impl for the kind of address
 * and starts a chain of resolve, connect, TLS handshake if needed, and websocket handshake. After
 * that a read loop fills the client's packet queue, while send_text() feeds a queue written one
 * message at a time. Handlers hold the Impl by shared pointer and reach the client through owner,
 * which drop() clears. A failure at any step ends in fail(), which closes the connection once.
 */
#include "engine/platform/websocket_client.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <optional>
#include <type_traits>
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
    bool tls = false;
    std::string host;
    std::string port;
    std::string target;
};

bool parse_ws_url(const std::string& url, ParsedUrl& out) {
    out.tls = url.rfind("wss://", 0) == 0;
    const std::string scheme = out.tls ? "wss://" : "ws://";
    if (url.rfind(scheme, 0) != 0) return false;
    const std::string default_port = out.tls ? "443" : "80";
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (authority.empty()) return false;
    // An IPv6 address has colons of its own, so it stands in brackets: "[::1]:9000" gives host
    // "::1" and port "9000".
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        out.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        out.port = after.size() > 1 && after[0] == ':' ? after.substr(1) : default_port;
    } else {
        const size_t colon = authority.rfind(':');
        out.host = authority.substr(0, colon);
        out.port = colon == std::string::npos ? default_port : authority.substr(colon + 1);
    }
    return !out.host.empty() && !out.port.empty();
}
}  // namespace

// Lives in shared ownership so that handlers still queued when the client goes see it torn down.
// The stream's own part (plain or over TLS) is StreamImpl below.
struct WebSocketClient::Impl : std::enable_shared_from_this<WebSocketClient::Impl> {
    using State = WebSocketClient::State;
    virtual ~Impl() = default;

    asio::io_context io;
    tcp::resolver resolver{io};
    beast::flat_buffer buffer;
    // The front message is the one being written and must stay in place until its write ends,
    // since asio does not copy it. Adding at the back of a deque does not move it.
    std::deque<std::string> outgoing;
    bool writing = false;
    bool close_requested = false;
    websocket::close_reason pending_close;
    // Null once the client has dropped this connection. Handlers can still run after that, so they
    // check it before they touch the client.
    WebSocketClient* owner = nullptr;
    ParsedUrl url;
    std::vector<std::string> headers;
    size_t max_message = 16 * 1024 * 1024;
    // Outlives the stream that uses it (the derived part goes first).
    std::unique_ptr<asio::ssl::context> tls;

    virtual void start() = 0;
    virtual void write_next() = 0;
    virtual void do_close() = 0;
    virtual void close_socket() = 0;
    virtual void set_read_max(size_t bytes) = 0;

    // Needs an owner, as do set_closed() and push_packet(); their callers check first.
    void set_state(State state) { owner->_state = state; }
    bool is_open() const { return owner != nullptr && owner->_state == State::OPEN; }
    void set_closed(int code, std::string reason) {
        owner->_close_code = code;
        owner->_close_reason = std::move(reason);
        owner->_state = State::CLOSED;
    }
    void push_packet(std::string data, bool is_text) { owner->_packets.push_back(Packet{std::move(data), is_text}); }

    void fail(const char* what, const beast::error_code& ec) {
        // Closing the socket makes other pending operations fail as well. Only the first failure
        // sets the close code and reason; later ones find the state CLOSED and stop here.
        if (owner == nullptr || owner->_state == State::CLOSED) return;
        // A normal close and a cancelled operation are not worth a log line, but they still finish
        // the connection.
        if (ec != websocket::error::closed && ec != asio::error::operation_aborted) {
            log::debug(LOG_DOMAIN, "websocket {}: {}", what, ec.message());
        }
        finish();
    }
    virtual void finish() = 0;
};

namespace {

// Whatever is not the plain TCP stream counts as TLS.
template <typename Stream>
constexpr bool IS_TLS = !std::is_same_v<Stream, beast::tcp_stream>;

template <typename Stream>
struct StreamImpl : WebSocketClient::Impl {
    explicit StreamImpl(std::unique_ptr<asio::ssl::context> context) {
        tls = std::move(context);
        if constexpr (IS_TLS<Stream>) {
            ws.emplace(io, *tls);
        } else {
            ws.emplace(io);
        }
    }

    // Optional because the two kinds of stream take different constructor arguments, so it is
    // filled in the constructor's body.
    std::optional<websocket::stream<Stream>> ws;

    // Each handler captures this, which keeps the stream alive until the handler has run.
    std::shared_ptr<StreamImpl> self_ptr() { return std::static_pointer_cast<StreamImpl>(shared_from_this()); }

    void finish() override {
        if (owner == nullptr) return;
        const auto& reason = ws->reason();
        // The peer's close frame supplies the code. Without one, as when the connection breaks or
        // was never made, the code is -1.
        set_closed(reason.code == websocket::close_code::none ? -1 : static_cast<int>(reason.code),
                   std::string(reason.reason.c_str()));
        close_socket();
    }

    void close_socket() override {
        // The socket may already be closed or never have been opened, so the error means nothing
        // here.
        beast::error_code ignored;
        beast::get_lowest_layer(*ws).socket().close(ignored);
    }
    void set_read_max(size_t bytes) override { ws->read_message_max(bytes); }

    void start() override {
        auto self = self_ptr();
        resolver.async_resolve(url.host, url.port, [self](beast::error_code ec, tcp::resolver::results_type results) {
            if (ec) return self->fail("resolve", ec);
            // The ten seconds start after the name is resolved and cover both the connect and the
            // TLS handshake.
            beast::get_lowest_layer(*self->ws).expires_after(std::chrono::seconds(10));
            beast::get_lowest_layer(*self->ws).async_connect(
                results, [self](beast::error_code ec2, const tcp::endpoint&) {
                    if (ec2) return self->fail("connect", ec2);
                    if constexpr (IS_TLS<Stream>) {
                        // Must come before the handshake, which is when the certificate is checked
                        // against these settings.
                        if (!self->prepare_tls())
                            return self->fail("tls", beast::error_code(asio::error::invalid_argument));
                        self->ws->next_layer().async_handshake(asio::ssl::stream_base::client,
                                                               [self](beast::error_code ec3) {
                                                                   if (ec3) return self->fail("tls handshake", ec3);
                                                                   self->handshake();
                                                               });
                    } else {
                        self->handshake();
                    }
                });
        });
    }

    // The server's certificate must name the host (a name or an address), and the host is
    // named to the server so that it can pick its certificate.
    bool prepare_tls() {
        if constexpr (IS_TLS<Stream>) {
            SSL* ssl = ws->next_layer().native_handle();
            X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
            beast::error_code ec;
            // Parsing tells an address from a name. An address is compared with the addresses in
            // the certificate and is not sent as the server name, which can only be a host name.
            asio::ip::make_address(url.host, ec);
            if (!ec) return X509_VERIFY_PARAM_set1_ip_asc(param, url.host.c_str()) == 1;
            // "*.example.com" may still match, but a wildcard for part of a label, such as
            // "w*.example.com", may not.
            X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
            return X509_VERIFY_PARAM_set1_host(param, url.host.c_str(), 0) == 1 &&
                   SSL_set_tlsext_host_name(ssl, url.host.c_str()) == 1;
        }
        return true;
    }

    void handshake() {
        auto self = self_ptr();
        // From here the websocket layer keeps its own time-outs, and the TCP stream's timer must
        // not run beside them.
        beast::get_lowest_layer(*ws).expires_never();
        ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws->read_message_max(max_message);
        // The lines are copied into the decorator. "X-Key:  abc" sets X-Key to "abc", "X-Key:"
        // sets it to nothing, and a line without a colon is skipped. set() replaces a field of the
        // same name that is already in the request.
        ws->set_option(websocket::stream_base::decorator([lines = headers](websocket::request_type& request) {
            for (const std::string& line : lines) {
                const size_t colon = line.find(':');
                if (colon == std::string::npos) continue;
                const size_t value = line.find_first_not_of(' ', colon + 1);
                request.set(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
            }
        }));
        std::string host = url.host + ":" + url.port;
        ws->async_handshake(host, url.target, [self](beast::error_code ec3) {
            if (ec3) return self->fail("handshake", ec3);
            // A handshake that succeeded just before drop() still has its handler run there,
            // without an owner.
            if (self->owner == nullptr) return;
            if (self->close_requested) {
                self->set_state(State::CLOSING);
                self->do_close();
                return;
            }
            self->set_state(State::OPEN);
            self->read();
            self->write_next();
        });
    }

    void read() {
        auto self = self_ptr();
        ws->async_read(buffer, [self](beast::error_code ec, size_t) {
            if (ec) return self->fail("read", ec);
            if (self->owner == nullptr) return;
            // got_text() tells of the message just read, so it is asked before the next read
            // starts.
            self->push_packet(beast::buffers_to_string(self->buffer.data()), self->ws->got_text());
            // async_read appends to the buffer; without this the next packet would begin with this
            // one's bytes.
            self->buffer.consume(self->buffer.size());
            self->read();
        });
    }

    void write_next() override {
        // The stream allows one write at a time. A call during a write does nothing, because that
        // write's handler calls again when it is done.
        if (writing || outgoing.empty() || owner == nullptr || !is_open()) return;
        writing = true;
        ws->text(true);
        auto self = self_ptr();
        ws->async_write(asio::buffer(outgoing.front()), [self](beast::error_code ec, size_t) {
            self->writing = false;
            if (ec) return self->fail("write", ec);
            self->outgoing.pop_front();
            // close() leaves the closing to this handler when it finds a write under way.
            if (self->close_requested && self->outgoing.empty()) {
                self->do_close();
            } else {
                self->write_next();
            }
        });
    }

    void do_close() override {
        auto self = self_ptr();
        ws->async_close(pending_close, [self](beast::error_code ec) {
            if (ec) return self->fail("close", ec);
            // The read loop ends with "closed" once the peer answers; a peer that never does
            // is dropped by the stream's own time-out.
        });
    }
};

}  // namespace

WebSocketClient::WebSocketClient() = default;

WebSocketClient::~WebSocketClient() {
    drop();
}

// Starts the connection and returns before it is made; true means only that the address was usable
// and the attempt has begun. An earlier connection is dropped first, and its unread packets and
// close code are cleared.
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
    if (parsed.tls) {
        // The server's certificate is checked against the system's authorities (and the extra one).
        auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
        beast::error_code ec;
        context->set_default_verify_paths(ec);
        if (!_extra_ca_file.empty()) context->load_verify_file(_extra_ca_file, ec);
        if (ec) {
            log::error(LOG_DOMAIN, "the authority for secure websockets cannot be read: {}", ec.message());
            _state = State::CLOSED;
            return false;
        }
        context->set_verify_mode(asio::ssl::verify_peer);
        _impl = std::make_shared<StreamImpl<beast::ssl_stream<beast::tcp_stream>>>(std::move(context));
    } else {
        _impl = std::make_shared<StreamImpl<beast::tcp_stream>>(nullptr);
    }
    _impl->owner = this;
    _impl->url = parsed;
    // A copy, so headers changed later do not affect this connection.
    _impl->headers = _headers;
    _state = State::CONNECTING;
    _impl->start();
    return true;
}

void WebSocketClient::poll() {
    if (!_impl) return;
    _impl->io.poll();
    // An io_context that runs out of work stops, and later polls would then do nothing until it is
    // restarted.
    _impl->io.restart();
}

// True means that the message is queued, not that it has been sent; poll() must keep being called
// for the write to finish. Before OPEN and after close() the message is refused.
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
    // While still connecting, only the request is recorded, and the handshake's handler acts on
    // it.
    if (_state == State::OPEN) {
        _state = State::CLOSING;
        if (!_impl->writing && _impl->outgoing.empty()) _impl->do_close();
    }
}

void WebSocketClient::drop() {
    if (!_impl) return;
    // Cleared first, so that the handlers run below cannot change the client, which may be in its
    // destructor.
    _impl->owner = nullptr;
    _impl->close_socket();
    _impl->resolver.cancel();
    // The aborted handlers hold the stream: run them now, so that none is left holding it.
    _impl->io.restart();
    // Returns as soon as no work is left; the limit keeps a handler that never comes from blocking
    // the caller. The io_context belongs to the Impl that its queued handlers hold, so handlers
    // left inside would keep both alive.
    _impl->io.run_for(std::chrono::milliseconds(500));
    _impl->io.stop();
    _impl.reset();
    _state = State::CLOSED;
}

// There must be a packet waiting, as front() on an empty queue is undefined. Packets stay readable
// after drop(), until the next connect_to_url().
WebSocketClient::Packet WebSocketClient::get_packet() {
    Packet p = std::move(_packets.front());
    _packets.pop_front();
    return p;
}

void WebSocketClient::set_max_message_size(size_t bytes) {
    if (!_impl) return;
    // Kept as well as applied, because the handshake sets the stream's limit again from
    // max_message.
    _impl->max_message = bytes;
    _impl->set_read_max(bytes);
}

}  // namespace engine
