/*
 * Accepts TCP connections, plain or over TLS, and serves HTTP on them until they close or become
 * lobby websockets. The accept loop gives each connection it takes an HttpSession, which reads one
 * request, has the Api answer it, and reads the next only after the reply is written. An upgrade
 * on /lobby moves the stream and its connection slot into a WsSession, which passes text messages
 * to the LobbyHub and queues what the hub sends back. Sessions own themselves through the shared
 * pointers held by their pending handlers, so a session is freed once nothing is outstanding. An
 * armed test fault can delay, replace or drop an answer before the Api sees the request.
 */
#include "net_server.h"

#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/post.hpp>

#include <cerrno>
#include <deque>
#include <iostream>
#include <type_traits>

#include "engine/platform/json_text.h"
#include "squad_check.h"

namespace server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// A longer message makes the read fail, which ends the lobby socket through _gone().
constexpr size_t MAX_WS_MESSAGE = 1'100'000;
constexpr size_t MAX_HTTP_BODY = 1'000'000;
constexpr size_t MAX_HTTP_HEADER = 16 * 1024;
// What may wait to be sent to one lobby socket; a client that reads slower than this is dropped.
constexpr size_t MAX_QUEUED_MESSAGES = 1024;
// Whichever of the two bounds is met first counts: 1024 messages of 100 bytes hold only about 100
// KB but already fill the queue.
constexpr size_t MAX_QUEUED_BYTES = 8 * 1024 * 1024;
// The kernel's send buffer of a lobby socket. Lobby traffic is small; without a bound the system
// lets a client that never reads park megabytes per socket before the queue above even grows.
constexpr int LOBBY_SEND_BUFFER = 128 * 1024;
// How long the accept loop rests when the process is out of file handles.
constexpr auto ACCEPT_REST = std::chrono::milliseconds(200);
// File handles kept from connections: the database's files, the spare, the runtime's own.
constexpr size_t RESERVED_FILES = 32;

// Connections the process can hold with its file limit (raised to the hard limit first).
size_t connection_limit() {
    // With a soft limit of 1024 and a hard limit of 4096, the soft limit is raised to 4096 and the
    // result is 4064. If the limit cannot be read, 1024 files are assumed; if it cannot be raised,
    // the soft limit stands.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024 - RESERVED_FILES;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    // Unlimited is taken as 1048576 files, so the count stays a usable number.
    const size_t files = limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : static_cast<size_t>(limit.rlim_cur);
    // With 64 files or fewer, half are kept back instead of the fixed reserve, which could leave
    // nothing or wrap below zero: 20 files give 10 connections, 65 give 33.
    return files > 2 * RESERVED_FILES ? files - RESERVED_FILES : files / 2;
}

using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Taken from the steady clock, so a change of the system's time cannot move it. The value is good
// only for measuring intervals.
int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lets HttpSession choose its TLS steps at compile time, so the plain version never compiles a
// handshake call its stream does not have.
template <typename Stream>
constexpr bool IS_TLS = std::is_same_v<Stream, TlsStream>;

// One lobby socket, plain or over TLS.
template <typename Stream>
class WsSession : public LobbySocket, public std::enable_shared_from_this<WsSession<Stream>> {
public:
    // The stream arrives already connected, and over TLS already past its handshake, because
    // HttpSession has read the upgrade request from it.
    WsSession(Stream stream, LobbyHub& hub, QuietLog& drops, NetServer::Slot slot)
        : _ws(std::move(stream)), _hub(hub), _drops(drops), _slot(std::move(slot)) {}

