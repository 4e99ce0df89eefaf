#pragma once
// The game server's client: which server environment is used and its
// addresses (an override file points the game at another server), the
// headers every request carries, six request channels with time-outs, the
// connection test that repeats every ten seconds until the server answers,
// and every request of the server's API. Requests suspend their caller and
// give a neutral value (none, an empty map or list, -1, false) on any failure.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "engine/platform/http_client.h"
#include "game/build_features.h"
#include "game/data/squad.h"
#include "game/online/online_player.h"

namespace game {

class Deck;

class OnlineManager {
public:
    enum class ServerEnvironment : int { PRODUCTION = 0, DEVELOPMENT = 1 };
    enum class ConnectionState : int { NOT_STARTED = 0, TESTING = 1, CONNECTED = 2, NOT_CONNECTED = 3 };

    struct PlayerRequestResult {
        enum class Result : int { SUCCESS = 0, PLAYER_NOT_FOUND = 1, NO_CONNECTION = 2, OTHER = 3 };
        int64_t player_id = -1;
        Result result = Result::SUCCESS;
    };

    static constexpr double RECONNECT_TIMEOUT = 10.0;
    static constexpr double STATUS_TIMEOUT = 3.0;
    // Every other channel: a stalled server fails the request instead of blocking its channel.
    static constexpr double REQUEST_TIMEOUT = 20.0;
    static constexpr const char* OVERRIDE_FILE = "server_override.txt";
    static constexpr const char* DEV_AUTH_FILE = "dev_auth.txt";

    struct Options {
        // Without a display the service stays inert.
        bool has_display = true;
        bool debug_build = false;
        BuildFeatures features;
        // Where "dev_auth.txt" is looked for (the packaged content).
        std::filesystem::path content_dir;
        // Where "server_override.txt" is looked for.
        std::filesystem::path working_dir = ".";
        std::string production_http;
        std::string development_http;
        std::string production_ws;
        std::string development_ws;
        // Base64 user:password sent with every request.
        std::string auth;
        // One more authority (a PEM file) that secure lobby sockets trust; the system's alone when empty.
        std::string extra_ca_file;
        std::string store_url;
        std::string feedback_url;
        int game_version = 8;
        // Rebuilds heroes of squads read from the server.
        Squad::DefinitionLookup lookup;
        OnlinePlayer* player = nullptr;
        // Opens a link (the platform's overlay or the browser); nothing opens when empty.
        std::function<void(const std::string& url)> open_link;
        // Timeouts, shorter in tests.
        double status_timeout = STATUS_TIMEOUT;
        double request_timeout = REQUEST_TIMEOUT;
        double reconnect_timeout = RECONNECT_TIMEOUT;

        // The build's own addresses and credential.
        static Options from_build();
    };

    OnlineManager(engine::SceneTree& tree, Options options);
    ~OnlineManager();
    OnlineManager(const OnlineManager&) = delete;
    OnlineManager& operator=(const OnlineManager&) = delete;

    // The start-up: environment, override file, channels, the connection tests; announces got_ready.
    void start();

    static std::string environment_name(ServerEnvironment env);
    bool uses_dev_server() const;
    // The HTTP base address of env followed by url; the override replaces every base address.
    std::string resolve_url(const std::string& url, ServerEnvironment env) const;
    std::string resolve_url(const std::string& url) const { return resolve_url(url, environment); }
    std::string get_ws_url(const std::string& url) const;
    bool is_connected_to_server() const;
    ConnectionState state_of(ServerEnvironment env) const;
    // Suspends until start-up and the current environment's test have ended; true when connected.
    engine::Task<bool> wait_until_connected();
    // Suspends until the current environment is connected, checking once per frame.
    engine::Task<> wait_frames_until_connected();
    // Starts one connection test of env (not awaited).
    void request_status_update(ServerEnvironment env, bool retry = true);
    void update_status(ServerEnvironment env, ConnectionState state);

    const std::vector<std::string>& required_headers() const { return _required_headers; }
    bool has_dev_headers() const { return !_required_headers_dev.empty(); }
    const std::string& server_address_override() const { return _server_address_override; }
    const std::string& server_ws_override() const { return _server_ws_override; }
    const std::string& extra_ca_file() const { return _options.extra_ca_file; }

    // Squads.
    engine::Task<std::optional<Squad>> get_squad_by_id(int64_t id, bool is_ranked = false);
    engine::Task<std::optional<Squad>> get_squad(int game_round, int wins, int lives, bool is_ranked, int elo,
                                                 int64_t player_id, std::string deck_name);
    engine::Task<int64_t> post_squad(Squad squad, int64_t player_id, int battle_result, int64_t opponent_squad_id,
                                     std::string deck_name);
    void post_win_to_discord(int64_t squad_id);

