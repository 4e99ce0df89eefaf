/*
 * Builds the game's long-lived services, hands them to one another and starts them. The platform
 * layer is made before the files, since its account decides where they are saved; content,
 * profile, online client, settings, sound and lobby build on those. The constructor body then ties
 * the pairs that need each other, which member initialisation alone cannot do. start() sets them
 * going in order, with the profile waiting for the content, and menu_rules() and shop_rules()
 * bundle them for the screens.
 */
#include "game/services.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/online/achievements.h"
#include "game/online/fake_desktop_store.h"
#include "game/online/fake_mobile_games_services.h"
#include "game/online/fake_web_portal.h"

namespace game {

namespace {

// A platform made by options.make_platform is used as it is, with none of the defaults below; if
// that gives null, the defaults apply.
std::unique_ptr<PlatformManager> make_platform(engine::SceneTree& tree, const Services::Options& options) {
    if (options.make_platform) {
        if (auto platform = options.make_platform()) return platform;
    }
    PlatformManager::Options platform = options.platform;
    platform.features = options.features;
    platform.debug_build = options.debug_build;
    if (platform.tree == nullptr) platform.tree = &tree;
    if (platform.default_avatar.empty()) {
        // The game's own avatar stands in wherever no platform picture can be had.
        const auto icon = options.assets_dir / "sprites" / "avatars" / "default.png";
        // With an error code, exists() answers false on a failed lookup instead of throwing. A
        // missing or unreadable picture just leaves the avatar empty.
        std::error_code ec;
        if (std::filesystem::exists(icon, ec)) {
            if (auto image = engine::Image::load_png(icon.string())) platform.default_avatar = std::move(*image);
        }
    }
    if (!platform.hooks.fatal_error) {
        platform.hooks.fatal_error = [](std::string_view title, std::string_view text) {
            engine::log::error("platform", "{}: {}", title, text);
            std::exit(1);
        };
    }
    // The platforms' own clients are not on this machine: their stand-ins serve.
    if (options.features.has("steam") && !platform.store) platform.store = std::make_shared<FakeDesktopStore>();
    std::vector<std::function<void()>> pumps;
    if (options.features.has("crazygames") && !platform.portal) {
        auto portal = std::make_shared<FakeWebPortal>();
        // The lambda keeps its own share of the portal, as the local pointer is moved into the
        // options on the next line.
        pumps.push_back([portal] { portal->pump(); });
        platform.portal = std::move(portal);
    }
    if (options.features.has("mobile") && !platform.mobile) {
        auto mobile = std::make_shared<FakeMobileGamesServices>();
        pumps.push_back([mobile] { mobile->pump(); });
        platform.mobile = std::move(mobile);
    }
    if (!pumps.empty()) {
        platform.per_frame = [pumps = std::move(pumps), before = platform.per_frame] {
            if (before) before();
            for (const auto& pump : pumps) pump();
        };
    }
    return std::make_unique<PlatformManager>(std::move(platform));
}

// The store's account names the folder of every saved file: it connects
// before the first file is read.
std::unique_ptr<PlatformManager> start_store_first(std::unique_ptr<PlatformManager> platform,
                                                   const BuildFeatures& features) {
    // Headless builds skip the early connect. start() calls init() again whatever the features, so
    // on this path it runs twice and must bear that.
    if (features.has("steam") && !features.has("headless")) platform->init();
    return platform;
}

// Advances the sound's guard and fades by real time every frame, paused or not.
class ServiceTicker : public engine::Node {
public:
    explicit ServiceTicker(SoundManager& sound) : engine::Node("services"), _sound(sound) {
        set_pause_mode(PauseMode::ALWAYS);
    }
    void process(double /*delta*/) override { _sound.process(tree()->unscaled_delta()); }

private:
    SoundManager& _sound;
};

// The server client runs only when enabled (the game with a display); its squads are read with this game's heroes.
std::unique_ptr<OnlineManager> make_online(engine::SceneTree& tree, Services::Options& options, GameManager& game,
                                           OnlinePlayer& player, PlatformManager& platform) {
    OnlineManager::Options online = std::move(options.online);
    if (online.player == nullptr) online.player = &player;
    // The feedback form and the store page open as every other link of the game does.
    if (!online.open_link)
        online.open_link = [&platform](const std::string& url) { platform.open_link_in_overlay(url); };
    // Both flags have to be set: a display with online_enabled false still gives false.
    online.has_display = online.has_display && options.online_enabled;
    online.debug_build = options.debug_build;
    // Asked of the game manager because options.features has already been moved into it and must
    // not be read here.
    online.features = game.features();
    online.content_dir = game.content_dir();
    online.game_version = game.get_game_version();
    online.lookup = [&game](int type) { return game.content().get_character_data(type); };
    return std::make_unique<OnlineManager>(tree, std::move(online));
}

// A stream apart from the rules', so that a sound or a screen's draw never changes a battle.
engine::Random stream_apart(const Services::Options& options, uint64_t apart) {
    // XOR with a fixed number turns the seed into another one that is just as repeatable: seed 1
    // with a number ending in hex 4F gives one ending in 4E. Without a seed each stream is drawn
    // from entropy and does not repeat.
    return options.seed ? engine::Random(*options.seed ^ apart) : engine::Random::from_entropy();
}

}  // namespace

FileHelper::Options Services::file_options(const Options& options, const PlatformManager& platform) {
    // A given data folder starts from blank options, so nothing of the default location is mixed
    // in; the fields below are set either way.
    FileHelper::Options files = options.data_dir.empty() ? FileHelper::default_options() : FileHelper::Options{};
    if (!options.data_dir.empty()) files.base = options.data_dir;
    files.debug_build = options.debug_build;
    files.password = options.save_password;
    // Asked at every call: the account decides the folder only once the store has connected.
    files.account_id = [&platform] { return platform.file_account_id(); };
    files.clock = options.clock;
    return files;
}

// Several members take parts of options by move, so a part must be read before the member that
// takes it, or from that member afterwards. Many arguments are lambdas over this that look a value
// up when called, which lets a service refer to one built later. C++ builds members in the order
// the class declares them, not in the order of this list, so moving a declaration can break
// either.
Services::Services(engine::SceneTree& tree, Options options)
    : _random(options.seed ? engine::Random(*options.seed) : engine::Random::from_entropy()),
      // Apart from the sounds' own stream too, which keeps its draws.
      _cosmetic(stream_apart(options, 0xC2B2AE3D27D4EB4Full)),
      _platform_manager(start_store_first(make_platform(tree, options), options.features)),
      _file_helper(file_options(options, *_platform_manager)),
      _run_saves(_file_helper),
      _user_data(_file_helper),
      _game_manager(std::move(options.features), std::move(options.content_dir), std::move(options.content_classes),
                    std::move(options.print)),
      _player_profile(_file_helper, _game_manager, _platform_manager.get()),
      _run_online(_player_profile, *_platform_manager),
      _server_link(_player_profile, *_platform_manager, [this] {
    // _settings stands further down the list, so the name must not be asked for during
    // construction.
    return _settings.get_player_display_name(); }),
      _online_manager(make_online(tree, options, _game_manager, _server_link, *_platform_manager)),
      _weekly_source(*_online_manager),
      _deck_manager(_game_manager, _file_helper, _user_data, &_weekly_source,
                    [this](std::string_view text) {
    return _settings.translate(text); }),
      _scene_transition(tree, std::move(options.scenes)),
      _action_environment(_game_manager, &_deck_manager, _stats_per_round),
      _sound_effects(options.assets_dir),
      _sound_manager(stream_apart(options, 0x9E3779B97F4A7C15ull)),
      _settings(Settings::Dependencies{
          .files = _file_helper,
          .sound = &_sound_manager,
          .translations = &_translations,
          .features = _game_manager.features(),
          .game_scene = [this] {
    return _game_manager.game_scene; },
          .platform_username =
              [this] {
    const PlatformManager& platform = *_platform_manager;
    return platform.connected_platform() == PlatformManager::Platform::NONE ? std::string() : platform.get_username();
              },
          .profile_player_name = [this] {
    return _player_profile.player_name(); },
          .system_locale = std::move(options.system_locale),
          .events = &_event_bus,
      }),
      _gamepad_controls([this] {
    return _settings.values().controller_sensitivity; }),
      _audio(options.audio),
      _assets_dir(options.assets_dir),
      _with_display(std::move(options.with_display)),
      _avatar_images(AvatarImages::Options{_platform_manager.get(),
                                           [this]() -> const auto& { return _game_manager.content().group_avatars();
}  // namespace game
, options.assets_dir, _platform_manager->default_avatar()
}),
      _lobby_handle(tree.root(), Lobby::Context{_online_manager.get(),
                                                [this](int type) {
    return _game_manager.content().get_character_data(type); },
                                                &_random, &_action_environment, options.clock, &_avatar_images},
                    &_event_bus),
      _shop_online(*_online_manager, [this] {
    return _platform_manager->get_player_id(); }) {
    _ticker = tree.root().add_child(std::make_unique<ServiceTicker>(_sound_manager));
    Run::Services run;
    run.files = &_file_helper;
    run.saves = &_run_saves;
    run.decks = &_deck_manager;
    run.platform = _platform_manager.get();
    run.online = &_run_online;
    _game_manager.run().set_services(run);
    _run_online.set_server(_online_manager.get(), [this] { return _settings.can_post_to_discord(); });
    // A lobby run starts with the lives the lobby's host chose.
    _run_online.set_lobby_start_lives([this] {
        // Looked up at each call, so the lobby's present setting counts; with no lobby the answer
        // is 1.
        const Lobby* lobby = _lobby_handle.lobby();
        return lobby != nullptr ? lobby->settings.start_lives : 1;
    });
    _shop_online.set_store_preload([this](uint64_t account) { _platform_manager->preload_steam_user(account); });

    TooltipManager::Options tooltips;
    tooltips.game = &_game_manager;
    tooltips.stats = &_stats_per_round;
    tooltips.actions = &_action_environment;
    tooltips.mobile = _game_manager.features().has("mobile");
    tooltips.translate = [this](std::string_view text) { return _settings.translate(text); };
    tooltips.translate_plural = [this](std::string_view singular, std::string_view plural, uint64_t n) {
        return _settings.translate_plural(singular, plural, n);
    };
    tooltips.snap_duration = [this] { return _settings.values().tooltip_snap_duration; };
    _tooltip_manager = std::make_unique<TooltipManager>(std::move(tooltips));
    // The link targets are content, which start() has yet to load, so they are set when the game
    // manager announces its data.
    _connections.push_back(_game_manager.data_loaded.connect(
        [this] { _tooltip_manager->set_link_targets(_game_manager.content().group_tooltip_links()); }));
    _connections.push_back(
        _scene_transition.scene_change_started.connect([this] { _tooltip_manager->scene_change_started(); }));
    _tutorial_manager = std::make_unique<TutorialManager>(TutorialManager::Services{
        .files = _file_helper,
        .settings = _settings,
        .events = _event_bus,
        .game = _game_manager,
        .tooltips = _tooltip_manager.get(),
        .play_complete_sound =
            [this] { _sound_manager.play_sfx_sound(_sound_effects.get(SoundEffects::TUTORIAL_COMPLETE)); },
        .player_level = [this] { return _player_profile.level(); },
        // The orb raises the player's panel when it lands.
        .add_exp = [this](int amount) { _player_profile.add_exp(amount, false); },
        .custom_decks_unlocked = [this] { return _player_profile.has_custom_decks_unlocked(); },
        .set_tutorials_achievement = [this] { _platform_manager->set_achievement(Achievements::COMPLETE_TUTORIALS); },
        .hold_pause = [&tree] { tree.hold_pause(); },
        .release_pause = [&tree] { tree.release_pause(); },
        .show_top_preview = {},
    });
    // The profile was built with a pointer to the platform, so the platform can be given the
    // profile only now.
    _platform_manager->attach_profile(&_player_profile);
    // The platform layer asks the server for the player's id once it is connected.
    _server_link.set_online(_online_manager.get());
}

// The context is filled afresh at each call and points at members of this object, so it must not
// outlive it.
MenuContext Services::menu_rules() {
    MenuContext c{_game_manager};
    c.profile = &_player_profile;
    c.platform = _platform_manager.get();
    c.online = _online_manager.get();
    c.run_online = &_run_online;
    c.settings = &_settings;
    c.sound = &_sound_manager;
    c.decks = &_deck_manager;
    c.lobby = &_lobby_handle;
    c.events = &_event_bus;
    c.random = &_random;
    c.debug_build = _file_helper.is_debug_build();
    c.tutorials = _tutorial_manager.get();
    return c;
}

// Level, elo and the warning setting are read once, at the call, so a later change reaches only
// rules made after it. Translations go through the settings at each use.
Shop::Services Services::shop_rules(ShopPresenter& presenter, ShopReplay& replay) {
    Shop::Services rules{_game_manager, _random, presenter, replay};
    rules.environment = &_action_environment;
    rules.stats_per_round = &_stats_per_round;
    rules.files = &_file_helper;
    rules.online = &_shop_online;
    rules.player_level = _player_profile.level();
    rules.player_elo = _player_profile.elo();
    rules.statistics = _platform_manager.get();
    rules.unspent_resources_warning = _settings.values().unspent_resources_warning_enabled;
    rules.debug_build = _file_helper.is_debug_build();
    rules.translate = [this](std::string_view text) { return _settings.translate(text); };
    rules.events = &_event_bus;
    return rules;
}

Services::~Services() {
    // The ticker refers to the sound manager, so it has to leave the tree before the members are
    // destroyed; a frame after that would call into a dead object. The checks allow for a ticker
    // that is already gone or taken out.
    if (_ticker && _ticker->parent()) _ticker->parent()->remove_child(_ticker);
}

void Services::start() {
    _game_manager.start([this] {
        // Start-up does not wait for the platform layer to connect.
        _platform_manager->init();
        _file_helper.remove_leftover_temporaries();
        if (_with_display) _with_display();
    });
    // Sound before the settings, which hand it the saved volumes.
    _sound_effects.start();
    // Headless builds pass null, so the sound manager starts without an output.
    _sound_manager.start(_game_manager.features().has("headless") ? nullptr : _audio);
    // The settings hold a pointer to these translations, so the folder is loaded before they
    // start.
    _translations = Translations::load_folder(_game_manager.content_dir() / Translations::FOLDER);
    _settings.start();
    _online_manager->start();
    // The decks and the profile start as tasks that start() does not wait for, so either may still
    // be unfinished when it returns.
    _tasks.start(_deck_manager.start());
    _tasks.start(_start_profile());
}

engine::Task<> Services::_start_profile() {
    // Fresh statistics list every hero and item of the content.
    co_await _game_manager.wait_for_data();
    // The profile starts before the tutorials load, as their manager asks it for the level and the
    // unlocked decks.
    _player_profile.start();
    _tutorial_manager->load(_game_manager.content().group_tutorials());
}

}  // namespace game