    // Completes the websocket handshake from the request already read, rather than reading one
    // from the stream. It is separate from the constructor because shared_from_this() works only
    // once a shared pointer owns the session.
    void start(Request request) {
        // The websocket layer does its own timing of handshake and idle peers, in place of the
        // stream's timer that HttpSession turned off before the move.
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        _ws.read_message_max(MAX_WS_MESSAGE);
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().set_option(asio::socket_base::send_buffer_size(LOBBY_SEND_BUFFER),
                                                         ignored);
        auto self = this->shared_from_this();
        _ws.async_accept(request, [self](beast::error_code ec) {
            if (ec) return;
            // Set before the hub is told, because send() ignores text while this is false and the
            // hub may answer from within opened().
            self->_open = true;
            self->_hub.opened(self.get());
            self->_read();
        });
    }
    // Queues the text and starts a write if none is running. Text for a socket that is not open or
    // is being dropped is discarded without notice.
    void send(std::string text) override {
        if (!_open || _dropping) return;
        // The message being written still counts, as it leaves the queue only when done. With
        // 8000000 bytes queued, a text of 388608 bytes just fits the 8388608 allowed; one byte
        // more drops the socket.
        if (_out.size() >= MAX_QUEUED_MESSAGES || _queued_bytes + text.size() > MAX_QUEUED_BYTES) {
            // Not read for too long: dropped, after the hub's current work (which may be sending to many).
            _drops.say(now_ms(), "lobby: a socket that does not read is dropped");
            // Set at once, so that later sends before the posted drop runs neither queue text nor
            // post a second drop.
            _dropping = true;
            asio::post(_ws.get_executor(), [self = this->shared_from_this()] { self->_drop(); });
            return;
        }
        _queued_bytes += text.size();
        _out.push_back(std::move(text));
        _write();
    }
    // Texts already queued go out first: while a write is running, the close is only noted, and
    // _write() carries it out once the queue is empty. The hub hears of the end later, when the
    // pending read fails.
    void close() override {
        if (!_open) return;
        _closing = true;
        if (!_writing) _do_close();
    }

private:
    // Keeps a single read outstanding and asks for the next message only after the hub has handled
    // this one, so messages from one socket reach the hub in order.
    void _read() {
        auto self = this->shared_from_this();
        _ws.async_read(_buffer, [self](beast::error_code ec, size_t) {
            if (ec) return self->_gone();
            // Copied out before the buffer is emptied for the next message.
            const std::string text = beast::buffers_to_string(self->_buffer.data());
            self->_buffer.consume(self->_buffer.size());
            // Binary messages are read and thrown away; only text reaches the hub.
            if (self->_ws.got_text()) self->_hub.message(self.get(), text);
            if (self->_open) self->_read();
        });
    }
    // A websocket stream allows one write at a time, so a call during a write returns and the
    // finished write picks up the rest. The text stays at the front of the deque meanwhile,
    // because the write refers to its bytes; appending to a deque does not move the elements
    // already there.
    void _write() {
        if (_writing || _out.empty() || !_open) return;
        _writing = true;
        _ws.text(true);
        auto self = this->shared_from_this();
        _ws.async_write(asio::buffer(_out.front()), [self](beast::error_code ec, size_t) {
            self->_writing = false;
            if (ec) return self->_gone();
            self->_queued_bytes -= self->_out.front().size();
            self->_out.pop_front();
            if (!self->_out.empty()) return self->_write();
            if (self->_closing) self->_do_close();
        });
    }
    void _do_close() {
        auto self = this->shared_from_this();
        _ws.async_close(websocket::close_code::normal, [self](beast::error_code) {});
    }
    // A failed read, a failed write and a drop can all lead here for the same socket. The _open
    // flag makes sure the hub is told once.
    void _gone() {
        if (!_open) return;
        _open = false;
        _hub.closed(this);
    }
    // Closes the TCP socket directly, since a websocket close frame would have to wait behind data
    // the client is not reading.
    void _drop() {
        beast::error_code ec;
        beast::get_lowest_layer(_ws).socket().close(ec);
        _out.clear();
        _queued_bytes = 0;
        _gone();
    }

    websocket::stream<Stream> _ws;
    LobbyHub& _hub;
    QuietLog& _drops;
    NetServer::Slot _slot;
    beast::flat_buffer _buffer;
    std::deque<std::string> _out;
    // The summed size of the texts in _out; it has to change together with the deque or the byte
    // bound in send() drifts.
    size_t _queued_bytes = 0;
    bool _dropping = false;
    bool _open = false;
    bool _writing = false;
    bool _closing = false;
};

