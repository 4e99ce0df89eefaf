#pragma once
// The loaded-once service every part of the game reaches: the fixed values
// and enumerations of the game, the content tables with their look-ups, and
// (later) the run counters and the run's life cycle.

#include <coroutine>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/signal_awaiter.h"
#include "game/battle/battle.h"
#include "game/build_features.h"
#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/character_data.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_set.h"
#include "game/data/deck.h"
#include "game/data/frame_data.h"
#include "game/data/grid_pos.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/name_color_data.h"
#include "game/data/rarity.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/data/tooltip_link_target.h"
#include "game/run/enemy_squad_builder.h"
#include "game/run/game_state.h"
#include "game/run/run_counters.h"
#include "game/run/shop_item_draw.h"

namespace game {

class DeckManager;
class FileHelper;
class RunStatistics;
class RunOnline;
class RunScenes;
class Shop;
class Squad;

class GameManager {
public:
    struct Size {
        int x;
        int y;
    };

    static constexpr Size GRID_SIZE{GridPos::GRID_SIZE, GridPos::GRID_SIZE};  // columns, rows of one side
    static constexpr int MAX_CHARACTERS_PER_GRID = GRID_SIZE.x * GRID_SIZE.y;
    static constexpr Size GRID_SPACING{6 * (26 + 6), 6 * (26 + 6)};  // battle scene units between cells
    static constexpr int MAX_LIVES = 5;
    static constexpr int MAX_SURVIVAL_WINS = 15;
    static constexpr int COINS_PER_ROUND = 10;
    static constexpr int ELO_LOSE = 5;
    // Survival stake factors for 11 to 15 wins in all (stake times factor, rounded down).
    static constexpr double FIRST_SURVIVAL_WIN = 0.5;
    static constexpr double SECOND_SURVIVAL_WIN = 1.0;
    static constexpr double THIRD_SURVIVAL_WIN = 1.5;
    static constexpr double FOURTH_SURVIVAL_WIN = 2.0;
    static constexpr double FIFTH_SURVIVAL_WIN = 3.0;
    static constexpr int GAME_VERSION = 8;
    static constexpr int GAME_VERSION_DEMO = GAME_VERSION + 1000;

    // Which per-mode statistics the statistics screen shows; ALL sums them.
    enum class GameModeFilter : int { DEFAULT = 0, CUSTOM = 1, WEEKLY = 2, ALL = 3 };
    // The kind of deck in use; picks the statistics record. Not GameState's GameMode.
    enum class GameMode : int { DEFAULT = 0, CUSTOM = 1, WEEKLY = 2 };
    enum class GameScene : int { SHOP = 0, BATTLE = 1, MAIN_MENU = 2 };

    using CharacterList = std::vector<std::shared_ptr<const CharacterData>>;
    using Print = std::function<void(std::string_view line)>;

    // `print` receives the start line (standard output when empty).
    GameManager(BuildFeatures features, std::filesystem::path content_dir,
                ContentClasses classes = ContentClasses::standard(), Print print = {});
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Fixed from the build's features when the service is created.
    const int MAX_WINS;
    const int MAX_SURVIVAL_ROUNDS;

    GameMode game_mode = GameMode::DEFAULT;
    GameScene game_scene = GameScene::MAIN_MENU;
    // The shop scene's rules while it is shown; null elsewhere.
    Shop* shop = nullptr;
    // Announced once, when the content tables are filled.
    engine::Signal<> data_loaded;

    // Start-up: prints the start line; without a display it stops there.
    // Otherwise `with_display` runs (platform layer, cursors) and every
    // content group is loaded.
    void start(const std::function<void()>& with_display = {});
    // Fills the tables from content loaded elsewhere (tools, tests) and
    // announces data_loaded; content is loaded only once.
    void load_data(ContentSet content);

    const BuildFeatures& features() const { return _features; }
    const std::filesystem::path& content_dir() const { return _content_dir; }
    // 1008 for demo builds, else 8: the version squads are exchanged under.
    int get_game_version() const;
    // The build's version text with "-steam", "-demo", "-dev_server", "-vandrel", "-mobile" as they apply.
    std::string get_game_version_string() const;
    // "{app_name} - {version}".
    std::string get_start_line() const;
    bool is_full_game() const { return !_features.has("demo"); }
    bool is_battle_statistics_enabled() const { return is_full_game(); }

    bool is_data_loaded() const { return _is_data_loaded; }
    const std::vector<ContentIssue>& content_issues() const { return _content_issues.all(); }

