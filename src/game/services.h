#pragma once
// The loaded-once services of the game, created and owned in start-up order
// and reached by name (`services.game_manager()`). A service that needs
// another is handed it at construction. The game builds one; a test builds
// its own over a temporary folder and throws it away, so nothing is shared.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/task_list.h"
#include "engine/platform/system_clock.h"
#include "game/battle/stats_per_round.h"
#include "game/build_features.h"
#include "game/build_settings.h"
#include "game/data/content/content_classes.h"
#include "game/menu_logic/menu_context.h"
#include "game/online/avatar_images.h"
#include "game/online/lobby_handle.h"
#include "game/online/online_manager.h"
#include "game/online/online_weekly_deck_source.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/online/player_run_online.h"
#include "game/online/server_player_link.h"
#include "game/online/server_shop_online.h"
#include "game/run/deck_manager.h"
#include "game/run/event_bus.h"
#include "game/run/file_helper.h"
#include "game/run/game_action_environment.h"
#include "game/run/game_manager.h"
#include "game/run/gamepad_controls.h"
#include "game/run/run_save_writer.h"
#include "game/run/scene_transition.h"
#include "game/run/settings.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/run/translations.h"
#include "game/run/user_data.h"
#include "game/shop/shop.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace game {

class Services {
public:
    struct Options {
        // The per-user data folder; empty takes this user's own.
        std::filesystem::path data_dir;
        std::filesystem::path content_dir = std::filesystem::path(build_settings::CONTENT_DIR);
        BuildFeatures features;
        // Debug builds keep plain files below "debug"; release builds encrypt them.
        bool debug_build = FileHelper::DEFAULT_DEBUG_BUILD;
        std::string save_password = std::string(build_settings::SAVE_PASSWORD);
        ContentClasses content_classes = ContentClasses::standard();
        // Receives the start line; standard output when empty.
        GameManager::Print print;
        // The platform layer the build targets; when empty it is made from
        // `platform` (its features, build type and tree filled in here).
        std::function<std::unique_ptr<PlatformManager>()> make_platform;
        // The platform clients and hooks; a build whose tag names a platform
        // without its client gets the stand-in client.
        PlatformManager::Options platform;
        // Start-up with a display, once the platform layer was asked to connect: the cursors.
        std::function<void()> with_display;
        SceneTransition::Options scenes;
        // The game server's addresses and credential; the build's own unless a test points elsewhere.
        OnlineManager::Options online = OnlineManager::Options::from_build();
        // The game with a display talks to the server; tests and headless runs leave it inert.
        bool online_enabled = false;
        // Times the names of moved-aside files; the system clock when null.
        const engine::SystemClock* clock = nullptr;
        // Seed of the rules' generator; none draws one from the system, so battles stay unrepeatable.
        std::optional<uint64_t> seed;
        // Sounds, music and the cursors' art.
        std::filesystem::path assets_dir = std::filesystem::path(build_settings::ASSETS_DIR);
        // Where the sound plays; none (or a run without a display) plays nothing.
        AudioOutput* audio = nullptr;
        // The system's locale; the environment's when empty.
        std::function<std::string()> system_locale;
    };

