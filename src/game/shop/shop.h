#pragma once
// The rules of the shop phase: the squad grid and the offer row, the offers'
// draw, rerolls, hero slots, freezing, buying, merging, moving and selling,
// the resolution and replay of every shop change, the saving of the run, and
// the way from the end of the turn into the battle. What is seen or heard is
// asked of a ShopPresenter; replays go through a ShopReplay.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "game/data/character.h"
#include "game/data/events/event.h"
#include "game/data/squad.h"
#include "game/data/text_mark.h"
#include "game/resolver/action.h"
#include "game/resolver/shop_offers.h"
#include "game/run/enemy_squad_builder.h"
#include "game/shop/shop_character_slot.h"
#include "game/shop/shop_lobby.h"
#include "game/shop/shop_presenter.h"

namespace game {

class EffectActionEnvironment;
class EnemySquadJob;
class EventBus;
class FileHelper;
class GameManager;
class ReplayBookings;
class RunScenes;
class RunStatistics;
class ShopOnline;
class LevelUpRewardsUI;
class RelicChoice;
class ShopItems;
class ShopPresenter;
class ShopReplay;
class ShopStatistics;
class StatsPerRound;

class Shop : public ShopOffers {
public:
    using Done = std::function<void()>;
    using CharacterList = std::vector<std::shared_ptr<Character>>;

    static constexpr int SQUAD_SLOTS = Squad::MAX_CHARACTERS;
    static constexpr int MAX_OFFERS = 5;
    static constexpr int SLOT_COST = EnemySquadBuilder::SLOT_COST;
    static constexpr int ROLL_COST = EnemySquadBuilder::REROLL_COST;
    // In an event handed to resolve_events with an aimed hero: that hero's index, found when
    // the resolution takes its snapshot.
    static constexpr int AIMED_HERO = -2;
    static constexpr std::string_view NEED_MORE_COINS = mark_text("Need more coins");
    static constexpr std::string_view MAX_LEVEL_REACHED = mark_text("Max level reached");
    static constexpr std::string_view NOT_ENOUGH_HERO_SLOTS = mark_text("Not enough hero slots");
    static constexpr std::string_view CANT_HAVE_CHARGES = mark_text("Can't have charges");
    static constexpr std::string_view INVALID_HERO_FOR_REWARD = mark_text("Invalid hero for this reward");

    struct Services {
        GameManager& game;
        // The rules' generator.
        engine::Random& random;
        ShopPresenter& presenter;
        ShopReplay& replay;
        // Answers the effect actions (definitions, deck, slots, income); may be null in tests.
        EffectActionEnvironment* environment = nullptr;
        StatsPerRound* stats_per_round = nullptr;
        FileHelper* files = nullptr;
        RunScenes* scenes = nullptr;
        ShopOnline* online = nullptr;
        // The lobby of an online lobby run; null elsewhere.
        ShopLobby* lobby = nullptr;
        // The player's level and rating from the profile: the opponent's handicap and matching.
        int player_level = 1;
        int player_elo = 0;
        // Where replayed gains go (the run's bookings); none books nothing.
        ReplayBookings* bookings = nullptr;
        // Counts the platform's statistics (a legendary merged to level 3); may be null.
        RunStatistics* statistics = nullptr;
        // The interactive tutorial is finished: selling works, round 1 draws freely.
        bool tutorial_finished = true;
        // The setting that warns before coins or free rerolls are lost at the end of the turn.
        bool unspent_resources_warning = true;
        // Debug builds upload only while the debug panel's box is ticked.
        bool debug_build = false;
        // Texts of items, rewards and relics; none leaves them as written.
        std::function<std::string(std::string_view)> translate;
        // Counts the items, rewards and relics taken; may be null.
        ShopStatistics* shop_statistics = nullptr;
        // Where purchases, sales, merges, rerolls, slots, benches, walk-ins and the end of the
        // turn are announced game-wide (the tutorials follow them); may be null.
        EventBus* events = nullptr;
    };

    // Why a button or a drop cannot be used now.
    enum class Refusal {
        NONE,
        NEED_MORE_COINS,
        MAX_LEVEL_REACHED,
        NOT_ENOUGH_HERO_SLOTS,
        // All nine hero slots are bought.
        ALL_SLOTS_BOUGHT,
        // Offers are walking in.
        WALKING_IN,
        // A replay runs or something else holds the interaction blocker.
        INTERACTION_BLOCKED,
        // The end of the turn has begun.
        TURN_ENDED,
        NOTHING_THERE,
        // The interactive tutorial is not finished.
        TUTORIAL,
        // A charge item on a hero without charges.
        CANT_HAVE_CHARGES,
        // The level-up reward's filter refuses the hero.
        INVALID_HERO_FOR_REWARD,
        // A ranked turn ends only once the opponent is there.
        WAITING_FOR_OPPONENT,
    };
    // The text the player is shown; empty where the button's look says it.
    static std::string_view refusal_text(Refusal refusal);
    // The refusal's sound and its red pop-up at the pointer with the icon.
    void show_refusal(Refusal refusal, ShopPresenter::Icon icon);

