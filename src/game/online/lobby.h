#pragma once
// The client side of an online lobby: one object per joined lobby, a node
// that polls its websocket once per frame (paused or not). It holds the
// members, the settings, the round clock and the last battles, pairs and
// fights the round's squads when this player is the host, and announces
// every change. Packets from the server are outside data: each key is read
// with its type, and a packet that does not fit changes nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/image.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/platform/system_clock.h"
#include "engine/platform/websocket_client.h"
#include "game/battle/battle.h"
#include "game/data/squad.h"

namespace game {

class AvatarImages;
class EffectActionEnvironment;
class OnlineManager;

class Lobby : public engine::Node {
public:
    struct LastBattle {
        int game_round = -1;
        int result = 0;
        int64_t opponent_id = -1;
        bool opponent_was_copy = false;
    };

    struct LobbyPlayer {
        int64_t player_id = -1;
        std::string join_time;
        std::string player_name;
        std::string external_provider;
        std::string external_id;
        bool is_connected_to_lobby = true;
        int avatar_type = 0;
        int frame = 0;
        int banner_flair = 0;
        int name_color = 0;
        int level = 1;
        bool is_ready = false;
        int lives = 0;
        LastBattle last_battle;
        // The avatar's picture, once loaded (player_icon_received).
        std::optional<engine::Image> avatar;
    };

    struct LobbySettings {
        int start_lives = 1;
        int round_time = 40;
        int extra_time = 10;
        int first_aid_kit_game_round = 3;
        int first_aid_kit_max_lives_restored = 1;
    };

    // One battle of a round as the host reports it.
    struct BattleResult {
        int64_t left_player_id = -1;
        int64_t right_player_id = -1;
        bool right_is_copy = false;
        int battle_result = 0;
        std::string battle_data;
        nlohmann::ordered_json to_dict() const;
    };

    static constexpr double PING_INTERVAL = 10.0;
    static constexpr size_t MAX_MESSAGE_CHARS = 1'000'000;
    // How long close() waits for the socket to report closed before dropping it.
    static constexpr double CLOSE_TIMEOUT = 3.0;

    struct Context {
        OnlineManager* online = nullptr;
        Squad::DefinitionLookup lookup;
        // The host's generator for pairing and battles.
        engine::Random* random = nullptr;
        EffectActionEnvironment* environment = nullptr;
        // Milliseconds since the epoch for the round clock; the system clock when null.
        const engine::SystemClock* clock = nullptr;
        // The members' avatar pictures; none loads no picture.
        AvatarImages* avatars = nullptr;
    };

    Lobby(Context context, int64_t lobby_id, int64_t player_id, std::string password = {});
    ~Lobby() override;

    // Operations.
    engine::Task<> try_join_lobby();
    void leave_lobby();
    // Closes the socket and waits (at most CLOSE_TIMEOUT) for it to report closed.
    engine::Task<> close();
    void change_settings(const nlohmann::json& changes);
    void set_ready(bool ready);
    void start_game();
    void submit_round(const Squad& squad);
    void return_processed_round(int game_round, const std::vector<BattleResult>& results);
    void round_results_ack();
    void ready_for_next_round();
    void ping_server();

    int64_t get_ms_until_end_of_round() const;
    bool gets_life_back() const { return life_back_game_round == current_round; }
    bool is_game_over() const { return winner_player_id != -1; }
    bool is_player_alive() const;
    bool is_player_total_winner() const { return winner_player_id == player_id; }
    bool is_host() const { return host_player_id == player_id; }
    bool is_connected_to_ws() const { return _is_connected_to_ws; }
    bool is_closed() const { return _closed; }

    // Pairs a round's submissions and fights every battle (the host's work).
    std::vector<BattleResult> process_round(const nlohmann::json& submissions);
    BattleResult get_battle_result(const nlohmann::json& left, const nlohmann::json& right, bool right_is_copy);
    Squad squad_from_submission(const nlohmann::json& submission) const;

    // Handles one whole message as received (also used by tests and fuzzing).
    void handle_message(const std::string& text);

    const int64_t lobby_id;
    const int64_t player_id;
    const std::string password;
    bool is_joined = false;
    bool is_initialized = false;
    bool is_self_ready = false;
    nlohmann::json lobby_data;
    std::string lobby_name;
    int64_t host_player_id = -1;
    bool is_public = false;
    std::optional<nlohmann::json> lobby_state;
    std::map<int64_t, LobbyPlayer> lobby_players;
    LobbySettings settings;
    int current_round = 0;
    int64_t end_timestamp = -1;
    bool is_round_active = false;
    bool has_triggered_timeout = false;
    bool has_submitted_round = false;
    int life_back_game_round = -1;
    std::vector<std::pair<int64_t, int64_t>> last_battle_results;
    int64_t winner_player_id = -1;
    bool is_close_self_initiated = false;
    int64_t last_ping_sent = 0;
    int64_t last_ping_received = 0;

    engine::Signal<> connected_to_ws;
    engine::Signal<bool> closed;
    engine::Signal<> join_succeeded;
    engine::Signal<std::string> join_failed;
    engine::Signal<> lobby_initialized;
    engine::Signal<> lobby_player_states_updated;
    engine::Signal<> lobby_state_updated;
    engine::Signal<int64_t> player_joined;
    engine::Signal<int64_t> player_left;
    engine::Signal<int64_t> host_migrated;
    engine::Signal<> settings_changed;
    engine::Signal<int64_t, bool> player_changed_ready;
    engine::Signal<int64_t> player_data_received;
    engine::Signal<int64_t> player_icon_received;
    engine::Signal<> game_started;
    engine::Signal<int, int64_t> round_started;
    engine::Signal<> round_timeout;
    engine::Signal<const Battle::Data&> round_results_received;
    engine::Signal<> game_state_updated;
    engine::Signal<> used_first_aid_kit;
    engine::Signal<> game_finished;

protected:
    void on_ready() override;
    void process(double delta) override;

private:
    void _send(const nlohmann::ordered_json& packet);
    void _handle_packet(const nlohmann::json& packet);
    void _announce_closed();
    engine::Task<> _ping_loop();
    engine::Task<> _load_initial_lobby_data();
    engine::Task<> _load_player_data(int64_t id);
    void _create_lobby_player_from_data(const nlohmann::json& data);
    void _apply_game_state(const nlohmann::json& packet);
    void _receive_round_results(const nlohmann::json& packet);
    int64_t _now_ms() const;

    Context _context;
    engine::WebSocketClient _socket;
    bool _is_connected_to_ws = false;
    bool _connect_sent = false;
    bool _closing_printed = false;
    bool _closed = false;
    std::string _partial;
    // Pictures that arrive after this lobby has gone are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
