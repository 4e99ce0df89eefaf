#pragma once
// The lobby websocket: members, host, settings, the round clock and the
// collection of each round's squads, which the host's client pairs and
// fights. The server owns the checks clients cannot be trusted with: a socket
// speaks only for the player of its first "connect"; settings, the start and
// the processed results come from the host alone; submissions and results
// are checked before they count; passwords are compared with their stored hash
// off the network thread, one attempt at a time and a few per socket. A player
// holding a live socket (one heard from within a ping's grace) cannot be
// connected a second time: the new socket is closed until the old one closes
// or falls silent.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <functional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <nlohmann/json.hpp>

#include "quiet_log.h"
#include "storage.h"

namespace server {

class PasswordWork;

// One client connection, as the hub sees it.
class LobbySocket {
public:
    virtual ~LobbySocket() = default;
    virtual void send(std::string text) = 0;
    virtual void close() = 0;
};

class LobbyHub {
public:
    struct Settings {
        int64_t start_lives = 1;
        int64_t round_time = 40;
        int64_t extra_time = 10;
        int64_t first_aid_kit_game_round = 3;
        int64_t first_aid_kit_max_lives_restored = 1;
    };
    // Seconds the server waits for acknowledgements before the next round starts anyway.
    static constexpr int NEXT_ROUND_WAIT = 60;
    // A socket not heard from for this long has missed its ping (clients ping every 10 s).
    static constexpr int64_t LIVE_MS = 20'000;
    // Wrong lobby passwords a socket may try before it is closed.
    static constexpr int MAX_WRONG_PASSWORDS = 5;
    // Milliseconds of a steady clock.
    using Clock = std::function<int64_t()>;

    LobbyHub(Storage& storage, boost::asio::io_context& io, PasswordWork& passwords, Clock clock = {});
    ~LobbyHub();

    void opened(LobbySocket* socket);
    void message(LobbySocket* socket, const std::string& text);
    void closed(LobbySocket* socket);
    void lobby_created(int64_t lobby_id);

private:
    struct LastBattle {
        int64_t game_round = -1;
        int64_t left = -1;
        int64_t right = -1;
        int64_t result = 0;
        bool right_was_copy = false;
    };
    struct Member {
        int64_t lives = 0;
        bool ready = false;
        bool connected = true;
        std::optional<std::string> submission;
        bool ready_for_next = false;
        LastBattle last;
        std::optional<nlohmann::json> round_result;
    };
    struct Game {
        int64_t lobby_id = -1;
        Settings settings;
        bool started = false;
        bool finished = false;
        int64_t round = 0;
        bool collecting = false;
        bool awaiting_results = false;
        bool between_rounds = false;
        int64_t winner = -1;
        std::map<int64_t, Member> members;
        std::vector<int64_t> alive_at_round_start;
        std::unique_ptr<boost::asio::steady_timer> timer;
    };
    struct Peer {
        int64_t player_id = -1;
        int64_t lobby_id = -1;
        // Tells this socket from a later one at the same address.
        uint64_t serial = 0;
        int64_t last_heard_ms = 0;
        bool checking_password = false;
        int wrong_passwords = 0;
    };

    void _send(LobbySocket* socket, const nlohmann::ordered_json& packet);
    void _send_to(int64_t player_id, const nlohmann::ordered_json& packet);
    void _broadcast(Game& game, const nlohmann::ordered_json& packet);
    Game& _game(int64_t lobby_id);
    int64_t _host(int64_t lobby_id);
    bool _is_host(const Peer& peer);
    bool _active(const Game& game, int64_t player_id) const;

    void _join(LobbySocket* socket, Peer& peer, const nlohmann::json& packet, bool password_checked);
    void _connect(LobbySocket* socket, Peer& peer, const nlohmann::json& packet);
    void _leave(Peer& peer);
    void _leave_stale(Peer& peer, int64_t lobby_id);
    void _change_settings(Peer& peer, const nlohmann::json& packet);
    void _start_game(LobbySocket* socket, Peer& peer);
    void _start_round(Game& game, int64_t round);
    void _submit(LobbySocket* socket, Peer& peer, const nlohmann::json& packet);
    void _close_submissions(Game& game);
    void _processed(Peer& peer, const nlohmann::json& packet);
    void _ack(Peer& peer, const nlohmann::json& packet);
    void _ready_for_next(Peer& peer, const nlohmann::json& packet);
    void _maybe_next_round(Game& game);
    void _finish(Game& game, int64_t winner);
    void _send_lobby_state(Game& game);
    nlohmann::ordered_json _settings_packet(const Game& game) const;
    nlohmann::ordered_json _game_state_packet(const Game& game) const;
    void _arm(Game& game, int seconds, void (LobbyHub::*then)(Game&));
    static int64_t _now_ms();

    Storage& _storage;
    boost::asio::io_context& _io;
    PasswordWork& _passwords;
    Clock _clock;
    uint64_t _next_serial = 1;
    QuietLog _refusals;
    std::map<LobbySocket*, Peer> _peers;
    std::map<int64_t, LobbySocket*> _by_player;
    std::map<int64_t, Game> _games;
};

}  // namespace server