    // A slot a drag starts from or ends on: a squad slot by child index, an offer by its index,
    // or one of the screen's drop targets (index unused).
    struct SlotRef {
        ShopCharacterSlot::SlotType type = ShopCharacterSlot::GAME_CHARACTER;
        int index = 0;
    };
    enum class DropResult {
        // The drop test refused: nothing changed and the drag goes on.
        NOT_ALLOWED,
        // A purchase check failed (refusal says which): nothing changed, the drag is over.
        REFUSED,
        MERGED,
        BOUGHT,
        FREEZE_TOGGLED,
        DROPZONE,
        // A shop hero back on its own place (unfrozen when it was frozen).
        OWN_PLACE,
        MOVED,
        // A trash can: nothing.
        NOTHING,
    };

    explicit Shop(Services services);
    ~Shop() override;
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // The set-up of the scene: grids, the squad, the offers and the bench (drawn for a new
    // round, restored for a continued run), then the walk back from the battle and the start
    // of the turn for a new round.
    void enter();
    // Once per frame on the main thread: a finished local opponent is taken over, a ranked
    // request waiting for the server asks again, and a lobby's clock is shown.
    void process(double delta);

    const Services& services() const { return _s; }
    // The item places, the level-up reward choice and the relic choice.
    ShopItems& items() { return *_items; }
    LevelUpRewardsUI& level_up_rewards() { return *_rewards; }
    RelicChoice& relics() { return *_relics; }

    // ---- Grids ----
    // Offers of a round: 3, 4 from round 5, 5 from round 9.
    static int offer_count_for_round(int round);
    int shop_tile_count() const { return static_cast<int>(_offers.size()); }
    // Child index y * 3 + (2 - x): screen column 0 holds grid column 2.
    static int squad_slot_index(GridPos pos) { return pos.y * 3 + (2 - pos.x); }
    ShopCharacterSlot& get_squad_slot(GridPos pos) { return _squad[static_cast<size_t>(squad_slot_index(pos))]; }
    const std::array<ShopCharacterSlot, SQUAD_SLOTS>& squad_slots() const { return _squad; }
    const std::vector<ShopCharacterSlot>& offer_slots() const { return _offers; }

    // Whether the player regains a life on entering this shop.
    bool gets_life_back() const;

    // One hero of the last battle's statistics panel.
    struct BattleStat {
        CharacterData::Type type = CharacterData::INVALID;
        int experience = 0;
        int64_t damage_dealt = 0;
        // The bar: damage dealt over the highest damage dealt; 0 when nobody dealt any.
        double fraction = 0.0;
    };
    // The run's last battle statistics, most damage first; equal values keep their saved order.
    std::vector<BattleStat> last_battle_statistics() const;

    // ---- Start of the turn ----
    void start_turn(Done done = {});
    void trigger_owned_relics(Done done = {});
    void trigger_start_of_turn_effects(Done done = {});

    // ---- Offers ----
    void populate_shop() override;
    void reroll_shop_character(int index, std::shared_ptr<Character> hero) override;
    CharacterList get_current_unbenched_characters() const override;
    // Offers are walking in: the reroll button stays locked.
    bool is_reroll_locked() const { return _reroll_locked; }
    bool is_walking_in() const { return _walking_in > 0; }
    // The first run's tutorial sets the purse it starts with.
    void set_coins(int coins);
    // The interactive tutorial was finished in this shop: selling works from now on.
    void set_tutorial_finished() { _s.tutorial_finished = true; }
    // Hooks for what is built on the shop later (items, level-up rewards, relic choice).
    // The item offers' draw on each reroll.
    std::function<void()> populate_shop_items;
    // After the walk back from a battle: opens the relic choice and returns true, whose
    // closing then calls start_turn; false (round 1, or nothing to choose) starts the turn.
    std::function<bool()> spawn_relics;
    // At set-up outside lobbies: reopens pending level-up rewards or a pending relic choice.
    std::function<void()> reopen_pending_choices;