// One HTTP connection, plain or over TLS; "/lobby" upgrades it to a lobby socket.
template <typename Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    // The TLS context is null for a plain session and must outlive a TLS one's setup; the
    // NetServer owns it.
    HttpSession(tcp::socket socket, NetServer& server, asio::ssl::context* tls, NetServer::Slot slot)
        : _stream(make_stream(std::move(socket), tls)), _server(server), _timer(server.io()), _slot(std::move(slot)) {}

    // Over TLS the handshake must finish within 30 seconds, so a client that connects and stays
    // silent does not hold its slot. A plain session goes straight to reading.
    void start() {
        if constexpr (IS_TLS<Stream>) {
            beast::get_lowest_layer(_stream).expires_after(std::chrono::seconds(30));
            auto self = this->shared_from_this();
            _stream.async_handshake(asio::ssl::stream_base::server, [self](beast::error_code ec) {
                if (ec) return self->_shut();
                self->_read();
            });
        } else {
            _read();
        }
    }

private:
    static Stream make_stream(tcp::socket socket, asio::ssl::context* tls) {
        if constexpr (IS_TLS<Stream>) {
            return Stream(std::move(socket), *tls);
        } else {
            (void)tls;
            return Stream(std::move(socket));
        }
    }

    void _read() {
        // A parser serves one message only, so each request gets a new one. The buffer is kept, as
        // it may already hold the start of the next request.
        _parser.emplace();
        _parser->body_limit(MAX_HTTP_BODY);
        _parser->header_limit(MAX_HTTP_HEADER);
        // Covers the wait for a request as well as its transfer, so an idle kept-alive connection
        // ends after 30 seconds.
        beast::get_lowest_layer(_stream).expires_after(std::chrono::seconds(30));
        auto self = this->shared_from_this();
        http::async_read(_stream, _buffer, *_parser, [self](beast::error_code ec, size_t) {
            if (ec == http::error::body_limit) return self->_refuse(http::status::payload_too_large);
            if (ec == http::error::header_limit) return self->_refuse(http::status::request_header_fields_too_large);
            if (ec) return self->_shut();
            self->_handle(self->_parser->release());
        });
    }

    // Answers a request too large to read, and ends the connection.
    void _refuse(http::status status) {
        // The request was not read to its end, so the reply uses HTTP/1.1 (11) rather than a
        // version taken from it.
        Response res{status, 11};
        res.set(http::field::connection, "close");
        res.set(http::field::content_type, "application/json");
        res.body() = nlohmann::json{{"error", status == http::status::payload_too_large ? "the body is too large"
                                                                                        : "the header is too large"}}
                         .dump();
        // Makes _write() shut the connection afterwards. The unread rest of the request would
        // otherwise be taken for the next one.
        res.keep_alive(false);
        res.prepare_payload();
        _write(std::move(res));
    }

    void _handle(Request req) {
        const std::string target(req.target());
        // Without a question mark, find() gives npos and the whole target is kept; "/lobby?x=1"
        // becomes "/lobby".
        const std::string path = target.substr(0, target.find('?'));
        if (websocket::is_upgrade(req)) {
            if (path != "/lobby") return _shut();
            // Checked before the handshake, so a client without the credential gets an ordinary
            // 401 and never reaches the hub.
            if (!_server.api().has_game_credential(req)) {
                Response res{http::status::unauthorized, req.version()};
                res.set(http::field::content_type, "application/json");
                res.body() = R"({"error":"credential needed"})";
                res.keep_alive(false);
                res.prepare_payload();
                return _write(std::move(res));
            }
            // The stream's deadline from _read() would otherwise still be running and could cut
            // off the lobby socket.
            beast::get_lowest_layer(_stream).expires_never();
            // Stream and slot move to the new session, so this one must not touch them again. It
            // starts no further operation and is freed when its last handler ends.
            std::make_shared<WsSession<Stream>>(std::move(_stream), _server.hub(), _server.drops(), std::move(_slot))
                ->start(std::move(req));
            return;
        }
        // Without the test knobs this path gets no special treatment and goes on to the Api like
        // any other.
        if (_server.test_knobs() && path == "/_test/fault" && req.method() == http::verb::post) {
            nlohmann::json body = engine::json_text::parse_or_discarded(req.body());
            NetServer::Fault f;
            // Fields that are absent keep the defaults of Fault, and a body that is not a JSON
            // object arms a fault made up of defaults alone.
            if (body.is_object()) {
                f.path_prefix = body.value("path", "");
                int64_t v = 0;
                if (read_integer(body, "status", v)) f.status = static_cast<int>(v);
                if (read_integer(body, "delay_ms", v)) f.delay_ms = static_cast<int>(v);
                if (read_integer(body, "times", v)) f.times = static_cast<int>(v);
                f.drop = body.value("drop", false);
                if (auto b = body.find("body"); b != body.end() && b->is_string()) f.body = b->get<std::string>();
                if (auto l = body.find("location"); l != body.end() && l->is_string()) {
                    f.location = l->get<std::string>();
                }
            }
            _server.arm(f);
            Response res{http::status::ok, req.version()};
            res.keep_alive(req.keep_alive());
            res.prepare_payload();
            return _write(std::move(res));
        }
        NetServer::Fault fault;
        if (_server.take_fault(path, fault)) {
            // Owns the request and a pointer to the session, because with a delay it runs after
            // _handle() has returned.
            auto act = [self = this->shared_from_this(), req = std::move(req), fault]() mutable {
                if (fault.drop) return self->_shut();
                // Status 0 means no made-up reply: after any delay, the request goes to the Api as
                // usual.
                if (fault.status != 0) {
                    Response res{static_cast<http::status>(fault.status), req.version()};
                    res.keep_alive(req.keep_alive());
                    if (!fault.body.empty()) {
                        res.set(http::field::content_type, "application/json");
                        res.body() = fault.body;
                    }
                    if (!fault.location.empty()) res.set(http::field::location, fault.location);
                    res.prepare_payload();
                    return self->_write(std::move(res));
                }
                self->_answer(req);
            };
            if (fault.delay_ms > 0) {
                _timer.expires_after(std::chrono::milliseconds(fault.delay_ms));
                _timer.async_wait([act = std::move(act)](beast::error_code) mutable { act(); });
            } else {
                act();
            }
            return;
        }
        _answer(req);
    }

    // The callback holds the session, so it stays alive if the Api replies only after this call
    // has returned.
    void _answer(const Request& req) {
        _server.api().handle(req, [self = this->shared_from_this()](Response res) { self->_write(std::move(res)); });
    }

    void _write(Response res) {
        // The write refers to the response until it finishes, so the handler shares ownership of
        // it.
        auto response = std::make_shared<Response>(std::move(res));
        auto self = this->shared_from_this();
        http::async_write(_stream, *response, [self, response](beast::error_code ec, size_t) {
            // Reading resumes only here, so replies leave in the order of the requests. A failed
            // write, or a reply that does not keep the connection alive, ends the session instead.
            if (ec || !response->keep_alive()) return self->_shut();
            self->_read();
        });
    }

    // Errors are ignored, since the peer may already be gone. With no new operation started, the
    // session is freed once its remaining handlers let go.
    void _shut() {
        beast::error_code ec;
        auto& socket = beast::get_lowest_layer(_stream).socket();
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
    }

    Stream _stream;
    NetServer& _server;
    asio::steady_timer _timer;
    NetServer::Slot _slot;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
};

}  // namespace