    const CharacterList& all_characters() const { return _content.characters; }
    // Every rarity has an entry, possibly empty; content order within each.
    const std::map<Rarity::Value, CharacterList>& all_characters_per_rarity() const {
        return _all_characters_per_rarity;
    }
    const std::vector<std::shared_ptr<const RelicData>>& group_relics() const { return _content.relics; }
    // Readers that show it sort it first: the random background draw reorders it.
    const std::vector<std::shared_ptr<const BackgroundData>>& group_backgrounds() const { return _content.backgrounds; }
    const std::vector<std::shared_ptr<const AvatarData>>& group_avatars() const { return _content.avatars; }
    const std::vector<std::shared_ptr<const NameColorData>>& group_name_colors() const { return _content.name_colors; }
    const std::vector<std::shared_ptr<const BannerFlairData>>& group_banner_flairs() const {
        return _content.banner_flairs;
    }
    const std::vector<std::shared_ptr<const FrameData>>& group_frames() const { return _content.frames; }
    const std::vector<std::shared_ptr<const ShopItem>>& group_shop_items() const { return _content.shop_items; }
    // Economy rewards, then stack rewards, then stat rewards.
    const std::vector<std::shared_ptr<const LevelUpReward>>& group_rewards() const { return _content.rewards; }
    const std::vector<std::shared_ptr<const TooltipLinkTarget>>& group_tooltip_links() const {
        return _content.tooltip_links;
    }
    // The built-in decks, with their heroes grouped by rarity.
    const std::vector<std::shared_ptr<const Deck>>& group_decks() const { return _content.decks; }
    const std::vector<std::shared_ptr<const TutorialData>>& group_tutorials() const { return _content.tutorials; }

    // The first hero definition of this type; the first of all when none has
    // it (a saved hero of a type that is gone comes back as the first hero).
    // Null only while no hero is loaded.
    std::shared_ptr<const CharacterData> get_character_data(int type) const;
    // The relic of this name, or null.
    std::shared_ptr<const RelicData> get_relic_data(std::string_view name) const;
    // The shop item of this name and rarity, or null.
    std::shared_ptr<const ShopItem> get_shop_item(std::string_view name, Rarity::Value rarity) const;
    // The reward loaded from this content file, or null.
    std::shared_ptr<const LevelUpReward> get_reward(std::string_view content_path) const;
    // The battle scene of an arena. RANDOM shuffles group_backgrounds and
    // takes the first other arena the player's level has unlocked; none when
    // no record matches.
    std::optional<std::string> get_background_scene(BackgroundData::Type type, int player_level,
                                                    engine::Random& random);

    // What wait_for_data() gives a Task to await: ready at once when the data
    // is loaded, else the task resumes when data_loaded is announced (and is
    // cancelled if the service dies first).
    class DataAwaiter {
    public:
        explicit DataAwaiter(GameManager& manager) : _manager(manager) {}
        bool await_ready() const noexcept { return _manager.is_data_loaded(); }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> handle) {
            _waiting.emplace(_manager.data_loaded);
            _waiting->await_suspend(handle);
        }
        void await_resume() noexcept {}

    private:
        GameManager& _manager;
        std::optional<engine::SignalAwaiter<>> _waiting;
    };
    DataAwaiter wait_for_data() { return DataAwaiter(*this); }

    // ---- Rarity odds and random draws ----

    using RarityRow = std::array<double, Rarity::COUNT>;
    // The odds of rounds 1 to 15, COMMON to LEGENDARY; every row sums to 1.
    static const std::array<RarityRow, 15> RARITY_CHANCE_PER_ROUND;

    // The row of a round; rounds 15 and later share the last one.
    static const RarityRow& get_chances_for_round(int round);
    // A rarity drawn by the round's odds (one draw).
    static Rarity::Value get_random_rarity_for_round(int round, engine::Random& random);
    // The rarity just above what the round offers: the first of weight 0, else LEGENDARY.
    static Rarity::Value get_rarity_above_round(int round);
    // A hero of the deck by the round's odds, lifted by the lucky charm among
    // `owned`; null (logged) when the deck holds no hero of the rarity drawn.
    // Takes everything as arguments, so that a worker thread can call it on copies.
    static std::shared_ptr<const CharacterData> draw_character_for_round(int round, const Deck& deck,
                                                                         const std::vector<Relic>& owned,
                                                                         engine::Random& random);
    // The same with the relics of the run.
    std::shared_ptr<const CharacterData> get_random_character_for_round(int round, const Deck& deck,
                                                                        engine::Random& random) const {
        return draw_character_for_round(round, deck, relics, random);
    }
    // Every hero of the rarity from all content, in content order; decks are not asked.
    CharacterList get_characters_from_rarity(Rarity::Value rarity) const;
    // Whether this hero draw is lifted: the first lucky charm owned gives 10 % per count.
    static bool increase_rarity_from_lucky_charm_relic(const std::vector<Relic>& owned, engine::Random& random);