    // ---- Resolution ----
    // Resolves CHECK_CHARACTERS_DIED and the events over the shop's heroes, replays the
    // actions, refreshes the slots, calls done and saves the run. Resolutions run strictly
    // one after another. With an aimed hero, AIMED_HERO in an event stands for its index at
    // the snapshot; when it is no longer in the squad, the events are not resolved.
    void resolve_events(std::vector<Event> events, Done done = {}, std::shared_ptr<Character> aimed = nullptr);
    // Runs a wait of the presenter's to its end, then `next` (at once when the wait ends at once).
    // Waits still running when the shop goes are dropped with it.
    void after(engine::Task<> wait, Done next = {});
    // Marks every receiver, subject and target of `index` as the aimed hero.
    static void aim_events_at(std::vector<Event>& events, int index);
    bool is_resolving() const { return _resolving || !_queue.empty(); }
    // The actions of the last resolution.
    const std::vector<Action>& last_actions() const { return _last_actions; }
    // The heroes the last resolution ran on, by the index its actions use (summons appended).
    const CharacterList& active_chars() const { return _active_chars; }
    // What a replayed action changes in the shop and the run, as it plays: the in-order replay
    // calls it for every action. A replay that books gains itself (the action player) calls the
    // four reactions below from its notifications instead; hero indices are those of the
    // resolution's snapshot.
    void play_action(const Action& action);
    // The hero moved: its squad slot swaps with the one at the new cell.
    void on_grid_pos_changed(int index, GridPos pos);
    // A summoned hero arrived: the squad slot at the cell takes it and one more slot is used.
    void on_character_spawned(int index, GridPos pos);
    // A squad hero died in the shop: one slot less is used.
    void on_character_killed(int index);
    // The hero's figure left the grid: its squad slot drops it.
    void on_character_removed(int index);
    // Writes the shop into the run and saves it.
    void update_game_state();
    // A squad hero levelled up outside a resolution (a merge): its reward choice opens once
    // the resolutions are over. Level-ups inside a resolution are found by the shop itself.
    void note_level_up(std::shared_ptr<Character> hero);

    // ---- Buttons ----
    Refusal why_not_roll() const;
    Refusal why_not_buy_slot() const;
    Refusal why_not_freeze(int offer) const;
    Refusal why_not_sell(int squad_index) const;
    Refusal why_not_end_turn() const;
    // Each does nothing and returns false when its why_not says why.
    bool on_roll_shop();
    bool on_buy_slot();
    bool freeze(int offer);
    // Sells the hero of the squad slot for its sell value.
    bool sell_character(int squad_index);

    // ---- Drops ----
    bool is_item_allowed(SlotRef source, SlotRef target) const;
    // Carries out a drop; refusal() tells which purchase check failed.
    DropResult drop_data(SlotRef source, SlotRef target);
    Refusal refusal() const { return _refusal; }

    // ---- End of the turn ----
    void end_turn_pressed();
    // Runs once per shop phase; a second request is ignored.
    void prepare_battle();
    bool has_battle_started() const { return _battle_prepared; }
    // ---- The opponent ----
    // Asks the server for the round's opponent (by the run's id for it, else a random one)
    // and builds one on the worker thread when the server has none; nothing in lobby runs.
    void request_enemy_squad();
    // On the main thread, once a squad exists: the handicap, the run's opponent id, the locally
    // built opponent stored with the run (or restored from it), the save, received_enemy_squad.
    void finish_enemy_squad_request(Squad squad);
    // Why a squad from outside cannot fight; none when it can.
    static std::optional<std::string> enemy_squad_problem(const Squad& squad);
    bool is_building_enemy_squad() const { return _squad_receiver != nullptr; }
    // The opponent arrived: stored, announced, and the waiting battle begins.
    void set_enemy_squad(Squad squad);
    const std::optional<Squad>& enemy_squad() const { return _enemy_squad; }
    engine::Signal<> received_enemy_squad;
    bool should_upload(const Squad& squad) const;

    // ---- Read-outs and hand-over ----
    CharacterList get_current_characters() const;
    CharacterList get_current_shop_characters() const;
    CharacterList get_current_benched_characters() const;
    void save_squad();
    void load_squad();
    void save_frozen();
    void load_frozen();
    void load_previous();

    // ---- Online lobbies ----
    bool is_lobby_run() const;
    // Rebuilds the player list: connected players first, each group by lives, most first.
    void update_lobby_player_list();
    static bool sort_players_by_lives(const ShopLobby::Member& a, const ShopLobby::Member& b);
    // The lobby game ended (or its connection closed by the other side): its end panel.
    void on_lobby_game_finished();