NetServer::NetServer(asio::io_context& io, Api& api, LobbyHub& hub, bool test_knobs)
    : _io(io), _api(api), _hub(hub), _test_knobs(test_knobs), _acceptor(io), _rest(io) {
    // The spare handle that _accept() gives up for a moment when the process has no others left.
    _spare_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    _max_connections = connection_limit();
}

// Each step runs only if the one before it succeeded, so the message returned belongs to the first
// failure.
bool NetServer::listen(const std::string& address, uint16_t port, std::string& error) {
    beast::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        error = "not an address: " + address;
        return false;
    }
    const tcp::endpoint endpoint(ip, port);
    _acceptor.open(endpoint.protocol(), ec);
    // Lets a restarted server bind its port while connections of the previous run still linger in
    // the system.
    if (!ec) _acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) _acceptor.bind(endpoint, ec);
    if (!ec) _acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Asked from the socket, because for port 0 the system picks the number during bind.
    _port = _acceptor.local_endpoint().port();
    _accept();
    return true;
}

// The new context replaces _tls only when everything has loaded; on failure the server keeps what
// it had. Accepted connections use TLS exactly when _tls is set.
bool NetServer::use_tls(const std::string& certificate_file, const std::string& key_file, std::string& error) {
    auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    beast::error_code ec;
    context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1,
                         ec);
    if (!ec) context->use_certificate_chain_file(certificate_file, ec);
    if (!ec) context->use_private_key_file(key_file, asio::ssl::context::pem, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    _tls = std::move(context);
    return true;
}

