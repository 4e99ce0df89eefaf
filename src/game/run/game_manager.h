#pragma once
// The loaded-once service every part of the game reaches: the fixed values
// and enumerations of the game, the content database (loaded once, then read
// through content() by const reference) and the run in play (run()).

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
#include "game/run/content_database.h"
#include "game/run/enemy_squad_builder.h"
#include "game/run/game_state.h"
#include "game/run/run.h"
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

    using CharacterList = ContentDatabase::CharacterList;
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

    bool is_data_loaded() const { return _content.is_loaded(); }
    // The content tables and their look-ups, never changed once loaded.
    const ContentDatabase& content() const { return _content; }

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
        return draw_character_for_round(round, deck, _run.relics(), random);
    }
    // Whether this hero draw is lifted: the first lucky charm owned gives 10 % per count.
    static bool increase_rarity_from_lucky_charm_relic(const std::vector<Relic>& owned, engine::Random& random);

    // ---- The opponent built here when the server has none ----

    // What a local build of the opponent reads, copied now on the main thread: the round and
    // the deck given, the run's round counter and relics, the build's demo flag, the item draw.
    EnemySquadBuilder::Inputs enemy_squad_inputs(int round, const Deck& deck,
                                                 ShopItemDraw::Translate translate = {}) const;
    // Builds the opponent of the round here (tools, tests); the shop builds on the worker thread.
    Squad create_squad_for_round(int round, const Deck& deck, engine::Random& random) const {
        return EnemySquadBuilder::create_squad_for_round(enemy_squad_inputs(round, deck), random);
    }

    // ---- The run in play ----

    Run& run() { return _run; }
    const Run& run() const { return _run; }

private:
    void _load_data();

    BuildFeatures _features;
    std::filesystem::path _content_dir;
    ContentClasses _classes;
    Print _print;
    ContentDatabase _content;
    // After the content, which it reads.
    Run _run;
};

}  // namespace game
