#pragma once
// The platform layer: one set of platform-neutral operations (identity,
// avatars, achievements, statistics, advertisements, portal events, links,
// file access, the on-screen keyboard) over the desktop store, the web
// portal, the mobile games services or no platform at all. The platform is
// chosen by the build's feature tags; each is reached through an interface
// of our own (desktop_store.h, web_portal.h, mobile_games_services.h).
// Without a platform every operation answers at once with a neutral value.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "engine/core/weak_owner.h"
#include "game/build_features.h"
#include "game/data/avatar_data.h"
#include "game/online/desktop_store.h"
#include "game/online/mobile_games_services.h"
#include "game/online/web_portal.h"
#include "game/run/run_statistics.h"

namespace engine {
class SceneTree;
}  // namespace engine

namespace game {

class PlayerIdServer;
class PlayerProfile;

class PlatformManager : public RunStatistics, public AvatarSource {
public:
    enum class Platform : int { NONE = 0, STEAM = 1, CRAZY_GAMES = 2, GOOGLE = 3, NINTENDO = 4 };
    enum class Activity : int { MAIN_MENU = 0, PAUSE = 1, SHOP = 2, BATTLE = 3 };

    static constexpr int AVATAR_SIZE = 64;
    // Files go to the portal's key-value store instead of the data folder; off.
    static constexpr bool CRAZY_GAMES_DATA_WORKING = false;
    static constexpr std::string_view CRAZY_GAMES_DECK_LIST_KEY = "deck_list";
    static constexpr std::string_view GOOGLE_SAVE_FILE_PATH = "google_cloud_save";
    static constexpr std::string_view GOOGLE_SAVE_DESCRIPTION = "google cloud save";
    // Seconds the mobile layer waits for the cloud profile before it takes the local one.
    static constexpr double GOOGLE_CLOUD_WAIT_SECONDS = 2.0;
    static constexpr int KEYBOARD_DEFAULT_MAX_LENGTH = 20;

    using OnImage = std::function<void(const engine::Image&)>;
    using Action = std::function<void()>;
    // Answers for an owner that has gone (a screen that was freed) are dropped.
    using Owner = std::weak_ptr<const void>;

    // What the advertisements, the store's start and the links need of the rest of the game.
    struct GameHooks {
        std::function<bool()> is_audio_muted;
        std::function<void(bool)> set_audio_muted;
        std::function<bool()> is_paused;
        std::function<void(bool)> set_paused;
        std::function<bool()> is_input_enabled;
        std::function<void(bool)> set_input_enabled;
        // A blocking alert, then the game quits.
        std::function<void(std::string_view title, std::string_view text)> fatal_error;
        // Opens a link in the system's browser; the engine's link opener when empty.
        std::function<bool(std::string_view url)> open_link;
    };

    struct Options {
        BuildFeatures features;
        bool debug_build = true;
        // Pumps the store's callbacks once per frame, also while paused, and runs the mobile layer's wait.
        engine::SceneTree* tree = nullptr;
        // The platform clients; the layer of a build's tag needs its client.
        std::shared_ptr<DesktopStore> store;
        std::shared_ptr<WebPortal> portal;
        std::shared_ptr<MobileGamesServices> mobile;
        GameHooks hooks;
        // The game's own avatar; a plain 64 x 64 picture when empty.
        engine::Image default_avatar;
        // Runs once per frame after the store's callbacks (the stand-in clients' answers).
        std::function<void()> per_frame;
    };

    // No platform, no tree: what tests of other services use.
    PlatformManager();
    explicit PlatformManager(Options options);
    ~PlatformManager() override;
    PlatformManager(const PlatformManager&) = delete;
    PlatformManager& operator=(const PlatformManager&) = delete;

    // The services this layer works with; either may stay null.
    void attach_profile(PlayerProfile* profile);
    void attach_server(PlayerIdServer* server) { _server = server; }

    // Start-up: connects the platform of the build's tags; later calls do nothing. Never waits.
    void init();
    // One frame: the store's pending callbacks.
    void process_frame();

