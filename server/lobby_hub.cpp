/*
 * Runs lobbies and their round-based games over sockets: message() routes each packet by its
 * "type" once "connect" has bound the socket to a player, and the handlers change the lobby's
 * Game, copy lasting facts to the storage and send packets back. A started game moves through
 * collecting, awaiting_results and between_rounds, then either into the next round or to finished.
 * The battles are computed by the host's client; the hub gathers squads, checks the shape of the
 * reported results and keeps the lives. One timer per game moves the collecting and between-rounds
 * phases on when players do not.
 */
#include "lobby_hub.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "json_input.h"
#include "password_work.h"
#include "squad_check.h"

namespace server {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Bytes of one battle_data string. The hub keeps the text in the round results and sends it on to
// players, so _processed refuses a whole report that holds a longer one.
constexpr size_t MAX_BATTLE_DATA = 1'000'000;

// UTC with milliseconds, for example 1700000000123 ms gives 2023-11-14T22:13:20.123. The
// zero-padded fields make the order of the texts the order of the times.
std::string join_time_text() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return buffer;
}

// Strict on purpose of type: 1 or "true" is refused, and `out` keeps its value when the result is
// false.
bool read_bool(const json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace

LobbyHub::LobbyHub(Storage& storage, boost::asio::io_context& io, PasswordWork& passwords, Clock clock)
    : _storage(storage), _io(io), _passwords(passwords), _clock(std::move(clock)) {
    // An empty clock is replaced by the steady one, which does not jump when the system time is
    // set, so the silence measured against LIVE_MS stays true. Passing a clock lets the caller
    // drive that time.
    if (!_clock) {
        _clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
}

LobbyHub::~LobbyHub() = default;

// Wall-clock time, for the end_timestamp sent to clients. Spans of silence use _clock instead, and
// the two must not be mixed because their zero points differ.
int64_t LobbyHub::_now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void LobbyHub::_send(LobbySocket* socket, const ordered_json& packet) {
    if (socket != nullptr) socket->send(packet.dump());
}

void LobbyHub::_send_to(int64_t player_id, const ordered_json& packet) {
    auto it = _by_player.find(player_id);
    if (it != _by_player.end()) _send(it->second, packet);
}

// The packet is turned into text once for all receivers. Members marked as disconnected are
// skipped, so a player whose seat _leave has just erased or marked does not get the news of their
// own leaving.
void LobbyHub::_broadcast(Game& game, const ordered_json& packet) {
    const std::string text = packet.dump();
    for (const auto& [id, member] : game.members) {
        auto it = _by_player.find(id);
        if (member.connected && it != _by_player.end()) it->second->send(text);
    }
}

// Creates the entry on first use; a negative lobby_id marks one that has not been set up yet and
// still needs its timer. Because of this, callers that take an id from a packet check it against
// the storage first.
LobbyHub::Game& LobbyHub::_game(int64_t lobby_id) {
    Game& g = _games[lobby_id];
    if (g.lobby_id < 0) {
        g.lobby_id = lobby_id;
        g.timer = std::make_unique<boost::asio::steady_timer>(_io);
    }
    return g;
}

// Read from the storage at each call, so a migration takes effect at once. The -1 for a lobby that
// does not exist matches no bound player, as _connect refuses negative ids.
int64_t LobbyHub::_host(int64_t lobby_id) {
    auto l = _storage.lobby(lobby_id);
    return l ? l->host_player_id : -1;
}

bool LobbyHub::_is_host(const Peer& peer) {
    return peer.lobby_id >= 0 && _host(peer.lobby_id) == peer.player_id;
}

// The test for who plays in a started game: members who dropped out or have no lives left stay in
// game.members but are neither waited for nor matched.
bool LobbyHub::_active(const Game& game, int64_t player_id) const {
    auto it = game.members.find(player_id);
    return it != game.members.end() && it->second.connected && it->second.lives > 0;
}

void LobbyHub::lobby_created(int64_t lobby_id) {
    _game(lobby_id);
}

void LobbyHub::opened(LobbySocket* socket) {
    Peer peer;
    // A new socket may get the address of an old one. The serial tells them apart when a password
    // answer comes back late.
    peer.serial = _next_serial++;
    peer.last_heard_ms = _clock();
    _peers[socket] = peer;
}

void LobbyHub::closed(LobbySocket* socket) {
    auto it = _peers.find(socket);
    if (it == _peers.end()) return;
    // Copied because _leave still needs the player and lobby after the entry is erased.
    Peer peer = it->second;
    _peers.erase(it);
    if (peer.player_id < 0) return;
    auto owner = _by_player.find(peer.player_id);
    // A socket that was replaced in _connect no longer owns the player, so its closing must not
    // take the new connection out of the lobby.
    if (owner == _by_player.end() || owner->second != socket) return;
    _by_player.erase(owner);
    _leave(peer);
}

void LobbyHub::message(LobbySocket* socket, const std::string& text) {
    auto pit = _peers.find(socket);
    if (pit == _peers.end()) return;
    Peer& peer = pit->second;
    // Set before the text is parsed, so even a packet that is dropped afterwards counts as a sign
    // of life for the check in _connect.
    peer.last_heard_ms = _clock();
    json packet = parse_client_json(text);
    if (packet.is_discarded() || !packet.is_object() || !packet.contains("type") || !packet["type"].is_string()) {
        return;
    }
    const std::string type = packet["type"].get<std::string>();
    if (type == "connect") return _connect(socket, peer, packet);
    if (peer.player_id < 0) return;
    // Packets naming a player speak only for the bound one.
    if (packet.contains("player_id")) {
        int64_t claimed = -1;
        if (!read_integer(packet, "player_id", claimed) || claimed != peer.player_id) return;
    }
    if (type == "ping") {
        int64_t id = 0;
        if (!read_integer(packet, "ping_id", id)) return;
        _send(socket, ordered_json{{"type", "ping_ack"}, {"ping_id", id}});
    } else if (type == "join_lobby") {
        _join(socket, peer, packet, false);
    } else if (type == "leave_lobby") {
        int64_t id = -1;
        if (!read_integer(packet, "lobby_id", id)) return;
        // The lobby the peer is in goes through _leave. A peer in no lobby may name one where an
        // old seat is still kept. Any other id is ignored.
        if (id == peer.lobby_id) {
            _leave(peer);
        } else if (peer.lobby_id < 0) {
            _leave_stale(peer, id);
        }
    } else if (type == "change_settings") {
        _change_settings(peer, packet);
    } else if (type == "set_ready") {
        bool ready = false;
        if (peer.lobby_id < 0 || !read_bool(packet, "ready", ready)) return;
        Game& game = _game(peer.lobby_id);
        // The member exists here: a peer has a lobby_id only between _join, which creates the
        // entry, and _leave.
        game.members[peer.player_id].ready = ready;
        _broadcast(game, ordered_json{{"type", "player_ready"}, {"player_id", peer.player_id}, {"ready", ready}});
    } else if (type == "start_game") {
        _start_game(socket, peer);
    } else if (type == "submit_round") {
        _submit(socket, peer, packet);
    } else if (type == "processed_round") {
        _processed(peer, packet);
    } else if (type == "round_results_ack") {
        _ack(peer, packet);
    } else if (type == "player_ready_for_next_round") {
        _ready_for_next(peer, packet);
    }
}

void LobbyHub::_connect(LobbySocket* socket, Peer& peer, const json& packet) {
    int64_t id = -1;
    // The first "connect" binds the socket for good; later ones claiming anyone are ignored.
    if (peer.player_id >= 0 || !read_integer(packet, "player_id", id) || id < 0 || !_storage.player(id)) return;
    auto previous = _by_player.find(id);
    if (previous != _by_player.end()) {
        LobbySocket* old = previous->second;
        auto old_peer = _peers.find(old);
        // Silence is counted from the last packet. With a LIVE_MS of 10000, for example, a socket
        // heard 9999 ms ago keeps the player and one heard 10000 ms ago gives way.
        if (old_peer != _peers.end() && _clock() - old_peer->second.last_heard_ms < LIVE_MS) {
            // The seat is held by a live socket: whoever this is waits until it closes or falls silent.
            _refusals.say(_clock(), "lobby: a second connect for player " + std::to_string(id) + " refused");
            socket->close();
            return;
        }
        // The old socket missed its ping: the new one takes its place.
        Peer gone = old_peer != _peers.end() ? old_peer->second : Peer{};
        // The old peer and its binding go before _leave and close(), so a closed() call for the
        // old socket finds no entry and cannot undo the new binding. In a started game _leave
        // keeps the seat, and the new socket gets it back with "join_lobby".
        if (old_peer != _peers.end()) _peers.erase(old_peer);
        _by_player.erase(previous);
        _leave(gone);
        old->close();
    }
    peer.player_id = id;
    _by_player[id] = socket;
    _send(socket, ordered_json{{"type", "connected"}});
}

ordered_json LobbyHub::_settings_packet(const Game& game) const {
    return ordered_json{{"type", "settings_changed"},
                        {"start_lives", game.settings.start_lives},
                        {"round_time", game.settings.round_time},
                        {"extra_time", game.settings.extra_time},
                        {"first_aid_kit_game_round", game.settings.first_aid_kit_game_round},
                        {"first_aid_kit_max_lives_restored", game.settings.first_aid_kit_max_lives_restored}};
}

void LobbyHub::_send_lobby_state(Game& game) {
    ordered_json players = ordered_json::array();
    // The list and its order come from the storage, the ready flags from the game in memory; a
    // stored member without an entry there is shown as not ready.
    for (const auto& m : _storage.members(game.lobby_id)) {
        auto it = game.members.find(m.player_id);
        players.push_back(
            ordered_json{{"player_id", m.player_id}, {"ready", it != game.members.end() && it->second.ready}});
    }
    _broadcast(game,
               ordered_json{{"type", "lobby_state"}, {"host_player_id", _host(game.lobby_id)}, {"players", players}});
}

// Runs once for an open lobby and twice for one with a password: the first pass queues the check,
// the second comes from its callback with password_checked set. Nothing about the player's seat
// changes until the last refusal is behind.
void LobbyHub::_join(LobbySocket* socket, Peer& peer, const json& packet, bool password_checked) {
    int64_t lobby_id = -1;
    std::string password;
    if (!read_integer(packet, "lobby_id", lobby_id)) return;
    if (packet.contains("password") && packet["password"].is_string()) password = packet["password"].get<std::string>();
    auto fail = [&](const char* reason) {
        _send(socket, ordered_json{{"type", "join_lobby_failed"}, {"reason", reason}});
    };
    auto lobby = _storage.lobby(lobby_id);
    if (!lobby) return fail("The lobby does not exist");
    Game& game = _game(lobby_id);
    // A seat outlives its connection only in a started game, where _leave marks the member as
    // disconnected instead of erasing it. Such a player may come back after the start and is not
    // held to max_players.
    const bool rejoin = game.members.count(peer.player_id) != 0 && peer.lobby_id != lobby_id;
    if (peer.lobby_id == lobby_id) return fail("Already in the lobby");
    if (game.started && !rejoin) return fail("The game has already started");
    // State 2 is set by _finish, so a finished game refuses returning members too.
    if (lobby->lobby_state >= 2) return fail("The lobby is closed");
    if (!lobby->password_hash.empty() && !password_checked) {
        // Checked off this thread; the join goes on (all checks again) when the answer is back.
        if (peer.checking_password) return fail("A password is being checked");
        if (peer.wrong_passwords >= MAX_WRONG_PASSWORDS) return fail("Too many wrong passwords");
        // One check at a time per socket, so a client cannot queue many guesses at once and
        // wrong_passwords is up to date when the next one is judged.
        peer.checking_password = true;
        const uint64_t serial = peer.serial;
        // The callback holds the socket and serial rather than the Peer, which may be gone by
        // then, and its own copy of the packet, since the caller's ends with message().
        const bool queued = _passwords.verify(lobby->password_hash, password, [this, socket, serial, packet](bool ok) {
            auto it = _peers.find(socket);
            if (it == _peers.end() || it->second.serial != serial) return;
            Peer& p = it->second;
            p.checking_password = false;
            // The lobby may have filled, started or closed in the meantime, which is why the join
            // starts over instead of going on from here.
            if (ok) return _join(socket, p, packet, true);
            ++p.wrong_passwords;
            _send(socket, ordered_json{{"type", "join_lobby_failed"}, {"reason", "Wrong password"}});
            if (p.wrong_passwords >= MAX_WRONG_PASSWORDS) socket->close();
        });
        if (!queued) {
            // No callback will come for a check that was not queued; with the flag left set, this
            // socket could not try a password again.
            peer.checking_password = false;
            return fail("The server is busy; try again");
        }
        return;
    }
    int64_t connected = 0;
    for (const auto& [id, m] : game.members) connected += m.connected ? 1 : 0;
    if (!rejoin && connected >= lobby->max_players) return fail("The lobby is full");
    // Left only after every check has passed, so a refused join keeps the player in the lobby they
    // were in.
    if (peer.lobby_id >= 0) _leave(peer);

    Member& member = game.members[peer.player_id];
    member.connected = true;
    peer.lobby_id = lobby_id;
    auto stored = _storage.member(peer.player_id);
    // A returning player keeps the stored join time, and with it their place in the order of
    // joining, as well as the lives held in memory. A new one gets the present time.
    Storage::LobbyMember record{peer.player_id, lobby_id, rejoin && stored ? stored->join_time : join_time_text(),
                                member.lives, true};
    _storage.put_member(record);
    // The joiner is already marked as connected and so gets this packet too, then the settings
    // alone, then the lobby state together with the others.
    _broadcast(game, ordered_json{{"type", "player_joined"}, {"player_id", peer.player_id}});
    _send(socket, _settings_packet(game));
    _send_lobby_state(game);
}

void LobbyHub::_leave_stale(Peer& peer, int64_t lobby_id) {
    // A seat kept from an earlier connection (the game went without leaving): its owner may give it up.
    auto m = _storage.member(peer.player_id);
    if (!m || m->lobby_id != lobby_id) return;
    Game& game = _game(lobby_id);
    auto it = game.members.find(peer.player_id);
    // A connected member is using the seat, so it is not stale.
    if (it != game.members.end() && it->second.connected) return;
    _storage.remove_member(peer.player_id);
    if (it == game.members.end()) return;
    // In a started game the member stays in memory as disconnected, while the stored record is
    // gone; later writes of lives skip players without a record.
    if (!game.started) game.members.erase(it);
    _broadcast(game, ordered_json{{"type", "player_left"}, {"player_id", peer.player_id}});
}

// Takes a player out of their lobby and lets the game go on without them: passes on the host role,
// ends the game when fewer than two can play, or closes a round that waited for this player alone.
void LobbyHub::_leave(Peer& peer) {
    if (peer.lobby_id < 0) return;
    const int64_t lobby_id = peer.lobby_id;
    peer.lobby_id = -1;
    auto pit = _by_player.find(peer.player_id);
    if (pit != _by_player.end()) {
        auto p = _peers.find(pit->second);
        // `peer` may be a copy, as in closed(), so the entry of the player's bound socket is
        // cleared as well.
        if (p != _peers.end()) p->second.lobby_id = -1;
    }
    Game& game = _game(lobby_id);
    auto it = game.members.find(peer.player_id);
    if (it == game.members.end()) return;
    if (!game.started) {
        // Before the start the seat is given up entirely; afterwards it is kept with its lives, so
        // the player can rejoin.
        game.members.erase(it);
        _storage.remove_member(peer.player_id);
    } else {
        it->second.connected = false;
        if (auto m = _storage.member(peer.player_id)) {
            m->is_connected = false;
            _storage.put_member(*m);
        }
    }
    _broadcast(game, ordered_json{{"type", "player_left"}, {"player_id", peer.player_id}});

    if (_host(lobby_id) == peer.player_id) {
        // The earliest-joined member still connected becomes the host.
        int64_t next = -1;
        for (const auto& m : _storage.members(lobby_id)) {
            auto gm = game.members.find(m.player_id);
            if (gm != game.members.end() && gm->second.connected) {
                next = m.player_id;
                break;
            }
        }
        // With nobody else connected the host stays as stored.
        if (next >= 0) {
            _storage.set_lobby_host(lobby_id, next);
            _broadcast(game, ordered_json{{"type", "host_migration"}, {"host_player_id", next}});
            // A round waiting for the old host is handed to the new one.
            if (game.awaiting_results) {
                game.awaiting_results = false;
                // _close_submissions does nothing unless collecting is set. Run again, it builds
                // process_round from the squads kept in the members, now without the one who left,
                // or ends the game if fewer than two remain.
                game.collecting = true;
                _close_submissions(game);
                return;
            }
        }
    }
    if (!game.started) {
        _send_lobby_state(game);
        return;
    }
    if (game.finished) return;
    int alive = 0;
    int64_t last = -1;
    for (const auto& [id, m] : game.members) {
        if (_active(game, id)) {
            ++alive;
            last = id;
        }
    }
    if (alive < 2) {
        // With nobody active the winner stays what it was.
        _finish(game, last >= 0 ? last : game.winner);
        // Those still there learn it at once: nothing else will come.
        _broadcast(game, _game_state_packet(game));
        _broadcast(game, ordered_json{{"type", "game_finished"}, {"total_winner_player_id", game.winner}});
        return;
    }
    if (game.collecting) {
        // The one who left may have been the last one awaited: if A and B have submitted and C
        // leaves, the round closes now instead of when the timer runs out.
        bool all = true;
        for (const auto& [id, m] : game.members) all = all && (!_active(game, id) || m.submission.has_value());
        if (all) _close_submissions(game);
    } else if (game.between_rounds) {
        _maybe_next_round(game);
    }
}

void LobbyHub::_change_settings(Peer& peer, const json& packet) {
    if (!_is_host(peer)) return;
    Game& game = _game(peer.lobby_id);
    if (game.started) return;
    struct Limit {
        const char* key;
        int64_t Settings::*field;
        int64_t low;
        int64_t high;
    };
    // Besides keeping play sensible, the upper limits bound the round timer: 600 + 120 gives at
    // most 720 seconds, well within the int that _arm takes.
    static constexpr Limit LIMITS[] = {
        {"start_lives", &Settings::start_lives, 1, 10},
        {"round_time", &Settings::round_time, 5, 600},
        {"extra_time", &Settings::extra_time, 0, 120},
        {"first_aid_kit_game_round", &Settings::first_aid_kit_game_round, 1, 100},
        {"first_aid_kit_max_lives_restored", &Settings::first_aid_kit_max_lives_restored, 0, 10},
    };
    // Changes are made to a copy, so the packet counts as a whole: a round_time of 30 sent with an
    // extra_time of 200 changes neither. Keys that are absent keep their values.
    Settings next = game.settings;
    for (const Limit& l : LIMITS) {
        int64_t value = 0;
        if (!packet.contains(l.key)) continue;
        if (!read_integer(packet, l.key, value) || value < l.low || value > l.high) return;
        next.*l.field = value;
    }
    game.settings = next;
    _broadcast(game, _settings_packet(game));
}

void LobbyHub::_start_game(LobbySocket* socket, Peer& peer) {
    auto fail = [&](const char* reason) {
        _send(socket, ordered_json{{"type", "start_game_failed"}, {"reason", reason}});
    };
    if (peer.lobby_id < 0) return fail("Not in a lobby");
    if (!_is_host(peer)) return fail("Only the host can start the game");
    Game& game = _game(peer.lobby_id);
    if (game.started) return fail("The game has already started");
    int connected = 0;
    for (const auto& [id, m] : game.members) connected += m.connected ? 1 : 0;
    if (connected < 2) return fail("At least two players are needed");
    // From here on only earlier members can join, and leaving keeps the seat.
    game.started = true;
    _storage.set_lobby_state(game.lobby_id, 1);
    for (auto& [id, m] : game.members) {
        m.lives = game.settings.start_lives;
        if (auto stored = _storage.member(id)) {
            stored->lives = m.lives;
            _storage.put_member(*stored);
        }
    }
    _broadcast(game, ordered_json{{"type", "game_started"}});
    _start_round(game, 1);
}

// Opens a round: clears what the last one left in each member, gives out the first aid kit if its
// round has come, announces the end time and arms the timer. The phase flags set here make late
// packets and timers of the previous phase do nothing.
void LobbyHub::_start_round(Game& game, int64_t round) {
    game.round = round;
    game.collecting = true;
    game.awaiting_results = false;
    game.between_rounds = false;
    game.alive_at_round_start.clear();
    for (auto& [id, m] : game.members) {
        m.submission.reset();
        m.ready_for_next = false;
        m.round_result.reset();
        // Remembered because _processed may need to pick a winner among these players after all of
        // them have lost their last life.
        if (_active(game, id)) game.alive_at_round_start.push_back(id);
    }
    if (round == game.settings.first_aid_kit_game_round) {
        for (auto& [id, m] : game.members) {
            if (!_active(game, id) || m.lives >= game.settings.start_lives) continue;
            // Never lifts anyone above start_lives. With 5 start lives and at most 2 restored, a
            // player with 4 gets min(2, 1) = 1 and one with 1 gets min(2, 4) = 2. Players with no
            // lives were skipped above, so the kit revives nobody.
            const int64_t back =
                std::min(game.settings.first_aid_kit_max_lives_restored, game.settings.start_lives - m.lives);
            if (back <= 0) continue;
            m.lives += back;
            if (auto stored = _storage.member(id)) {
                stored->lives = m.lives;
                _storage.put_member(*stored);
            }
            _send_to(id, ordered_json{{"type", "used_first_aid_kit"}, {"game_round", round}});
        }
    }
    const int64_t end = _now_ms() + game.settings.round_time * 1000;
    _broadcast(game, ordered_json{{"type", "round_started"}, {"game_round", round}, {"end_timestamp", end}});
    // Clients are told the end without the extra time: with round_time 60 and extra_time 10 they
    // see 60 seconds, while squads are taken for 70.
    _arm(game, static_cast<int>(game.settings.round_time + game.settings.extra_time), &LobbyHub::_close_submissions);
}

void LobbyHub::_arm(Game& game, int seconds, void (LobbyHub::*then)(Game&)) {
    // Each game has one timer, so arming it replaces the wait before.
    game.timer->cancel();
    game.timer->expires_after(std::chrono::seconds(seconds));
    const int64_t lobby_id = game.lobby_id;
    const int64_t round = game.round;
    game.timer->async_wait([this, lobby_id, round, then](const boost::system::error_code& ec) {
        if (ec) return;
        auto it = _games.find(lobby_id);
        // A wait that had already expired when it was cancelled still arrives without an error.
        // The round number stops one from an earlier round; within the same round, the phase
        // checks in `then` do.
        if (it == _games.end() || it->second.round != round || it->second.finished) return;
        (this->*then)(it->second);
    });
}

void LobbyHub::_submit(LobbySocket* socket, Peer& peer, const json& packet) {
    auto fail = [&](const std::string& reason) {
        _send(socket, ordered_json{{"type", "submit_round_failed"}, {"reason", reason}});
    };
    if (peer.lobby_id < 0) return fail("Not in a lobby");
    Game& game = _game(peer.lobby_id);
    int64_t round = -1;
    if (!read_integer(packet, "game_round", round) || round != game.round || !game.collecting) {
        return fail("Not the round being played");
    }
    if (!_active(game, peer.player_id)) return fail("Not playing this round");
    Member& m = game.members[peer.player_id];
    // The first squad accepted for a round is final.
    if (m.submission) return fail("Already submitted");
    if (!packet.contains("squad") || !packet["squad"].is_string()) return fail("No squad");
    const std::string squad = packet["squad"].get<std::string>();
    std::string reason;
    if (!check_heroes_text(squad, reason)) return fail(reason);
    m.submission = squad;
    // Sent before the round can close below, so a host who submits last gets this answer ahead of
    // process_round.
    _send(socket, ordered_json{{"type", "round_submitted"}, {"game_round", round}});
    for (const auto& [id, member] : game.members) {
        if (_active(game, id) && !member.submission) return;
    }
    _close_submissions(game);
}

void LobbyHub::_close_submissions(Game& game) {
    // Both the timer and the last submission lead here; whichever comes first clears the flag and
    // the other does nothing.
    if (!game.collecting) return;
    game.collecting = false;
    game.timer->cancel();
    ordered_json submissions = ordered_json::array();
    for (auto& [id, m] : game.members) {
        if (!_active(game, id)) continue;
        // Whoever ran out of time fights with an empty squad.
        if (!m.submission) m.submission = "[]";
        submissions.push_back(ordered_json{{"player_id", id}, {"squad", *m.submission}});
    }
    // A single active player has nobody to fight and wins as the only entry.
    if (submissions.size() < 2) {
        _finish(game, submissions.empty() ? game.winner : submissions[0]["player_id"].get<int64_t>());
        _broadcast(game, _game_state_packet(game));
        _broadcast(game, ordered_json{{"type", "game_finished"}, {"total_winner_player_id", game.winner}});
        return;
    }
    game.awaiting_results = true;
    // The host need not be playing: one without lives still gets the squads and computes the round
    // as long as they are connected.
    _send_to(_host(game.lobby_id),
             ordered_json{{"type", "process_round"}, {"game_round", game.round}, {"submissions", submissions}});
}

// Takes the host's report in two steps: everything is read and checked into `results` first, and
// only then are lives and records changed. A refused report therefore alters nothing, and
// awaiting_results stays set so another can follow.
void LobbyHub::_processed(Peer& peer, const json& packet) {
    if (!_is_host(peer)) return;
    Game& game = _game(peer.lobby_id);
    int64_t round = -1;
    if (!game.awaiting_results || !read_integer(packet, "game_round", round) || round != game.round) return;
    if (!packet.contains("results") || !packet["results"].is_array()) return;

    std::set<int64_t> submitters;
    for (const auto& [id, m] : game.members) {
        if (_active(game, id) && m.submission) submitters.insert(id);
    }
    struct Result {
        int64_t left, right, outcome;
        bool copy;
        std::string data;
    };
    std::vector<Result> results;
    std::map<int64_t, int> own_battles;
    for (const json& r : packet["results"]) {
        Result x{};
        if (!r.is_object() || !read_integer(r, "left_player_id", x.left) ||
            !read_integer(r, "right_player_id", x.right) || !read_integer(r, "battle_result", x.outcome) ||
            !read_bool(r, "right_is_copy", x.copy) || !r.contains("battle_data") || !r["battle_data"].is_string()) {
            return;
        }
        x.data = r["battle_data"].get<std::string>();
        if (x.outcome < -1 || x.outcome > 1 || x.data.size() > MAX_BATTLE_DATA || x.left == x.right ||
            !submitters.count(x.left) || !submitters.count(x.right)) {
            return;
        }
        ++own_battles[x.left];
        if (!x.copy) ++own_battles[x.right];
        results.push_back(std::move(x));
    }
    // Each player fights exactly one battle of their own; a copy is fought against, not by.
    for (int64_t id : submitters) {
        // With A, B and C, the battles A against B and C against a copy of A give each a count of
        // 1. Were the copy not marked, A would count 2 and the report would be refused.
        if (own_battles[id] != 1) return;
    }
    game.awaiting_results = false;
    game.between_rounds = true;
    for (const Result& x : results) {
        const LastBattle last{game.round, x.left, x.right, x.outcome, x.copy};
        ordered_json record{{"left_player_id", x.left},
                            {"right_player_id", x.right},
                            {"right_is_copy", x.copy},
                            {"battle_result", x.outcome},
                            {"battle_data", x.data}};
        Member& left = game.members[x.left];
        left.last = last;
        left.round_result = record;
        // A negative outcome costs the left player a life, a positive one the right player unless
        // it is a copy, and 0 costs nobody. With one battle of their own each, players lose at
        // most one life a round.
        if (x.outcome < 0) --left.lives;
        if (!x.copy) {
            Member& right = game.members[x.right];
            right.last = last;
            right.round_result = record;
            if (x.outcome > 0) --right.lives;
        }
    }
    for (auto& [id, m] : game.members) {
        m.lives = std::max<int64_t>(m.lives, 0);
        if (auto stored = _storage.member(id)) {
            stored->lives = m.lives;
            _storage.put_member(*stored);
        }
    }
    int alive = 0;
    int64_t last_alive = -1;
    for (const auto& [id, m] : game.members) {
        if (_active(game, id)) {
            ++alive;
            last_alive = id;
        }
    }
    if (alive <= 1) {
        // Nobody left standing: the earliest-joined of those who fought this round wins.
        int64_t winner = last_alive;
        // This happens when the last two each lose to a copy of the other: both fall to 0 lives
        // and no active player is left.
        if (winner < 0) {
            for (const auto& m : _storage.members(game.lobby_id)) {
                if (std::find(game.alive_at_round_start.begin(), game.alive_at_round_start.end(), m.player_id) !=
                    game.alive_at_round_start.end()) {
                    winner = m.player_id;
                    break;
                }
            }
        }
        _finish(game, winner);
    }
    for (auto& [id, m] : game.members) {
        // Sent even when the game has just finished: the final state and game_finished then go to
        // each client as it acknowledges these results.
        if (m.round_result) _send_to(id, ordered_json{{"type", "round_results"}, {"result", *m.round_result}});
    }
    // The longest wait between rounds; _ready_for_next starts the round earlier once every active
    // player is ready.
    if (!game.finished) _arm(game, NEXT_ROUND_WAIT, &LobbyHub::_maybe_next_round);
}

ordered_json LobbyHub::_game_state_packet(const Game& game) const {
    ordered_json players = ordered_json::array();
    for (const auto& [id, m] : game.members) {
        players.push_back(ordered_json{{"player_id", id},
                                       {"lives", m.lives},
                                       {"last_battle_game_round", m.last.game_round},
                                       {"last_battle_left_player_id", m.last.left},
                                       {"last_battle_right_player_id", m.last.right},
                                       {"last_battle_result", m.last.result},
                                       {"last_battle_right_was_copy", m.last.right_was_copy}});
    }
    return ordered_json{{"type", "game_state"}, {"players", players}};
}

// Each client asks for the state by acknowledging, so it arrives after that client has taken in
// the results. Players without lives are answered too, since membership is enough.
void LobbyHub::_ack(Peer& peer, const json& packet) {
    if (peer.lobby_id < 0) return;
    Game& game = _game(peer.lobby_id);
    int64_t round = -1;
    if (!read_integer(packet, "game_round", round) || round != game.round || !game.members.count(peer.player_id))
        return;
    if (!game.between_rounds && !game.finished) return;
    _send_to(peer.player_id, _game_state_packet(game));
    if (game.finished) {
        _send_to(peer.player_id, ordered_json{{"type", "game_finished"}, {"total_winner_player_id", game.winner}});
    }
}

void LobbyHub::_ready_for_next(Peer& peer, const json& packet) {
    if (peer.lobby_id < 0) return;
    Game& game = _game(peer.lobby_id);
    int64_t round = -1;
    // A packet still naming round 3 when round 4 has begun is dropped and cannot mark its sender
    // as ready for round 5.
    if (!read_integer(packet, "game_round", round) || round != game.round || !game.between_rounds) return;
    if (!_active(game, peer.player_id)) return;
    game.members[peer.player_id].ready_for_next = true;
    bool all = true;
    for (const auto& [id, m] : game.members) all = all && (!_active(game, id) || m.ready_for_next);
    if (all) _maybe_next_round(game);
}

void LobbyHub::_maybe_next_round(Game& game) {
    // Reached from the timer, from the last ready player and from a leave. The first to come
    // clears between_rounds through _start_round, so a round number is not skipped.
    if (!game.between_rounds || game.finished) return;
    _start_round(game, game.round + 1);
}

void LobbyHub::_finish(Game& game, int64_t winner) {
    // The first call decides: a later one cannot change the winner. Nothing is sent from here, so
    // callers see to telling the players.
    if (game.finished) return;
    game.finished = true;
    game.collecting = false;
    game.awaiting_results = false;
    game.winner = winner;
    game.timer->cancel();
    _storage.set_lobby_state(game.lobby_id, 2);
}

}  // namespace server