    // ---- Developer panel ----
    // Debug builds and builds with "cheats_enabled" have one; its debug part (upload box,
    // squad id) only debug builds.
    bool has_developer_panel() const;
    bool has_debug_panel() const { return _s.debug_build; }
    // Whether the cheat part shows: from the start in debug builds, after the toggle with
    // "cheats_enabled". Every change announces cheats_visible_changed.
    bool cheats_visible() const { return _cheats_visible; }
    void set_cheats_visible(bool visible);
    engine::Signal<bool> cheats_visible_changed;
    // The input action "toggle_cheats" was released: the cheat part shows or hides; nothing
    // in builds without a developer panel.
    void toggle_cheats();
    // The squad id field's text as an id: a whole number and nothing else, or none.
    static std::optional<int64_t> parse_squad_id(std::string_view text);
    // A whole number fetches that squad as the opponent, without handicap or announcement;
    // false for other text.
    bool debug_load_squad(std::string_view text);
    // Opens the level-up reward choice for a random squad hero (none with an empty squad);
    // uploads stop for the run.
    void debug_level_up_reward();
    // Opens a relic choice unless one is open; its closing starts the turn.
    void debug_relics();
    void debug_add_coins();
    void debug_add_life();
    void debug_add_win();
    // The squad hero at (0, 2) takes damage equal to its health.
    void debug_kill();
    // The debug panel's upload box: it becomes the run's should_upload.
    void set_upload_ticked(bool ticked);
    bool is_upload_ticked() const { return _upload_ticked; }

private:
    struct Request {
        std::vector<Event> events;
        Done done;
        std::shared_ptr<Character> aimed;
    };
    void _pump();
    void _resolve_now(Request request);
    void _finish_replay(const Request& request);
    void _create_grids();
    void _return_from_battle();
    void _refresh_levelup_particles();
    void _set_levelup_particles(int offer);
    // The squad slot or offer slot holding the hero, or none.
    ShopCharacterSlot* _slot_of(const Character& hero);
    Character* _replayed_hero(int index) const;
    std::shared_ptr<Character> _draw_offer(int index, bool has_low_rarity_relic, int last_unbenched_slot);
    void _on_walk_in_finished(int offer);
    // Drops.
    bool _merges(const ShopCharacterSlot& source, const ShopCharacterSlot& target) const;
    void _merge(ShopCharacterSlot& source, ShopCharacterSlot& target);
    void _execute_buy(ShopCharacterSlot& source, ShopCharacterSlot& target, bool place_was_empty);
    void _refuse(Refusal refusal);
    ShopCharacterSlot* _slot(SlotRef ref);
    const ShopCharacterSlot* _slot(SlotRef ref) const;
    int _relic_amount(int type) const;
    void _repeat(Event::EventType type, int times, Done done);
    void _go_to_battle();
    engine::Task<> _confirm_unspent_resources(bool coins_lost, bool rerolls_lost);
    engine::Task<> _show_lobby_game_end();
    void _on_go_to_battle_finished();
    void _enter_battle();
    void _slots_popup(int squad_index, bool delayed);
    void _record_battle_stats(const CharacterList& heroes, const std::vector<int64_t>& damage);
    // The opponent.
    void _on_server_squad(std::optional<Squad> squad);
    void _build_enemy_squad_locally();
    void _poll_enemy_squad();
    // Lobbies.
    void _connect_lobby();
    void _on_round_timeout();
    void _on_round_results(const Battle::Data& data);
    void _hand_over_to_lobby();
    void _enter_lobby_battle();
    void _show_countdown();

    Services _s;
    std::array<ShopCharacterSlot, SQUAD_SLOTS> _squad{};
    std::vector<ShopCharacterSlot> _offers;
    // The walk-in lock of the reroll button.
    bool _reroll_locked = false;
    int _walking_in = 0;
    // Resolutions.
    std::deque<Request> _queue;
    bool _resolving = false;
    bool _pumping = false;
    CharacterList _active_chars;
    std::vector<Action> _last_actions;
    Refusal _refusal = Refusal::NONE;
    // End of the turn.
    bool _battle_prepared = false;
    bool _waiting_for_enemy = false;
    std::optional<Squad> _enemy_squad;
    bool _upload_ticked = true;
    bool _cheats_visible = false;
    void _show_developer_panel();
    std::unique_ptr<ShopItems> _items;
    std::unique_ptr<LevelUpRewardsUI> _rewards;
    std::unique_ptr<RelicChoice> _relics;
    // Squad heroes that levelled up in the shop; their reward choice opens once the
    // resolutions are over.
    std::vector<std::shared_ptr<Character>> _levelled_up;
    void _open_level_up_rewards();
    // Squad heroes' experience before the resolution, by snapshot index; the last replay's gains
    // queue one level-up per level crossed.
    void _note_replayed_level_ups(std::vector<int> experience);
    engine::Connection _free_rerolls_changed;
    bool _went_to_battle = false;
    // The opponent's request: the local build, and a ranked ask to repeat next frame.
    std::unique_ptr<EnemySquadJob> _squad_receiver;
    bool _ask_again = false;
    // Answers that come back after the shop is gone find this expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Lobbies.
    engine::ConnectionList _lobby_connections;
    bool _lobby_results = false;
    bool _handed_over = false;
    bool _ticking = false;
    bool _lobby_end_shown = false;
    // The presenter's waits; last, so that they go first.
    engine::TaskList _tasks;
};

}  // namespace game