NetServer::~NetServer() {
    if (_spare_fd >= 0) ::close(_spare_fd);
}

// Uses up one of the armed fault's times if the path starts with its prefix; an empty prefix
// matches every path. Armed with 2 times, it applies to two matching requests and lets the third
// through.
bool NetServer::take_fault(const std::string& path, Fault& out) {
    if (_fault.times <= 0 || path.rfind(_fault.path_prefix, 0) != 0) return false;
    --_fault.times;
    out = _fault;
    return true;
}

// One accept is outstanding at a time. Its handler starts the next one, either directly or after
// the rest, and the loop ends when the acceptor is closed.
void NetServer::_accept() {
    _acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        // The accept reports system errors; compared by number.
        if (ec.value() == EMFILE || ec.value() == ENFILE) {
            // Out of file handles: the waiting client is told at once (its connection is taken with
            // the spare handle and closed), and the loop rests instead of failing in a spin.
            if (_spare_fd >= 0) {
                ::close(_spare_fd);
                // The failed accept left the client in the system's queue, and the handle just
                // closed makes room to take it.
                const int fd = ::accept4(_acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) ::close(fd);
                // Opened again straight away, so that it is there for the next shortage.
                _spare_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            }
            if (!_rest_reported) std::fprintf(stderr, "game_server: out of file handles; new clients wait\n");
            _rest_reported = true;
            _rest.expires_after(ACCEPT_REST);
            _rest.async_wait([this](beast::error_code wait_error) {
                if (!wait_error && _acceptor.is_open()) _accept();
            });
            return;
        }
        // The handle shortage is over, so a later one is reported again; until then it is printed
        // once, not every 200 ms.
        _rest_reported = false;
        // Compared before this connection takes its slot, so with a limit of 4064 the connection
        // that finds 4064 open is closed.
        if (!ec && *_connections >= _max_connections) {
            // Full: told at once, so that it may try again, rather than left waiting.
            if (!_full_reported) {
                std::fprintf(stderr, "game_server: %zu connections open, the most it takes; new clients are closed\n",
                             _max_connections);
            }
            _full_reported = true;
            beast::error_code ignored;
            socket.close(ignored);
        } else if (!ec) {
            _full_reported = false;
            // Taken before the session is built and moved into it, so the slot goes wherever the
            // connection goes, including into a WsSession.
            Slot slot(_connections);
            if (_tls) {
                std::make_shared<HttpSession<TlsStream>>(std::move(socket), *this, _tls.get(), std::move(slot))
                    ->start();
            } else {
                std::make_shared<HttpSession<beast::tcp_stream>>(std::move(socket), *this, nullptr, std::move(slot))
                    ->start();
            }
        }
        if (_acceptor.is_open()) _accept();
    });
}

}  // namespace server