    // ---- Identity ----
    Platform connected_platform() const { return _connected_platform; }
    int64_t get_player_id() const { return _player_id; }
    // The platform's name; without a platform the profile's name.
    std::string get_username() const;
    const std::optional<engine::Image>& avatar() const { return _avatar; }
    // The player's own external id as the game server knows it. On the portal
    // this is the user's token, a login secret: never log or show it.
    std::string user_id_as_external_id() const;
    std::string_view get_connected_external_provider() const {
        return platform_to_external_provider(_connected_platform);
    }
    static Platform external_provider_to_platform(std::string_view provider);
    static std::string_view platform_to_external_provider(Platform platform);
    // The djb2 hash of the name as decimal text: the external id without a platform.
    static std::string name_hash(std::string_view name);
    // Looks the player up on the server, creating it when missing; once connected.
    void request_or_create_player_id_from_external(std::string provider, std::string external_id);

    engine::Signal<int64_t> player_id_changed;
    engine::Signal<const std::string&> username_changed;
    engine::Signal<const engine::Image&> avatar_changed;

    // ---- Avatars ----
    // The player's own avatar (see the .cpp for what each platform does).
    void load_local_avatar(OnImage on_loaded, Owner owner = {});
    // Another player's avatar; the default one for any platform but the connected store.
    void load_avatar(Platform platform, std::string_view external_id, OnImage on_loaded, Owner owner = {});
    const engine::Image& default_avatar() const { return _default_avatar; }
    // AvatarSource, for the cosmetics.
    bool provides_avatars_of(std::string_view provider) const override;
    void load_platform_avatar(std::string_view provider, std::string_view external_id, OnImage on_loaded,
                              Owner owner) override;

    // ---- Achievements and statistics ----
    void set_achievement(std::string_view id);
    void reset_stats_and_achievements();
    // Adds 1 to a known statistic (any other name changes nothing) and hands it to the store.
    void increment_stat(std::string_view name, bool store_immediately = true) override;
    void store_stats();
    // Local count of a statistic; 0 for unknown names.
    int get_stat(std::string_view name) const;
    static bool is_known_stat(std::string_view name);

    // ---- Advertisements, portal events, activity ----
    bool supports_ads() const { return _connected_platform == Platform::CRAZY_GAMES; }
    // Runs on_success once the advertisement was watched. A failed one, or
    // one asked for where there are none, goes on the same way, so nothing
    // waits for ever.
    void request_rewarded_ad(Action on_success, Owner owner = {});
    void request_midgame_ad(Action on_success, Owner owner = {});
    bool is_in_ad() const { return _ad.running; }
    void happy_time();
    void loading_started();
    void loading_finished();
    void change_activity(Activity activity);
    Activity current_activity() const { return _current_activity; }
    bool is_in_gameplay() const { return _is_in_gameplay; }

    // ---- Links, the handheld device and its keyboard ----
    // http and https links only; in the store's overlay while the store is connected.
    bool open_link_in_overlay(std::string_view link);
    bool is_running_on_steam_deck() const;
    struct TextField {
        bool password = false;
        int max_length = 0;  // 0: no maximum
        std::string text;
        // Sets the text and announces it as if the player had typed it.
        std::function<void(const std::string&)> submit;
        // The input closed, submitted or not (after submit).
        std::function<void()> dismissed;
    };
    // Shows the store's on-screen text input for a field that starts editing.
    // The answer applies only while the returned ticket lives: the field drops
    // it when editing stops. Null when no input is shown.
    [[nodiscard]] std::shared_ptr<const void> show_text_input(TextField field);

    // ---- Desktop store ----
    uint64_t steam_id() const { return _steam_id; }
    int64_t steam_app_id() const { return _steam_app_id; }
    // The account whose sub-folder holds the saved files: the store's id while connected, else 0.
    uint64_t file_account_id() const { return _connected_platform == Platform::STEAM ? _steam_id : 0; }
    std::vector<uint64_t> get_steam_friends() const;
    void preload_steam_user(uint64_t account);

    // ---- Web portal ----
    // Whether the portal has given the user's token (the token itself never leaves this layer but to the server).
    bool has_crazy_games_user_token() const { return !_crazy_games_user_token.empty(); }