    // Creates every service; nothing is loaded until start().
    Services(engine::SceneTree& tree, Options options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The start-up: the start line, then (with a display) the platform layer,
    // the cursors and all content; the decks and the profile load once the content is there.
    void start();

    PlatformManager& platform_manager() { return *_platform_manager; }
    FileHelper& file_helper() { return _file_helper; }
    UserData& user_data() { return _user_data; }
    EventBus& event_bus() { return _event_bus; }
    GameManager& game_manager() { return _game_manager; }
    PlayerProfile& player_profile() { return _player_profile; }
    // What a run asks of the profile and the platform.
    PlayerRunOnline& run_online() { return _run_online; }
    DeckManager& deck_manager() { return _deck_manager; }
    // The game server's client; inert without a display.
    OnlineManager& online_manager() { return *_online_manager; }
    // The run's one online lobby (create_lobby, destroy_lobby), kept across scene changes.
    LobbyHandle& lobby_handle() { return _lobby_handle; }
    // Players' avatar pictures (lobby members, leaderboards), loaded once each.
    AvatarImages& avatar_images() { return _avatar_images; }
    // The shop's squad upload over the server client.
    ShopOnline& shop_online() { return _shop_online; }
    SceneTransition& scene_transition() { return _scene_transition; }
    StatsPerRound& stats_per_round() { return _stats_per_round; }
    SoundEffects& sound_effects() { return _sound_effects; }
    SoundManager& sound_manager() { return _sound_manager; }
    const Translations& translations() const { return _translations; }
    Settings& settings() { return _settings; }
    GamepadControls& gamepad_controls() { return _gamepad_controls; }
    const std::filesystem::path& assets_dir() const { return _assets_dir; }
    // What effect actions ask of the game; the resolver is handed it.
    GameActionEnvironment& action_environment() { return _action_environment; }
    // The main thread's cosmetic generator, seeded apart from the rules' one: what screens draw
    // at random (a sway, a footstep's time, a click's pitch) never changes a battle or a shop.
    // The rules' generator has no accessor: it reaches only the rules, through the ones below.
    engine::Random& cosmetic_random() { return _cosmetic; }
    // What the shop's rules take from the services (the run, the rules' generator, the server,
    // the player's level and rating, the notifications, the files), so that its screen adds
    // only its presenter, replay and own wiring and never holds the rules' generator itself.
    Shop::Services shop_rules(ShopPresenter& presenter, ShopReplay& replay);
    // What the menus' controllers take from the services (the rules' generator among them); the
    // menus add their scenes, their music and the tree.
    MenuContext menu_rules();
    TooltipManager& tooltip_manager() { return *_tooltip_manager; }
    // Loaded once the profile is (with a display only).
    TutorialManager& tutorial_manager() { return *_tutorial_manager; }

private:
    engine::Task<> _start_profile();
    static FileHelper::Options file_options(const Options& options, const PlatformManager& platform);

    // The rules' generator of the main thread; the worker thread gets one of its own seeded from it.
    engine::Random _random;
    engine::Random _cosmetic;
    std::unique_ptr<PlatformManager> _platform_manager;
    FileHelper _file_helper;
    RunSaveWriter _run_saves;
    UserData _user_data;
    EventBus _event_bus;
    GameManager _game_manager;
    PlayerProfile _player_profile;
    PlayerRunOnline _run_online;
    // Joins the platform layer and the profile to the server's client, made before it.
    ServerPlayerLink _server_link;
    // Before the deck service, which takes the weekly deck from it.
    std::unique_ptr<OnlineManager> _online_manager;
    OnlineWeeklyDeckSource _weekly_source;
    DeckManager _deck_manager;
    SceneTransition _scene_transition;
    StatsPerRound _stats_per_round;
    GameActionEnvironment _action_environment;
    SoundEffects _sound_effects;
    // Before the settings, which hand it the saved volumes.
    SoundManager _sound_manager;
    Translations _translations;
    Settings _settings;
    GamepadControls _gamepad_controls;
    AudioOutput* _audio;
    std::filesystem::path _assets_dir;
    // Runs the services' own clocks every frame, also while the game is paused.
    engine::Node* _ticker = nullptr;
    std::unique_ptr<TooltipManager> _tooltip_manager;
    std::unique_ptr<TutorialManager> _tutorial_manager;
    std::vector<engine::Connection> _connections;
    std::function<void()> _with_display;
    // Other players' avatar pictures, kept for the session; before the lobby, which loads them.
    AvatarImages _avatar_images;
    LobbyHandle _lobby_handle;
    ServerShopOnline _shop_online;
    // Start-up steps waiting for the content; cancelled before any service goes.
    engine::TaskList _tasks;
};

}  // namespace game