    // ---- The opponent built here when the server has none ----

    // The shop's item draw over the content's items.
    ShopItemDraw shop_item_draw(ShopItemDraw::Translate translate = {}) const {
        return ShopItemDraw(_content.shop_items, std::move(translate));
    }
    // What a local build of the opponent reads, copied now on the main thread: the round and
    // the deck given, the run's round counter and relics, the build's demo flag, the item draw.
    EnemySquadBuilder::Inputs enemy_squad_inputs(int round, const Deck& deck,
                                                 ShopItemDraw::Translate translate = {}) const;
    // Builds the opponent of the round here (tools, tests); the shop builds on the worker thread.
    Squad create_squad_for_round(int round, const Deck& deck, engine::Random& random) const {
        return EnemySquadBuilder::create_squad_for_round(enemy_squad_inputs(round, deck), random);
    }

    // ---- The run in play ----

    static constexpr std::string_view GAME_STATE_SAVE_PATH = "last_run.save";
    // Distinct hero types bought in a run for the achievement: a full deck.
    static constexpr int ALL_HEROES_COUNT = Deck::CHARACTERS_PER_RARITY * Rarity::COUNT;

    // The services a run reaches; any may be null where a test has none.
    struct RunServices {
        FileHelper* files = nullptr;
        const DeckManager* decks = nullptr;
        RunScenes* scenes = nullptr;
        RunOnline* online = nullptr;
        RunStatistics* platform = nullptr;
    };
    // Services are created after this one; they are handed over once they exist.
    void set_run_services(RunServices services);
    // The screens' scene changes, which exist only once the screens do; null takes them away.
    void set_run_scenes(RunScenes* scenes) { _run.scenes = scenes; }
    RunScenes* run_scenes() const { return _run.scenes; }

    RunCounters counters;
    // Owned relics in the order of first gain.
    std::vector<Relic> relics;
    // The current run; null before the first.
    std::shared_ptr<GameState> game_state;
    int start_round = 1;
    bool game_was_continued = false;
    GameState::CharacterList active_characters;
    GameState::CharacterList previous_shop_characters;
    GameState::CharacterList frozen_shop_characters;
    // The resolved battle handed from the shop, or from a continued run, to the battle scene.
    std::optional<Battle::Data> battle_data;
    // The player's heroes that died in the last battle, kept by the battle statistics.
    int left_side_deaths = 0;
    std::shared_ptr<GameState> last_run;
    bool is_last_run_loaded = false;

    engine::Signal<const std::shared_ptr<GameState>&> last_run_loaded;
    engine::Signal<bool> interaction_enabled_changed;

    // Starts a run: fresh counters, no relics, a new state on a copy of the active deck, saved.
    void start_new_game(int round = 1, GameState::GameMode mode = GameState::GameMode::Casual);
    // Continues a saved run: into its saved battle (read into battle_data) when
    // that file still reads back as a valid battle, else into the shop.
    void continue_from_game_state(std::shared_ptr<GameState> state);
    // The player's squad for this round, on the very heroes of active_characters.
    Squad get_current_squad() const;
    // Copies the counters and the given lists into the state and saves it.
    void update_game_state(const GameState::CharacterList& grid, const GameState::CharacterList& offers,
                           const GameState::CharacterList& frozen, const std::vector<std::shared_ptr<ShopItem>>& items);
    // Writes the state unless it is a lobby run; false when a write failed.
    bool save_game_state();
    // Removes the saved run of a finished run, so that it is never offered again.
    void delete_saved_run();
    bool has_last_run() const;
    // Reads the saved run; last_run_loaded is announced only when it is sound.
    void load_last_run();

    void push_interaction_blocker();
    void pop_interaction_blocker();
    bool is_interaction_enabled() const { return _interaction_blocker == 0; }
    // Drops every open blocker (a lobby's shop opens with none), announcing it when some were open.
    void clear_interaction_blockers();
    // The first owned relic of the type, or null.
    const Relic* get_relic(Relics::Type type) const;
    void add_bunny_for_round(bool flag);
    bool has_summoned_bunnies_every_round() const;
    void add_to_bought_characters(int type);
    bool is_next_purchase_free() const;

private:
    void _load_data();
    void _connect_run();
    std::shared_ptr<GameState> _new_state() const;

    BuildFeatures _features;
    std::filesystem::path _content_dir;
    ContentClasses _classes;
    Print _print;
    bool _is_data_loaded = false;
    ContentSet _content;
    ContentIssues _content_issues;
    std::map<Rarity::Value, CharacterList> _all_characters_per_rarity;

    RunServices _run;
    int _interaction_blocker = 0;
    std::vector<engine::Connection> _connections;
};

}  // namespace game
