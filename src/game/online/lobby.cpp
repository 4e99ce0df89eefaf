/*
 * Connects to the lobby server over a websocket, sends each action as a JSON packet whose first
 * key is its type, and turns the packets received into lobby state and signals. process() drives
 * it once per frame: it checks the round clock, polls the socket, joins partial messages and
 * passes whole ones through handle_message() to _handle_packet(). Joining needs the server's
 * "connected" packet first, and the member list is then loaded through the online manager. When
 * asked to process a round, it pairs the submissions, fights the battles and sends back the
 * results. Every way the connection can end runs through _announce_closed(), so closed is emitted
 * once.
 */
#include "game/online/lobby.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal_awaiter.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "game/online/avatar_images.h"
#include "game/online/online_manager.h"

namespace game {

namespace {

namespace fields = engine::json_fields;

constexpr std::string_view LOG = "lobby";

// Characters of UTF-8 text (bytes that do not continue a character).
size_t char_count(const std::string& text) {
    // In UTF-8 each byte after a character's first has the form 10xxxxxx. The two bytes C3 A9 of
    // one accented letter count as 1: C3 masks to C0 and is counted, A9 masks to 80 and is not.
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// What may be printed of a packet: never a password, never the portal's user token.
template <typename Json>
std::string printable(Json packet) {
    // The packet was taken by value, so the password leaves only the logged copy; the packet that
    // is sent still carries it.
    if (packet.is_object()) packet.erase("password");
    return packet.dump();
}

}  // namespace

// The ordered JSON type keeps the keys in the order they are written here.
nlohmann::ordered_json Lobby::BattleResult::to_dict() const {
    nlohmann::ordered_json d;
    d["left_player_id"] = left_player_id;
    d["right_player_id"] = right_player_id;
    d["right_is_copy"] = right_is_copy;
    d["battle_result"] = battle_result;
    d["battle_data"] = battle_data;
    return d;
}

// The connection is opened on construction, before the node enters the tree. The certificate file
// and the headers are set before connect_to_url() because they belong to the opening handshake.
// The lobby's own "connect" packet has to wait until process() finds the socket open.
Lobby::Lobby(Context context, int64_t lobby_id_, int64_t player_id_, std::string password_)
    : Node("Lobby"),
      lobby_id(lobby_id_),
      player_id(player_id_),
      password(std::move(password_)),
      _context(std::move(context)) {
    // The loading coroutines and the lines below dereference this pointer without a check.
    ENGINE_ASSERT(_context.online != nullptr, "a lobby needs the server client");
    set_pause_mode(PauseMode::ALWAYS);
    const std::string url = _context.online->get_ws_url("/lobby");
    // Room above the 1,000,000-character limit, so that a longer message is dropped here with a message.
    _socket.set_extra_ca_file(_context.online->extra_ca_file());
    // The game's credential, as on every HTTP request.
    _socket.set_headers(_context.online->required_headers());
    const bool opened = _socket.connect_to_url(url);
    // The limit is in bytes, and a UTF-8 character takes at most four of them: 4 * 1,000,000 +
    // 1024 = 4,001,024 bytes, enough for any message that the character count in process()
    // accepts.
    _socket.set_max_message_size(4 * MAX_MESSAGE_CHARS + 1024);
    engine::log::info(LOG, "[{}] WS Connection result: {}", player_id, opened ? "OK" : "FAILED");
    if (opened) engine::log::info(LOG, "[{}] Connected to {}", player_id, url);
}

Lobby::~Lobby() {
    engine::log::info(LOG, "[{}] Lobby destroyed", player_id);
}

void Lobby::on_ready() {
    start(_ping_loop());
}

// The wait comes first, so the first ping goes out PING_INTERVAL seconds after the loop starts.
// The lobby may close during a wait; ping_server() checks for that itself.
engine::Task<> Lobby::_ping_loop() {
    while (!_closed) {
        co_await wait_seconds(PING_INTERVAL, true);
        ping_server();
    }
}

// The round clock compares this with end_timestamp, so both must be milliseconds since the epoch.
// A clock given in the context replaces the system clock, which lets a caller control the round's
// time.
int64_t Lobby::_now_ms() const {
    const auto now = _context.clock != nullptr ? _context.clock->now() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

void Lobby::process(double) {
    if (_closed) return;
    // is_round_active has to be tested as well, because get_ms_until_end_of_round() returns -1
    // without a round, which would pass as expired. Both flags change before the signal, so a
    // listener sees the round as over and the timeout fires once per round_started.
    if (is_round_active && !has_triggered_timeout && get_ms_until_end_of_round() <= 0) {
        is_round_active = false;
        has_triggered_timeout = true;
        round_timeout.emit();
    }
    _socket.poll();
    switch (_socket.state()) {
        case engine::WebSocketClient::State::OPEN:
            // An open socket is not yet a usable lobby connection. This packet introduces the
            // player, and _is_connected_to_ws turns true only when the server answers with
            // "connected".
            if (!_connect_sent) {
                _connect_sent = true;
                nlohmann::ordered_json p;
                p["type"] = "connect";
                p["player_id"] = player_id;
                _send(p);
            }
            // _closed is checked again for each packet, since a listener reached through
            // handle_message() may end the lobby while packets are still waiting.
            while (!_closed && _socket.available_packet_count() > 0) {
                engine::WebSocketClient::Packet packet = _socket.get_packet();
                if (!packet.is_text) {
                    // A leading part of a message; a text packet completes it.
                    _partial += packet.data;
                    // Unfinished text is bounded in bytes, as its characters are only counted once
                    // it is complete. A message within the character limit can never exceed
                    // 4,000,000 bytes, so none is dropped here by mistake.
                    if (_partial.size() > 4 * MAX_MESSAGE_CHARS) {
                        engine::log::error(LOG, "WebSocket message exceeds 1 MB limit");
                        _partial.clear();
                    }
                    continue;
                }
                // A moved-from string has an unspecified value, so _partial is cleared explicitly
                // before the next message starts to collect in it.
                std::string text = std::move(_partial);
                _partial.clear();
                text += packet.data;
                if (char_count(text) > MAX_MESSAGE_CHARS) {
                    engine::log::error(LOG, "WebSocket message exceeds 1 MB limit");
                    continue;
                }
                if (!text.empty()) handle_message(text);
            }
            break;
        case engine::WebSocketClient::State::CLOSING:
            if (!_closing_printed) {
                _closing_printed = true;
                engine::log::info(LOG, "[{}] WebSocket closing", player_id);
            }
            break;
        case engine::WebSocketClient::State::CLOSED:
            // A close code of -1 is logged as not clean. This is logged once, as
            // _announce_closed() sets _closed and process() then returns at its top.
            engine::log::info(LOG, "[{}] WebSocket closed with code: {}, reason {}. Clean: {}", player_id,
                              _socket.close_code(), _socket.close_reason(),
                              _socket.close_code() != -1 ? "true" : "false");
            _announce_closed();
            break;
        case engine::WebSocketClient::State::CONNECTING: break;
    }
}

// Shared by process(), close() and ping_server(), which may each notice the end. The flag is set
// before the signal, so a listener that leads back here returns at once. The signal's value tells
// whether close() had been called on this side.
void Lobby::_announce_closed() {
    if (_closed) return;
    _closed = true;
    _is_connected_to_ws = false;
    set_processing(false);
    closed.emit(is_close_self_initiated);
}

void Lobby::_send(const nlohmann::ordered_json& packet) {
    // This check works because ordered JSON keeps insertion order. Plain nlohmann::json sorts its
    // keys, which would put "ready" before "type".
    ENGINE_ASSERT(packet.is_object() && !packet.empty() && packet.begin().key() == "type",
                  "a lobby packet begins with its type");
    engine::log::info(LOG, "[{}] Send Packet: {}", player_id, printable(packet));
    if (!_socket.send_text(packet.dump()))
        engine::log::warning(LOG, "[{}] the socket is not open; not sent", player_id);
}

// Finishing this task means only that the request was handed to _send(). The outcome comes later
// as join_succeeded or join_failed.
engine::Task<> Lobby::try_join_lobby() {
    if (!_is_connected_to_ws) co_await connected_to_ws;
    nlohmann::ordered_json p;
    p["type"] = "join_lobby";
    p["lobby_id"] = lobby_id;
    p["password"] = password;
    _send(p);
}

// is_joined is cleared without waiting for an answer, so a second call sends nothing. The socket
// stays open; ending the connection is the work of close().
void Lobby::leave_lobby() {
    if (!is_joined || !_is_connected_to_ws) return;
    is_joined = false;
    nlohmann::ordered_json p;
    p["type"] = "leave_lobby";
    p["lobby_id"] = lobby_id;
    _send(p);
}

engine::Task<> Lobby::close() {
    engine::log::info(LOG, "[{}] Closing the connection", player_id);
    // Set before the socket is closed, because _announce_closed() passes this flag on to the
    // listeners of closed.
    is_close_self_initiated = true;
    _socket.close(1000, "");
    const double start = tree() != nullptr ? tree()->unscaled_time() : 0.0;
    // The loop only yields frames; it is process() that polls the socket and sets _closed. Outside
    // a tree there are no frames to wait for, so the socket is dropped straight away. Unscaled
    // time keeps the limit at three real seconds when the game's speed is changed.
    while (!_closed && tree() != nullptr && tree()->unscaled_time() - start < CLOSE_TIMEOUT) {
        co_await next_frame();
    }
    if (!_closed) {
        // The server did not answer the close: the socket is dropped.
        _socket.drop();
        _announce_closed();
    }
}

// Only the five listed keys are passed on, and only with integer values; others are left out
// silently. The local settings do not change here but when the server's "settings_changed"
// arrives.
void Lobby::change_settings(const nlohmann::json& changes) {
    if (!is_host() || !changes.is_object()) return;
    nlohmann::ordered_json p;
    p["type"] = "change_settings";
    for (const char* key :
         {"start_lives", "round_time", "extra_time", "first_aid_kit_game_round", "first_aid_kit_max_lives_restored"}) {
        if (const auto value = fields::integer_at(changes, key)) p[key] = *value;
    }
    _send(p);
}

void Lobby::set_ready(bool ready) {
    // This records the player's own choice at once, while the is_ready of the member entry waits
    // for the server's "player_ready".
    is_self_ready = ready;
    nlohmann::ordered_json p;
    p["type"] = "set_ready";
    p["ready"] = ready;
    _send(p);
}

void Lobby::start_game() {
    nlohmann::ordered_json p;
    p["type"] = "start_game";
    _send(p);
}

void Lobby::submit_round(const Squad& squad) {
    nlohmann::ordered_json p;
    p["type"] = "submit_round";
    p["game_round"] = current_round;
    p["squad"] = Squad::chars_to_wire_text(squad.chars);
    _send(p);
    // Marks the squad as submitted, not as accepted: the server's answers are only logged. The
    // next "round_started" clears the flag.
    has_submitted_round = true;
}

void Lobby::return_processed_round(int game_round, const std::vector<BattleResult>& results) {
    nlohmann::ordered_json p;
    p["type"] = "processed_round";
    p["game_round"] = game_round;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BattleResult& r : results) list.push_back(r.to_dict());
    p["results"] = std::move(list);
    _send(p);
}

void Lobby::round_results_ack() {
    nlohmann::ordered_json p;
    p["type"] = "round_results_ack";
    p["game_round"] = current_round;
    _send(p);
}

void Lobby::ready_for_next_round() {
    nlohmann::ordered_json p;
    p["type"] = "player_ready_for_next_round";
    p["game_round"] = current_round;
    _send(p);
}

// At most one ping is outstanding. If ping 3 was sent and last_ping_received is still 2 at the
// next call, the connection is dropped, so the server has one PING_INTERVAL to answer.
void Lobby::ping_server() {
    if (_closed) return;
    if (last_ping_received < last_ping_sent) {
        // The last ping went unanswered: the connection is taken as lost, once.
        engine::log::warning(LOG, "[{}] Ping {} was not answered; closing", player_id, last_ping_sent);
        _socket.drop();
        _announce_closed();
        return;
    }
    last_ping_sent += 1;
    nlohmann::ordered_json p;
    p["type"] = "ping";
    p["ping_id"] = last_ping_sent;
    _send(p);
}

// -1 means that no round is running, while 0 means that its time is up. With an end of 50,000 and
// a present time of 50,200 the difference of -200 becomes 0, so the two cases stay apart.
int64_t Lobby::get_ms_until_end_of_round() const {
    if (!is_round_active) return -1;
    return std::max<int64_t>(0, end_timestamp - _now_ms());
}

// Also false while the player's own entry has not been loaded.
bool Lobby::is_player_alive() const {
    auto it = lobby_players.find(player_id);
    return it != lobby_players.end() && it->second.lives > 0;
}

void Lobby::handle_message(const std::string& text) {
    const nlohmann::json packet = engine::json_text::parse_or_discarded(text);
    if (packet.is_discarded() || !packet.is_object()) return;
    // _handle_packet() reads the type as a string without a check, so a packet without a text type
    // has to stop here.
    if (!fields::text_at(packet, "type")) return;
    engine::log::info(LOG, "[{}] Received packet: {}", player_id, printable(packet));
    _handle_packet(packet);
}

// Each branch updates the state before it emits, so listeners can read the new values from the
// lobby. An unknown type matches no branch and is ignored.
void Lobby::_handle_packet(const nlohmann::json& packet) {
    const std::string type = packet["type"].get<std::string>();
    if (type == "connected") {
        engine::log::info(LOG, "[{}] WS connected", player_id);
        _is_connected_to_ws = true;
        connected_to_ws.emit();
    } else if (type == "ping_ack") {
        // The maximum keeps a late or repeated answer from moving the count back: after ping 5 was
        // answered, an answer to ping 4 leaves 5.
        last_ping_received = std::max(last_ping_received, fields::integer_or(packet, "ping_id", 0));
    } else if (type == "lobby_state") {
        // The whole packet is kept because it may arrive before the members are loaded.
        // _load_initial_lobby_data() then takes their ready flags from it.
        lobby_state = packet;
        host_player_id = fields::integer_or(packet, "host_player_id", host_player_id);
        lobby_state_updated.emit();
    } else if (type == "player_joined") {
        const int64_t id = fields::integer_or(packet, "player_id", -1);
        if (id < 0) return;
        engine::log::info(LOG, "[{}] Player joined lobby: {}", player_id, id);
        if (id == player_id) {
            is_joined = true;
            // join_succeeded does not mean that the members are known; lobby_initialized announces
            // that once this task has its data.
            start(_load_initial_lobby_data());
            join_succeeded.emit();
        } else {
            // The entry is made before the signal so that listeners find the new member, at first
            // with little more than its id. _load_player_data() fills in the rest.
            lobby_players[id].player_id = id;
            player_joined.emit(id);
            start(_load_player_data(id));
        }
    } else if (type == "join_lobby_failed") {
        const std::string reason = fields::text_or(packet, "reason");
        engine::log::info(LOG, "[{}] Failed to join the lobby, reason: {}", player_id, reason);
        join_failed.emit(reason);
    } else if (type == "player_left") {
        const int64_t id = fields::integer_or(packet, "player_id", -1);
        if (id < 0) return;
        engine::log::info(LOG, "[{}] Player left: {}", player_id, id);
        // Round 0 means the game has not started, so the member can simply go. Later the entry
        // stays, marked as disconnected, which keeps its name, lives and last battle available.
        if (current_round == 0) {
            lobby_players.erase(id);
        } else if (auto it = lobby_players.find(id); it != lobby_players.end()) {
            it->second.is_connected_to_lobby = false;
        }
        player_left.emit(id);
    } else if (type == "host_migration") {
        const int64_t id = fields::integer_or(packet, "host_player_id", -1);
        if (id < 0) return;
        host_player_id = id;
        host_migrated.emit(id);
    } else if (type == "settings_changed") {
        // Values outside what the settings panel offers keep the current ones.
        auto take = [&](const char* key, int& field, int low, int high) {
            // A missing key falls back to the current value. The range is tested on the 64-bit
            // number before it is narrowed, so a round_time of 0 or of five billion leaves the
            // default 40 in place.
            const int64_t v = fields::integer_or(packet, key, field);
            if (v >= low && v <= high) field = static_cast<int>(v);
        };
        take("start_lives", settings.start_lives, 1, 10);
        take("round_time", settings.round_time, 1, 3600);
        take("extra_time", settings.extra_time, 0, 3600);
        take("first_aid_kit_game_round", settings.first_aid_kit_game_round, 0, 1000);
        take("first_aid_kit_max_lives_restored", settings.first_aid_kit_max_lives_restored, 0, 10);
        settings_changed.emit();
    } else if (type == "player_ready") {
        const int64_t id = fields::integer_or(packet, "player_id", -1);
        const bool ready = fields::boolean_or(packet, "ready", false);
        auto it = lobby_players.find(id);
        if (it != lobby_players.end()) it->second.is_ready = ready;
        // Emitted even if the id has no entry, so a listener must not assume that the member
        // exists.
        player_changed_ready.emit(id, ready);
    } else if (type == "start_game_failed") {
        engine::log::info(LOG, "[{}] Failed to start game, reason: {}", player_id, fields::text_or(packet, "reason"));
    } else if (type == "game_started") {
        // Every member starts with the lobby's lives; the first game state only comes after a round.
        for (auto& [id, member] : lobby_players) member.lives = settings.start_lives;
        game_started.emit();
    } else if (type == "round_started") {
        const int64_t round = fields::integer_or(packet, "game_round", -1);
        const int64_t end = fields::integer_or(packet, "end_timestamp", -1);
        // Rounds count from 1, since 0 stands for a game not yet started. The upper bound keeps
        // the cast to int below from changing the number.
        if (round < 1 || round > std::numeric_limits<int>::max() || end < 0) return;
        end_timestamp = end;
        current_round = static_cast<int>(round);
        has_submitted_round = false;
        is_round_active = true;
        has_triggered_timeout = false;
        engine::log::info(LOG, "[{}] Time until end of round: {}s", player_id, get_ms_until_end_of_round() / 1000);
        round_started.emit(current_round, end_timestamp);
    } else if (type == "submit_round_failed") {
        engine::log::info(LOG, "[{}] Submit round failed: {}", player_id, fields::text_or(packet, "reason"));
    } else if (type == "round_submitted") {
        engine::log::info(LOG, "[{}] Submitted round {}", player_id, fields::integer_or(packet, "game_round", -1));
    } else if (type == "process_round") {
        auto submissions = packet.find("submissions");
        if (submissions == packet.end() || !submissions->is_array() || submissions->size() < 2) return;
        // The battles use current_round, not a number from this packet. An empty result, as when a
        // submission is not an object, sends no reply.
        const std::vector<BattleResult> results = process_round(*submissions);
        if (!results.empty()) return_processed_round(current_round, results);
    } else if (type == "round_results") {
        _receive_round_results(packet);
    } else if (type == "game_state") {
        _apply_game_state(packet);
    } else if (type == "used_first_aid_kit") {
        const int64_t round = fields::integer_or(packet, "game_round", -1);
        if (round < 0 || round > std::numeric_limits<int>::max()) return;
        // gets_life_back() compares this with current_round, so its answer lapses by itself when
        // the next round starts.
        life_back_game_round = static_cast<int>(round);
        used_first_aid_kit.emit();
    } else if (type == "game_finished") {
        winner_player_id = fields::integer_or(packet, "total_winner_player_id", -1);
        game_finished.emit();
    }
}

// Shuffles the submissions, pairs neighbours, and gives a leftover player a copy of another squad
// to fight. The shuffle, the battles and the choice of the copy draw from the context's generator
// in this order when there is one, so reordering them changes the outcome for a given seed.
std::vector<Lobby::BattleResult> Lobby::process_round(const nlohmann::json& submissions) {
    std::vector<BattleResult> results;
    const int64_t n = static_cast<int64_t>(submissions.size());
    if (n < 2) return results;
    // One malformed submission voids the whole round, before any random number is drawn.
    for (const nlohmann::json& s : submissions) {
        if (!s.is_object()) return results;
    }
    std::optional<engine::Random> fallback;
    engine::Random* random = _context.random;
    if (random == nullptr) random = &fallback.emplace(static_cast<uint64_t>(_now_ms()));
    std::vector<int64_t> order(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    random->shuffle(order);
    // With n = 5 and the order 3, 0, 4, 1, 2 this fights 3 against 0 and 4 against 1, and
    // submission 2 is left over.
    for (int64_t i = 0; 2 * i + 1 < n; ++i) {
        results.push_back(get_battle_result(submissions[static_cast<size_t>(order[static_cast<size_t>(2 * i)])],
                                            submissions[static_cast<size_t>(order[static_cast<size_t>(2 * i + 1)])],
                                            false));
    }
    if (n % 2 == 1) {
        // The range ends at n - 2 because position n - 1 is the leftover player, who must not meet
        // a copy of their own squad. With n = 5 the opponent comes from positions 0 to 3 of the
        // shuffled order.
        const int64_t copy = random->randi_range(0, n - 2);
        results.push_back(get_battle_result(submissions[static_cast<size_t>(order[static_cast<size_t>(n - 1)])],
                                            submissions[static_cast<size_t>(order[static_cast<size_t>(copy)])], true));
    }
    return results;
}

Lobby::BattleResult Lobby::get_battle_result(const nlohmann::json& left, const nlohmann::json& right,
                                             bool right_is_copy) {
    Squad left_squad = squad_from_submission(left);
    Squad right_squad = squad_from_submission(right);
    std::optional<engine::Random> fallback;
    engine::Random* random = _context.random;
    if (random == nullptr) random = &fallback.emplace(static_cast<uint64_t>(_now_ms()));
    const Battle::Data data =
        Battle::resolve_battle(left_squad, right_squad, *random, current_round, _context.environment);
    BattleResult r;
    r.left_player_id = left_squad.player_id;
    r.right_player_id = right_squad.player_id;
    r.right_is_copy = right_is_copy;
    r.battle_result = static_cast<int>(data.get_result());
    // The battle is stored as JSON text inside a string field, so _receive_round_results() has to
    // parse it a second time after the packet itself.
    r.battle_data = Battle::data_to_dict(data).dump();
    return r;
}

// Only the id and the heroes come from the submission. Name, level and looks are taken from the
// member entry, so a submission cannot set them. An unknown id keeps an empty name and the squad's
// defaults.
Squad Lobby::squad_from_submission(const nlohmann::json& submission) const {
    Squad squad;
    squad.player_id = fields::integer_or(submission, "player_id", -1);
    squad.player_name = "";
    // The "squad" field is JSON held in a string. If it is missing it reads as an empty list.
    const nlohmann::json heroes = engine::json_text::parse_or_discarded(fields::text_or(submission, "squad", "[]"));
    if (!heroes.is_discarded()) {
        // A submission that cannot fight counts as no heroes.
        if (auto chars = Squad::chars_from_wire(heroes, _context.lookup, current_round))
            squad.chars = std::move(*chars);
    }
    if (auto it = lobby_players.find(squad.player_id); it != lobby_players.end()) {
        const LobbyPlayer& m = it->second;
        squad.external_provider = m.external_provider;
        squad.external_id = m.external_id;
        squad.player_name = m.player_name;
        squad.player_frame = m.frame;
        squad.player_banner_flair = m.banner_flair;
        squad.player_name_color = m.name_color;
        squad.player_level = m.level;
    }
    return squad;
}

void Lobby::_receive_round_results(const nlohmann::json& packet) {
    auto result = packet.find("result");
    if (result == packet.end() || !result->is_object()) return;
    const std::string text = fields::text_or(*result, "battle_data");
    auto parsed = engine::json_text::parse(text);
    // Unreadable battle data ends here without a signal, so round_results_received always carries
    // a converted battle.
    if (!parsed.ok()) {
        engine::log::error(LOG, "the battle data could not be read (JSON Parse Error: {} at line {})", parsed.error,
                           parsed.line);
        return;
    }
    const nlohmann::json dict = std::move(*parsed.value);
    std::optional<Battle::Data> data = Battle::dict_to_data(dict, _context.lookup);
    if (!data) return;
    // The view is switched only if this player really fought on the right. A copy on the right
    // belongs to someone else's battle, and a player also listed on the left already has the
    // normal view.
    const bool own_is_right = fields::integer_or(*result, "right_player_id", -1) == player_id &&
                              !fields::boolean_or(*result, "right_is_copy", false) &&
                              fields::integer_or(*result, "left_player_id", -1) != player_id;
    if (own_is_right) {
        data->should_switch_sides = true;
        const size_t left_count = data->initial_left_squad.chars.size();
        auto& damage = data->damage_dealt_total;
        // The damage list holds the left squad's heroes first, then the right's. With 3 heroes
        // left and 2 right, 10, 20, 30, 7, 8 becomes 7, 8. Both minimums guard against a list
        // shorter than the squads, where erasing would run past the end and resizing would add
        // zeros.
        damage.erase(damage.begin(), damage.begin() + static_cast<std::ptrdiff_t>(std::min(left_count, damage.size())));
        damage.resize(std::min(damage.size(), data->initial_right_squad.chars.size()));
    }
    round_results_received.emit(*data);
}

void Lobby::_apply_game_state(const nlohmann::json& packet) {
    auto players = packet.find("players");
    if (players == packet.end() || !players->is_array()) return;
    // The pairings are rebuilt from each packet, so battles of an earlier state do not linger.
    last_battle_results.clear();
    for (const nlohmann::json& entry : *players) {
        if (!entry.is_object()) continue;
        const int64_t id = fields::integer_or(entry, "player_id", -1);
        auto it = lobby_players.find(id);
        if (id < 0 || it == lobby_players.end()) continue;
        LobbyPlayer& member = it->second;
        member.lives = fields::small_integer_or(entry, "lives", member.lives);
        const int round = fields::small_integer_or(entry, "last_battle_game_round", -1);
        member.last_battle.game_round = round;
        const int64_t left = fields::integer_or(entry, "last_battle_left_player_id", -1);
        const int64_t right = fields::integer_or(entry, "last_battle_right_player_id", -1);
        const int result = std::clamp(fields::small_integer_or(entry, "last_battle_result", 0), -1, 1);
        const std::pair<int64_t, int64_t> pairing{left, right};
        // Both fighters report the same battle: players 7 and 9 each bring the pairing 7, 9, which
        // is listed once.
        if (std::find(last_battle_results.begin(), last_battle_results.end(), pairing) == last_battle_results.end()) {
            last_battle_results.push_back(pairing);
        }
        // The packet gives the result from the left side, but each member stores it from their
        // own. A result of 1 is kept as 1 for the left player and becomes -1 for the right. Copies
        // are only ever placed on the right, so only the left player can have faced one.
        if (left == id) {
            member.last_battle.result = result;
            member.last_battle.opponent_id = right;
            member.last_battle.opponent_was_copy = fields::boolean_or(entry, "last_battle_right_was_copy", false);
        } else if (right == id) {
            member.last_battle.result = -result;
            member.last_battle.opponent_id = left;
            member.last_battle.opponent_was_copy = false;
        }
    }
    game_state_updated.emit();
}

engine::Task<> Lobby::_load_initial_lobby_data() {
    OnlineManager& online = *_context.online;
    lobby_data = co_await online.get_lobby(lobby_id);
    lobby_name = fields::text_or(lobby_data, "lobby_name", "");
    host_player_id = fields::integer_or(lobby_data, "host_player_id", -1);
    is_public = fields::boolean_or(lobby_data, "is_public", false);
    const nlohmann::json members = co_await online.get_lobby_players(lobby_id);
    // Cleared after the second wait, not before it, so entries made by packets during the requests
    // are replaced by the loaded list instead of mixing with it.
    lobby_players.clear();
    for (const nlohmann::json& m : members) _create_lobby_player_from_data(m);
    // The loaded records do not set is_ready, so the flags come from the last "lobby_state", if
    // one has arrived.
    if (lobby_state) {
        auto list = lobby_state->find("players");
        if (list != lobby_state->end() && list->is_array()) {
            for (const nlohmann::json& p : *list) {
                if (!p.is_object()) continue;
                auto it = lobby_players.find(fields::integer_or(p, "player_id", -1));
                if (it != lobby_players.end()) it->second.is_ready = fields::boolean_or(p, "ready", false);
            }
        }
    }
    // Set before the signals, so a listener that checks the flag already finds the lobby usable.
    is_initialized = true;
    lobby_initialized.emit();
    lobby_player_states_updated.emit();
}

engine::Task<> Lobby::_load_player_data(int64_t id) {
    const nlohmann::json record = co_await _context.online->get_lobby_player(id);
    // Without a record the bare entry made on "player_joined" stays as it is, and
    // player_data_received is not emitted.
    if (record.empty()) co_return;
    _create_lobby_player_from_data(record);
    player_data_received.emit(id);
}

void Lobby::_create_lobby_player_from_data(const nlohmann::json& data) {
    if (!data.is_object()) return;
    const int64_t id = fields::integer_or(data, "player_id", -1);
    if (id < 0) return;
    const nlohmann::json empty = nlohmann::json::object();
    auto nested = data.find("player");
    const nlohmann::json& player = nested != data.end() && nested->is_object() ? *nested : empty;
    // A copy made for the log, from which the external id is removed for this provider. The member
    // entry below still receives the id. The provider can only match when "player" is an object,
    // so the lookup with [] does not add an empty key.
    nlohmann::json shown = data;
    if (fields::text_or(player, "external_provider") == "crazygames" && shown["player"].is_object()) {
        shown["player"].erase("external_id");
    }
    engine::log::info(LOG, "[{}] Creating LobbyPlayer for data: {}", player_id, shown.dump());
    // An existing entry is updated in place, which leaves its is_ready, last_battle and avatar
    // untouched.
    LobbyPlayer& m = lobby_players[id];
    m.player_id = id;
    m.join_time = fields::text_or(data, "join_time", "");
    m.lives = fields::small_integer_or(data, "lives", 0);
    m.is_connected_to_lobby = fields::boolean_or(data, "is_connected", true);
    m.player_name = fields::text_or(player, "player_name", "");
    m.external_provider = fields::text_or(player, "external_provider", "");
    m.external_id = fields::text_or(player, "external_id", "");
    // Negative numbers become 0 here and in the three fields after it, while the level is at least
    // 1.
    m.avatar_type = std::max(0, fields::small_integer_or(player, "avatar", 0));
    m.frame = std::max(0, fields::small_integer_or(player, "frame", 0));
    m.banner_flair = std::max(0, fields::small_integer_or(player, "banner_flair", 0));
    m.name_color = std::max(0, fields::small_integer_or(player, "name_color", 0));
    m.level = std::max(1, fields::small_integer_or(player, "level", 1));
    if (_context.avatars != nullptr) {
        _context.avatars->load(
            m.avatar_type, m.external_provider, m.external_id,
            [this, id](const engine::Image& picture) {
                // The picture may arrive after the member has left or the map was reloaded, so the
                // callback keeps the id and looks the entry up again instead of holding a
                // reference to it.
                auto it = lobby_players.find(id);
                if (it == lobby_players.end()) return;
                it->second.avatar = picture;
                player_icon_received.emit(id);
            },
            std::weak_ptr<const void>(_alive));
    }
}

}  // namespace game
