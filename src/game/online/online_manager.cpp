/*
 * Keeps track of whether the game server can be reached and carries requests to it. start() picks
 * the environment, reads the override, creates the channels and launches the connection tests;
 * before that _channel() gives null and _send() returns an empty response. Test results pass
 * through update_status(), which stores the state and wakes the tasks waiting on it. A failed
 * test, or a transport failure that _note_transport() sees on a connected environment, leads
 * through _reconnect_later() to a new test.
 */
#include "game/online/online_manager.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/signal_awaiter.h"
#include "engine/platform/json_text.h"
#include "game/build_settings.h"
#include "game/data/text_mark.h"
#include "game/online/credential_file.h"

namespace game {

namespace {

constexpr std::string_view LOG = "net";

// Polls the HTTP client once per frame, paused or not.
class HttpPoller : public engine::Node {
public:
    explicit HttpPoller(engine::HttpClient& http) : Node("OnlineManagerPoller"), _http(http) {
        set_pause_mode(PauseMode::ALWAYS);
    }

protected:
    void process(double) override { _http.poll(); }

private:
    engine::HttpClient& _http;
};

// Strips white space at both ends, including the carriage return getline() can leave from a file
// with Windows line ends. The casts matter because isspace() is undefined for negative values,
// which bytes above 127 have where char is signed.
std::string trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

}  // namespace

OnlineManager::Options OnlineManager::Options::from_build() {
    // Fields not set here, such as player, lookup, open_link and debug_build, keep their defaults
    // until the caller fills them.
    Options o;
    o.production_http = std::string(build_settings::SERVER_HTTP);
    o.development_http = std::string(build_settings::DEV_SERVER_HTTP);
    o.production_ws = std::string(build_settings::SERVER_WS);
    o.development_ws = std::string(build_settings::DEV_SERVER_WS);
    o.auth = std::string(build_settings::SERVER_AUTH);
    o.store_url = std::string(build_settings::STORE_URL);
    o.feedback_url = std::string(build_settings::FEEDBACK_URL);
    o.content_dir = std::string(build_settings::CONTENT_DIR);
    o.features = BuildFeatures::from_build();
    return o;
}

// The header is built from _options, not from the moved-from parameter. This relies on _options
// being declared before _required_headers, since members are initialised in declaration order.
OnlineManager::OnlineManager(engine::SceneTree& tree, Options options)
    : _tree(tree), _options(std::move(options)), _required_headers{"Authorization: Basic " + _options.auth} {}

OnlineManager::~OnlineManager() {
    // Tasks waiting on channels go before the channels do.
    _tasks.shutdown();
    // The poller holds a reference to _http, so it has to leave the tree before that member is
    // destroyed.
    if (engine::Node* poller = _poller.get()) {
        if (poller->parent() != nullptr) poller->parent()->remove_child(poller);
    }
}

std::string OnlineManager::environment_name(ServerEnvironment env) {
    return env == ServerEnvironment::PRODUCTION ? mark_text("PRODUCTION") : mark_text("DEVELOPMENT");
}

bool OnlineManager::uses_dev_server() const {
    return _options.debug_build || _options.features.has("dev_server");
}

void OnlineManager::start() {
    if (!_options.has_display) return;
    connection_state[ServerEnvironment::PRODUCTION] = ConnectionState::NOT_STARTED;
    connection_state[ServerEnvironment::DEVELOPMENT] = ConnectionState::NOT_STARTED;
    environment = uses_dev_server() ? ServerEnvironment::DEVELOPMENT : ServerEnvironment::PRODUCTION;
    if (_options.debug_build) _read_dev_auth();
    // Read before the tests start, so that their addresses already use the override.
    _read_override_file();

    _channels[Channel::STATUS] = std::make_unique<engine::HttpRequest>(_http, _options.status_timeout);
    for (Channel c : {Channel::SQUAD_FETCH, Channel::SQUAD_UPLOAD, Channel::PLAYER, Channel::WEEKLY, Channel::LOBBY}) {
        _channels[c] = std::make_unique<engine::HttpRequest>(_http, _options.request_timeout);
    }
    _poller = engine::Handle<engine::Node>(_tree.root().emplace_child<HttpPoller>(_http));

    // Connected before the first test so that its outcome is logged. A server that is down for two
    // tests and then answers logs: testing, not connected, (silent retry), connected.
    _connections += status_updated.connect([this](ServerEnvironment env, ConnectionState state) {
        const std::string name = environment_name(env);
        const std::string base = resolve_url("", env);
        const auto logged = _logged_outcome.find(env);
        const bool settled = state == ConnectionState::CONNECTED || state == ConnectionState::NOT_CONNECTED;
        // While the last outcome said is a failure, the retries are not said again.
        if (state == ConnectionState::TESTING && logged != _logged_outcome.end() &&
            logged->second == ConnectionState::NOT_CONNECTED)
            return;
        if (settled && logged != _logged_outcome.end() && logged->second == state) return;
        if (settled) _logged_outcome[env] = state;
        switch (state) {
            case ConnectionState::TESTING:
                engine::log::info(LOG, "Testing connection to server '{}' ({})", name, base);
                break;
            case ConnectionState::CONNECTED: engine::log::info(LOG, "Server '{}' ({}) connected", name, base); break;
            case ConnectionState::NOT_CONNECTED:
                engine::log::info(LOG, "Server '{}' ({}) not connected", name, base);
                break;
            case ConnectionState::NOT_STARTED: break;
        }
    });

    if (uses_dev_server()) request_status_update(ServerEnvironment::DEVELOPMENT);
    // Production is tested even when development is the current environment. Both tests share the
    // STATUS channel, so one waits for the other.
    request_status_update(ServerEnvironment::PRODUCTION);
    // Set before the signal: wait_until_connected() awaits got_ready only while this is false, and
    // a caller arriving after the emission would otherwise wait for a signal already gone.
    is_ready = true;
    got_ready.emit();
}

void OnlineManager::_read_dev_auth() {
    const CredentialFile file = CredentialFile::read(_options.content_dir / DEV_AUTH_FILE);
    if (file.problem == CredentialFile::Problem::NOT_BASE64) {
        engine::log::warning(LOG, "{} is not Base64 text; ignored", DEV_AUTH_FILE);
    }
    if (file.value) _required_headers_dev = {"Authorization: Basic " + *file.value};
}

// The first line replaces the HTTP base, the second the web socket base. A missing or blank line
// leaves that override empty, and the build's address stays in use.
void OnlineManager::_read_override_file() {
    std::ifstream in(_options.working_dir / OVERRIDE_FILE);
    if (!in) return;
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    _server_address_override = trim(first);
    _server_ws_override = trim(second);
    engine::log::info(LOG, "Found Server Overrides {} {}", _server_address_override, _server_ws_override);
}

// Plain joining, so url brings its own leading slash and "" yields the bare base. With an
// override, the tests of both environments reach the same server.
std::string OnlineManager::resolve_url(const std::string& url, ServerEnvironment env) const {
    if (!_server_address_override.empty()) return _server_address_override + url;
    return (env == ServerEnvironment::PRODUCTION ? _options.production_http : _options.development_http) + url;
}

std::string OnlineManager::get_ws_url(const std::string& url) const {
    if (!_server_ws_override.empty()) return _server_ws_override + url;
    return (environment == ServerEnvironment::PRODUCTION ? _options.production_ws : _options.development_ws) + url;
}

OnlineManager::ConnectionState OnlineManager::state_of(ServerEnvironment env) const {
    auto it = connection_state.find(env);
    return it == connection_state.end() ? ConnectionState::NOT_STARTED : it->second;
}

bool OnlineManager::is_connected_to_server() const {
    return state_of(environment) == ConnectionState::CONNECTED;
}

// Loops because status_updated also fires for the other environment: a production result while
// development is still TESTING must not end the wait. NOT_CONNECTED does end it with false,
// although retries go on in the background.
engine::Task<bool> OnlineManager::wait_until_connected() {
    if (!is_ready) co_await got_ready;
    while (state_of(environment) == ConnectionState::NOT_STARTED || state_of(environment) == ConnectionState::TESTING) {
        co_await status_updated;
    }
    co_return state_of(environment) == ConnectionState::CONNECTED;
}

// Unlike wait_until_connected(), this does not give up on a failed test but outlasts the retries.
engine::Task<> OnlineManager::wait_frames_until_connected() {
    while (!is_connected_to_server()) co_await _tree.next_frame();
}

void OnlineManager::request_status_update(ServerEnvironment env, bool retry) {
    _tasks.start(_status_test(env, retry));
}

engine::Task<> OnlineManager::_status_test(ServerEnvironment env, bool retry) {
    engine::HttpRequest* channel = _channel(Channel::STATUS);
    if (channel == nullptr) co_return;
    co_await channel->wait_until_free();
    update_status(env, ConnectionState::TESTING);
    const std::string url = resolve_url("/", env);
    std::vector<std::string> headers = _required_headers;
    engine::HttpResponse r = co_await channel->request(Method::GET, url, headers);
    // A test needs is_success(), which is stricter than _note_transport(), where an answer of any
    // status keeps the connection.
    if (r.is_success()) {
        update_status(env, ConnectionState::CONNECTED);
        co_return;
    }
    update_status(env, ConnectionState::NOT_CONNECTED);
    if (retry) co_await _reconnect_later(env);
}

engine::Task<> OnlineManager::_reconnect_later(ServerEnvironment env) {
    // Real time, also while the game is paused or slowed.
    co_await _tree.wait_seconds(_options.reconnect_timeout, engine::Node::PauseMode::ALWAYS, true);
    // Starts a fresh task and ends this one, so long offline periods do not pile up nested
    // coroutines.
    request_status_update(env, true);
}

void OnlineManager::_note_transport(const engine::HttpResponse& r, ServerEnvironment env) {
    using Result = engine::HttpResponse::Result;
    // An answer of any status means the server is there; a cancelled request is our own doing.
    if (r.transport_ok() || r.result == Result::CANCELLED) return;
    // When several requests fail together, the first sets NOT_CONNECTED and the others stop here,
    // so one loss starts one retry chain.
    if (state_of(env) != ConnectionState::CONNECTED) return;
    engine::log::warning(LOG, "Lost the connection to server '{}'", environment_name(env));
    update_status(env, ConnectionState::NOT_CONNECTED);
    // Started separately so that the failed request returns to its caller without sitting out the
    // reconnect delay.
    _tasks.start(_reconnect_later(env));
}

void OnlineManager::update_status(ServerEnvironment env, ConnectionState state) {
    // Stored before the signal, because resumed waiters read state_of() again.
    connection_state[env] = state;
    status_updated.emit(env, state);
    if (env == environment && state == ConnectionState::CONNECTED) connected_to_server.emit();
}

engine::HttpRequest* OnlineManager::_channel(Channel c) {
    auto it = _channels.find(c);
    return it == _channels.end() ? nullptr : it->second.get();
}

std::vector<std::string> OnlineManager::_json_headers(const std::vector<std::string>& base) const {
    std::vector<std::string> headers{"Content-Type: application/json"};
    headers.insert(headers.end(), base.begin(), base.end());
    return headers;
}

// The url is already resolved by the caller; env merely tells _note_transport() whom to blame for
// a failure, so both must name the same environment. Strings and headers are taken by value
// because the coroutine still needs them after it has suspended.
engine::Task<engine::HttpResponse> OnlineManager::_send(Channel c, Method method, std::string url,
                                                        std::vector<std::string> headers, std::string body,
                                                        std::optional<ServerEnvironment> env) {
    engine::HttpRequest* channel = _channel(c);
    if (channel == nullptr) {
        engine::log::warning(LOG, "the server client is not running; nothing sent");
        co_return engine::HttpResponse{};
    }
    co_await channel->wait_until_free();
    engine::HttpResponse r = co_await channel->request(method, url, headers, body);
    _note_transport(r, env.value_or(environment));
    co_return r;
}

// Gives the neutral empty value of the wanted kind on a failed request, unreadable text or the
// wrong kind: the answer [] where an object is wanted becomes {}. A caller therefore cannot tell a
// failure from an answer that is truly empty.
nlohmann::json OnlineManager::_read_json(const engine::HttpResponse& r, bool want_array) const {
    const nlohmann::json empty = want_array ? nlohmann::json::array() : nlohmann::json::object();
    if (!r.is_success()) return empty;
    nlohmann::json body = engine::json_text::parse_or_discarded(r.body);
    if (body.is_discarded() || (want_array ? !body.is_array() : !body.is_object())) {
        engine::log::warning(LOG, "the server's answer is not a JSON {}", want_array ? "list" : "object");
        return empty;
    }
    return body;
}

}  // namespace game