    // Players.
    engine::Task<PlayerRequestResult> request_player_id_from_external(std::string provider, std::string external_id);
    engine::Task<PlayerRequestResult> create_player_from_external(std::string provider, std::string external_id);
    // True when the server stored it; nothing is sent for the id -1.
    engine::Task<bool> update_player(int64_t player_id);
    // update_player without waiting for it; it lives as long as this service.
    void send_player_update(int64_t player_id);
    engine::Task<bool> update_player_elo(int64_t player_id, int elo_change);
    engine::Task<nlohmann::json> get_players();
    engine::Task<nlohmann::json> get_player(int64_t player_id);

    // Weekly decks.
    engine::Task<nlohmann::json> get_all_weekly_decks(ServerEnvironment env = ServerEnvironment::DEVELOPMENT);
    engine::Task<nlohmann::json> get_current_weekly_deck();
    engine::Task<bool> post_weekly_deck(int week, const Deck& deck,
                                        ServerEnvironment env = ServerEnvironment::DEVELOPMENT);
    engine::Task<bool> remove_weekly_deck(int week, ServerEnvironment env = ServerEnvironment::DEVELOPMENT);

    // Lobbies.
    engine::Task<nlohmann::json> get_all_lobbies();
    engine::Task<nlohmann::json> get_lobby(int64_t lobby_id);
    engine::Task<nlohmann::json> find_lobby_by_name(std::string lobby_name);
    engine::Task<nlohmann::json> create_lobby(nlohmann::json create_lobby_request);
    engine::Task<nlohmann::json> get_lobby_players(int64_t lobby_id);
    engine::Task<nlohmann::json> get_lobby_player(int64_t player_id);

    // Links.
    void wishlist(const std::string& call_location, const std::string& extra = {});
    void feedback();

    engine::HttpClient& http_client() { return _http; }
    engine::SceneTree& tree() { return _tree; }

    ServerEnvironment environment = ServerEnvironment::PRODUCTION;
    std::map<ServerEnvironment, ConnectionState> connection_state;
    bool is_ready = false;

    engine::Signal<ServerEnvironment, ConnectionState> status_updated;
    engine::Signal<> connected_to_server;
    engine::Signal<> got_ready;

private:
    enum class Channel { STATUS, SQUAD_FETCH, SQUAD_UPLOAD, PLAYER, WEEKLY, LOBBY };
    using Method = engine::HttpRequest::Method;

    engine::Task<> _status_test(ServerEnvironment env, bool retry);
    engine::HttpRequest* _channel(Channel c);
    // Sends on a channel and suspends until the answer; FAILED when the service is inert.
    // The request goes to env (the current environment when none).
    engine::Task<engine::HttpResponse> _send(Channel c, Method method, std::string url,
                                             std::vector<std::string> headers, std::string body = {},
                                             std::optional<ServerEnvironment> env = std::nullopt);
    // A request whose transport failed: a connected environment counts as lost and is tested again.
    void _note_transport(const engine::HttpResponse& r, ServerEnvironment env);
    engine::Task<> _reconnect_later(ServerEnvironment env);
    std::vector<std::string> _json_headers(const std::vector<std::string>& base) const;
    std::optional<Squad> _squad_from_json_data(const std::string& body);
    nlohmann::json _read_json(const engine::HttpResponse& r, bool want_array) const;
    engine::Task<nlohmann::json> _get_json(Channel c, std::string path, bool want_array, bool wait_for_test,
                                           const char* error_line, ServerEnvironment env);
    void _read_override_file();
    void _read_dev_auth();

    engine::SceneTree& _tree;
    Options _options;
    engine::HttpClient _http;
    std::map<Channel, std::unique_ptr<engine::HttpRequest>> _channels;
    std::vector<std::string> _required_headers;
    std::vector<std::string> _required_headers_dev;
    std::string _server_address_override;
    std::string _server_ws_override;
    engine::Handle<engine::Node> _poller;
    engine::TaskList _tasks;
    std::vector<std::unique_ptr<engine::HttpRequest>> _one_off;
    engine::ConnectionList _connections;
    // The last outcome of the connection test logged per environment: a test that keeps
    // failing offline is said once, and again only when the outcome changes.
    std::map<ServerEnvironment, ConnectionState> _logged_outcome;
};

}  // namespace game