    // ---- Mobile games services ----
    bool has_google_play_services = false;
    const std::string& google_id() const { return _google_id; }
    const std::vector<MobileGamesServices::Friend>& google_friends() const { return _google_friends; }
    bool has_google_player() const { return _google_player.has_value(); }
    bool cloud_loaded() const { return _cloud_loaded; }
    bool cloud_available() const { return _cloud_available; }
    bool is_loading_cloud() const { return _is_loading_cloud; }
    MobileGamesServices* mobile_services() const { return _options.mobile.get(); }
    DesktopStore* desktop_store() const { return _options.store.get(); }
    // The profile's save, mirrored to the cloud snapshot (not while a snapshot is applied).
    void save_cloud_profile(std::string_view compact_json);
    engine::Signal<bool> google_user_authenticated;

    // ---- File access ----
    bool file_exists(const std::string& path) const;
    bool remove_absolute(const std::string& path);
    bool supports_dirs() const { return !_portal_data_store(); }
    bool supports_file_encryption() const { return !_portal_data_store(); }
    std::string get_file_as_text(const std::string& path) const;
    void save_text_to_file(const std::string& path, std::string_view content);

private:
    struct AvatarRequest {
        uint64_t account;
        OnImage on_loaded;
        engine::WeakOwner owner;
    };
    struct PersonaRequest {
        uint64_t account;
        std::function<void(uint64_t, int)> action;
    };

    void _set_player_id(int64_t id);
    void _set_username(std::string name);
    void _set_avatar(engine::Image image);
    engine::Task<> _player_id_task(std::string provider, std::string external_id);
    engine::Task<> _no_platform_start();

    bool _steam_init();
    void _on_store_avatar(uint64_t account, int size, const std::vector<uint8_t>& rgba);
    void _on_store_persona(uint64_t account, int flags);
    void _on_store_user_stats(int64_t game, int result, uint64_t account);
    void _on_store_global_stats(int64_t game, std::string_view result);
    void _request_store_avatar(uint64_t account, OnImage on_loaded, engine::WeakOwner owner);

    void _portal_init();
    void _on_portal_user(std::optional<WebPortal::User> user);
    void _on_portal_token(std::string token);
    void _on_portal_picture(WebPortal::Download download);
    void _request_ad(WebPortal::AdKind kind, Action on_success, Owner owner);
    void _on_ad_started();
    void _on_ad_finished();
    void _on_ad_error();
    bool _portal_data_store() const {
        return CRAZY_GAMES_DATA_WORKING && _connected_platform == Platform::CRAZY_GAMES && _options.portal;
    }

    void _mobile_init();
    void _on_mobile_player(std::optional<MobileGamesServices::Player> player);
    void _on_mobile_snapshot(std::optional<MobileGamesServices::Snapshot> snapshot);
    void _load_mobile_picture(const std::string& path);
    void _load_local_profile(bool save_after);

    Options _options;
    PlayerProfile* _profile = nullptr;
    PlayerIdServer* _server = nullptr;
    bool _initialised = false;

    Platform _connected_platform = Platform::NONE;
    int64_t _player_id = -1;
    std::string _username;
    std::optional<engine::Image> _avatar;
    engine::Image _default_avatar;
    std::map<std::string, int, std::less<>> _local_stats;
    Activity _current_activity = Activity::MAIN_MENU;
    bool _is_in_gameplay = false;

    // Desktop store
    int64_t _steam_app_id = -1;
    uint64_t _steam_id = 0;
    bool _steam_started = false;
    std::vector<AvatarRequest> _avatar_requests;
    std::deque<PersonaRequest> _persona_requests;
    bool _user_stats_handled = false;
    // The on-screen input's field, while its ticket lives.
    std::weak_ptr<const void> _text_input_ticket;
    std::function<void(const std::string&)> _text_input_submit;
    std::function<void()> _text_input_dismissed;

    // Web portal
    std::string _crazy_games_user_token;
    struct AdState {
        bool running = false;
        bool was_audio_muted = false;
        bool was_paused = false;
        bool input_enabled = false;
        Action on_success;
        Action on_error;
    } _ad;
    WebPortal::AdCallbacks _ad_callbacks;

    // Mobile games services
    std::string _google_id;
    std::optional<MobileGamesServices::Player> _google_player;
    std::vector<MobileGamesServices::Friend> _google_friends;
    bool _cloud_loaded = false;
    bool _cloud_available = false;
    bool _is_loading_cloud = false;

    engine::Handle<engine::Node> _pump;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;
    // Dies with this layer: answers that arrive later are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
