// The platform-neutral half of the platform layer: start-up, identity,
// avatars, achievements, statistics, activities, links and file access.
#include "game/online/platform_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal_awaiter.h"
#include "engine/platform/link_opener.h"
#include "game/online/achievements.h"
#include "game/online/player_id_server.h"
#include "game/online/player_profile.h"

namespace game {

namespace {

// Connects the game to the platform it runs on and gives the rest of the game one set of calls for
// identity, pictures, achievements, files and links. init() picks one platform from the feature
// flags; from then on the connected platform decides whether a call goes to the store, the portal,
// the mobile services or a local fallback. Identity flows from the platform (or the profile's name
// when there is none) through an external id to the game server, whose answer is kept and
// announced by signal. Waiting work runs as tasks owned by the manager, and a node in the scene
// tree drives the per-frame part.
constexpr std::string_view LOG = "platform";

// Runs the layer's per-frame work, also while the game is paused.
class PlatformPump : public engine::Node {
public:
    // The node belongs to the scene tree and can outlive the manager, so it holds a weak token
    // beside the plain reference.
    PlatformPump(PlatformManager& platform, std::weak_ptr<int> alive) : _platform(platform), _alive(std::move(alive)) {
        set_name("PlatformPump");
        set_pause_mode(PauseMode::ALWAYS);
    }
    void process(double) override {
        // The token is checked first because the reference dangles once the manager is gone.
        if (!_alive.expired()) _platform.process_frame();
    }

private:
    PlatformManager& _platform;
    std::weak_ptr<int> _alive;
};

// The game's own avatar when no picture is given: a plain head on a dark tile.
engine::Image plain_avatar() {
    // A pixel is painted when it lies in one of two circles: a head of radius 12 centred at three
    // eighths of the height, or shoulders of radius 26 centred on the bottom edge. The radii are
    // fixed pixels while the centres follow the size: a 64 pixel tile would put the head's centre
    // at row 24, ending at row 36, and the shoulders would begin at row 38.
    const int size = PlatformManager::AVATAR_SIZE;
    engine::Image image(size, size, {40, 44, 52, 255});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 2;
            const int head = y - size * 3 / 8;
            const int body = y - size;
            if (dx * dx + head * head <= 12 * 12 || dx * dx + body * body <= 26 * 26) {
                image.set_pixel(x, y, {150, 160, 176, 255});
            }
        }
    }
    return image;
}

}  // namespace

PlatformManager::PlatformManager() : PlatformManager(Options{}) {}

PlatformManager::PlatformManager(Options options) : _options(std::move(options)) {
    _default_avatar = _options.default_avatar.empty() ? plain_avatar() : _options.default_avatar;
    // A supplied picture can have other dimensions; scaling it once here means every caller that
    // gets the default avatar receives the same size.
    if (_default_avatar.width() != AVATAR_SIZE || _default_avatar.height() != AVATAR_SIZE) {
        _default_avatar = _default_avatar.resized_lanczos(AVATAR_SIZE, AVATAR_SIZE);
    }
    // increment_stat() counts only names present in this map, so a statistic has to be seeded
    // here, and named in is_known_stat(), before it can count.
    for (std::string_view name : {STAT_RUNS_STARTED, STAT_RUNS_WON, STAT_RUNS_LOST, STAT_LEVEL_3_LEGENDARIES}) {
        _local_stats.emplace(std::string(name), 0);
    }
}

PlatformManager::~PlatformManager() {
    // The token goes first: queue_free() removes the pump later, and a frame in between must not
    // reach a destroyed manager.
    _alive.reset();
    // Suspended tasks use this object's members when they resume, so they are ended before those
    // members are destroyed.
    _tasks.shutdown();
    // There is no pump after a headless start, or when no scene tree was given.
    if (engine::Node* pump = _pump.get()) pump->queue_free();
}

void PlatformManager::attach_profile(PlayerProfile* profile) {
    _profile = profile;
}

void PlatformManager::init() {
    // Once: a store build starts it before the first file is read, start-up asks again.
    if (_initialised) return;
    // Set before the headless exit too, so a headless run also treats a second call as done.
    _initialised = true;
    if (_options.features.has("headless")) return;

    if (_options.tree != nullptr) {
        _pump = engine::Handle<engine::Node>(
            _options.tree->root().add_child(std::make_unique<PlatformPump>(*this, _alive)));
    }

    // The first matching flag wins, in the order steam, crazygames, mobile. A failed store start
    // is reported and does not fall through to the start without a platform.
    if (_options.features.has("steam")) {
        if (!_steam_init()) {
            engine::log::error(LOG, "The desktop store could not be started");
            if (_options.hooks.fatal_error) {
                _options.hooks.fatal_error("Error", "The game could not connect to the desktop store.");
            }
        }
    } else if (_options.features.has("crazygames")) {
        _portal_init();
    } else if (_options.features.has("mobile")) {
        _mobile_init();
    } else {
        _tasks.start(_no_platform_start());
    }
}

engine::Task<> PlatformManager::_no_platform_start() {
    // The server knows a player without a platform by the hash of the name: an empty name would make every
    // unnamed player one and the same account, so wait until there is a name (loading announces an empty one).
    while (_profile != nullptr && get_username().empty()) co_await engine::SignalAwaiter(_profile->player_name_changed);
    // No platform is connected here, so the external id is the hash of the name as it stands now.
    // The request is made once; a later change of name does not repeat it from this task.
    request_or_create_player_id_from_external(std::string(platform_to_external_provider(Platform::NONE)),
                                              user_id_as_external_id());
}

void PlatformManager::process_frame() {
    // Store callbacks run only while the store is connected, but the per-frame hook runs on every
    // platform.
    if (_connected_platform == Platform::STEAM && _options.store) _options.store->run_callbacks();
    if (_options.per_frame) _options.per_frame();
}

// ---- Identity ----

std::string PlatformManager::get_username() const {
    // Without a platform the profile's name stands in, and it is read afresh on each call; a
    // platform's own name comes from _set_username().
    if (_connected_platform == Platform::NONE) return _profile != nullptr ? _profile->player_name() : std::string();
    return _username;
}

// The id goes to the server together with the provider name from platform_to_external_provider();
// both must describe the same platform, or the lookup is for another account.
std::string PlatformManager::user_id_as_external_id() const {
    switch (_connected_platform) {
        case Platform::STEAM: return std::to_string(_steam_id);
        case Platform::CRAZY_GAMES: return _crazy_games_user_token;
        case Platform::GOOGLE: return _google_id;
        case Platform::NONE: return name_hash(get_username());
        case Platform::NINTENDO: return {};
    }
    return {};
}

PlatformManager::Platform PlatformManager::external_provider_to_platform(std::string_view provider) {
    // These names must mirror platform_to_external_provider(), so that a platform turned into a
    // name and back stays the same.
    if (provider == "zepl") return Platform::NONE;
    if (provider == "steam") return Platform::STEAM;
    if (provider == "crazygames") return Platform::CRAZY_GAMES;
    if (provider == "google") return Platform::GOOGLE;
    if (provider == "nintendo") return Platform::NINTENDO;
    // A squad whose owner the server does not know comes without one.
    if (provider.empty()) return Platform::NONE;
    // Providers arrive with other players' squads: a stranger's text is no reason to stop.
    engine::log::warning(LOG, "Unknown external provider: {}", provider);
    return Platform::NONE;
}

std::string_view PlatformManager::platform_to_external_provider(Platform platform) {
    switch (platform) {
        case Platform::NONE: return "zepl";
        case Platform::STEAM: return "steam";
        case Platform::CRAZY_GAMES: return "crazygames";
        case Platform::GOOGLE: return "google";
        case Platform::NINTENDO: return "nintendo";
    }
    // Reached only for a value that none of the cases above names.
    ENGINE_ASSERT(false, "Unknown platform");
    return {};
}

// The result is part of a player's identity on the server, so any change to the arithmetic gives
// existing names a different id. An empty name yields 5381, "A" (65) yields 5381 * 33 + 65 =
// 177638.
std::string PlatformManager::name_hash(std::string_view name) {
    // djb2 over the name's code points, modulo 2^32.
    uint32_t h = 5381;
    size_t i = 0;
    while (i < name.size()) {
        const auto byte = static_cast<unsigned char>(name[i]);
        uint32_t cp = byte;
        size_t length = 1;
        // The lead byte tells the sequence length and keeps its low bits; each following byte adds
        // six more. For "é", the bytes c3 a9 give 3, then 3 * 64 + 41 = 233, which is the code
        // point.
        if (byte >= 0xf0 && byte < 0xf8) {
            cp = byte & 0x07u;
            length = 4;
        } else if (byte >= 0xe0) {
            cp = byte & 0x0fu;
            length = 3;
        } else if (byte >= 0xc0) {
            cp = byte & 0x1fu;
            length = 2;
        }
        // A sequence cut off by the end of the name is not read past the end; its lead byte is
        // hashed alone and the loop moves on by one.
        if (length > 1 && i + length <= name.size()) {
            for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3fu);
        } else {
            cp = byte;  // a stray byte counts as itself
            length = 1;
        }
        // Unsigned 32-bit arithmetic wraps on overflow, which supplies the modulo.
        h = h * 33u + cp;
        i += length;
    }
    return std::to_string(h);
}

void PlatformManager::request_or_create_player_id_from_external(std::string provider, std::string external_id) {
    _tasks.start(_player_id_task(std::move(provider), std::move(external_id)));
}

// The strings are taken by value because the task suspends, and references to the caller's strings
// could be gone when it resumes.
engine::Task<> PlatformManager::_player_id_task(std::string provider, std::string external_id) {
    if (_server == nullptr) co_return;
    if (!_server->is_connected()) co_await engine::SignalAwaiter(_server->connected_to_server());
    PlayerIdServer::Result found = co_await _server->request_player_id_from_external(provider, external_id);
    if (found.answer == PlayerIdServer::Answer::FOUND) {
        _set_player_id(found.player_id);
        co_return;
    }
    // Only a definite NOT_FOUND leads on to creation. After any other answer the player may well
    // exist, so nothing is created and the id stays as it was.
    if (found.answer != PlayerIdServer::Answer::NOT_FOUND) {
        engine::log::warning(LOG, "The game server did not give this player's id");
        co_return;
    }
    PlayerIdServer::Result created = co_await _server->create_player_from_external(provider, external_id);
    if (created.answer == PlayerIdServer::Answer::FOUND) {
        _set_player_id(created.player_id);
    } else {
        engine::log::warning(LOG, "The game server could not create this player");
    }
}

void PlatformManager::_set_player_id(int64_t id) {
    // An unchanged id is not announced again, so listeners can treat the signal as a real change.
    if (id == _player_id) return;
    _player_id = id;
    player_id_changed.emit(id);
}

void PlatformManager::_set_username(std::string name) {
    if (name == _username) return;
    _username = std::move(name);
    // The member is assigned before the signal, so a listener that asks for the user name already
    // gets the new one.
    username_changed.emit(_username);
}

void PlatformManager::_set_avatar(engine::Image image) {
    // Compares the pictures themselves, so receiving the same image twice announces it once.
    if (_avatar && *_avatar == image) return;
    _avatar = std::move(image);
    avatar_changed.emit(*_avatar);
}

// ---- Avatars ----

void PlatformManager::load_local_avatar(OnImage on_loaded, Owner owner) {
    // Without a platform the callback is not called at all, unlike load_avatar(), which answers
    // with the default avatar.
    if (_connected_platform == Platform::NONE) return;
    if (_avatar) {
        // A picture already held is delivered at once, before this call returns.
        if (on_loaded) on_loaded(*_avatar);
        return;
    }
    switch (_connected_platform) {
        case Platform::STEAM:
            load_avatar(Platform::STEAM, std::to_string(_steam_id), std::move(on_loaded), std::move(owner));
            break;
        case Platform::GOOGLE:
            // The picture arrives through avatar_changed.
            if (_google_player && !_google_player->hi_res_image_path.empty()) {
                _load_mobile_picture(_google_player->hi_res_image_path);
            }
            break;
        default: break;  // the portal announces its picture when it has it
    }
}

void PlatformManager::load_avatar(Platform platform, std::string_view external_id, OnImage on_loaded, Owner owner) {
    if (!on_loaded) return;
    // Pictures come only from the connected store, and "-1" or an empty id names no account there.
    // In these cases the callback runs with the default avatar before this call returns.
    if (platform != _connected_platform || external_id == "-1" || external_id.empty() ||
        _connected_platform != Platform::STEAM) {
        on_loaded(_default_avatar);
        return;
    }
    // Zero marks an unusable id. The whole text has to be a number: "12ab" parses as 12 but uses
    // two of four characters, so it is refused, and text without digits or a number too large
    // throws and ends the same way.
    uint64_t account = 0;
    try {
        size_t used = 0;
        account = std::stoull(std::string(external_id), &used, 10);
        if (used != external_id.size()) account = 0;
    } catch (const std::exception&) {
        account = 0;
    }
    if (account == 0) {
        engine::log::warning(LOG, "A store account id that is not a number; the default avatar stands in");
        on_loaded(_default_avatar);
        return;
    }
    _request_store_avatar(account, std::move(on_loaded), std::move(owner));
}

bool PlatformManager::provides_avatars_of(std::string_view provider) const {
    const Platform platform = external_provider_to_platform(provider);
    // Unknown and empty providers map to NONE, so excluding NONE keeps them from matching a game
    // that runs without a platform.
    return platform != Platform::NONE && platform == _connected_platform;
}

void PlatformManager::load_platform_avatar(std::string_view provider, std::string_view external_id, OnImage on_loaded,
                                           Owner owner) {
    // "-1" stands for the local player here, so the provider is ignored and the picture already
    // held can be used.
    if (external_id == "-1") {
        load_local_avatar(std::move(on_loaded), std::move(owner));
    } else {
        load_avatar(external_provider_to_platform(provider), external_id, std::move(on_loaded), std::move(owner));
    }
}

// ---- Achievements and statistics ----

void PlatformManager::set_achievement(std::string_view id) {
    // The demo leaves before the profile is touched, so it records no unlocks locally either.
    if (_options.features.has("demo")) return;
    ENGINE_ASSERT(Achievements::is_known(id), "an achievement of the game");
    if (_profile != nullptr) {
        // Missing only between a reset and the next load: it is added, so the unlock is kept.
        if (_profile->is_achieved(id)) return;
        // The profile is saved before the platform is told, so the unlock is kept locally even
        // when the store refuses it.
        _profile->set_achieved(id, true);
        _profile->save_to_file();
    }
    // Mobile unlocks go by the feature flag and the presence of an achievements client, not by the
    // connected platform, and use the id that Achievements maps to.
    if (_options.features.has("mobile") && _options.mobile && _options.mobile->has_achievements_client()) {
        _options.mobile->unlock_achievement(Achievements::get_google_achievement_id(id));
    }
    if (_connected_platform != Platform::STEAM || !_options.store) {
        engine::log::debug(LOG, "Failed to set achievement: Steam API is null");
        return;
    }
    if (!_options.store->set_achievement(id)) {
        engine::log::error(LOG, "Failed to set achievement: {}", id);
        return;
    }
    engine::log::info(LOG, "Set achievement: {}", id);
    // set_achievement() and store_stats() are separate steps with separate results; a failure here
    // is logged and the local record stays.
    if (!_options.store->store_stats()) {
        engine::log::error(LOG, "Failed to store data on Steam, should be stored locally");
    } else {
        engine::log::info(LOG, "Data successfully sent to Steam");
    }
}

void PlatformManager::reset_stats_and_achievements() {
    if (_connected_platform == Platform::STEAM && _options.store) _options.store->reset_all_stats();
    if (_profile != nullptr) {
        // The profile has to be cleared along with the store, because set_achievement() returns
        // early for whatever the profile still holds as achieved.
        _profile->clear_achievements();
        _profile->save_to_file();
    }
}

bool PlatformManager::is_known_stat(std::string_view name) {
    return name == STAT_RUNS_STARTED || name == STAT_RUNS_WON || name == STAT_RUNS_LOST ||
           name == STAT_LEVEL_3_LEGENDARIES;
}

void PlatformManager::increment_stat(std::string_view name, bool store_immediately) {
    const auto it = _local_stats.find(name);
    // The local count rises in debug builds too, where nothing is sent to the store. An unknown
    // name changes no count.
    if (it != _local_stats.end()) ++it->second;
    if (_options.debug_build) return;
    if (_connected_platform == Platform::STEAM && _options.store && it != _local_stats.end()) {
        // The store receives the new count, not the step: going from 4 to 5 sends 5.
        _options.store->set_stat(name, it->second);
    }
    // Callers that raise several statistics can pass false and call store_stats() once at the end.
    if (store_immediately) store_stats();
}

void PlatformManager::store_stats() {
    if (_options.debug_build) return;
    if (_connected_platform == Platform::STEAM && _options.store) _options.store->store_stats();
}

int PlatformManager::get_stat(std::string_view name) const {
    const auto it = _local_stats.find(name);
    return it == _local_stats.end() ? 0 : it->second;
}

// ---- Activities and portal events ----

void PlatformManager::change_activity(Activity activity) {
    // Recorded on every platform, though only the portal is told about it.
    _current_activity = activity;
    if (_connected_platform != Platform::CRAZY_GAMES || !_options.portal) return;
    const bool gameplay = activity == Activity::SHOP || activity == Activity::BATTLE;
    // The portal hears only of changes between play and the rest. Going from SHOP to BATTLE sends
    // nothing, and leaving BATTLE for an activity that is neither sends one stop.
    if (gameplay == _is_in_gameplay) return;
    _is_in_gameplay = gameplay;
    if (gameplay) {
        _options.portal->gameplay_start();
    } else {
        _options.portal->gameplay_stop();
    }
}

void PlatformManager::happy_time() {
    if (_connected_platform == Platform::CRAZY_GAMES && _options.portal) _options.portal->happytime();
}

// No state is kept between start and finish, so the caller has to pair this with
// loading_finished().
void PlatformManager::loading_started() {
    if (_connected_platform == Platform::CRAZY_GAMES && _options.portal) _options.portal->loading_start();
}

void PlatformManager::loading_finished() {
    if (_connected_platform == Platform::CRAZY_GAMES && _options.portal) _options.portal->loading_stop();
}

// ---- Links ----

bool PlatformManager::open_link_in_overlay(std::string_view link) {
    // The check comes before every route, so the overlay and the hook also receive only allowed
    // links.
    if (!engine::LinkOpener::is_allowed(link)) {
        engine::log::warning(LOG, "Not opening a link that is not an http or https address");
        return false;
    }
    if (_connected_platform == Platform::STEAM && _options.store) {
        _options.store->open_overlay_page(link);
        // True means the page was handed to the overlay; whether it appeared is not reported back.
        return true;
    }
    if (_options.hooks.open_link) return _options.hooks.open_link(link);
    return engine::LinkOpener().open(link);
}

// ---- File access ----

bool PlatformManager::file_exists(const std::string& path) const {
    // In the portal's store the path serves as the key, so the same path must be used to save,
    // read and remove.
    if (_portal_data_store()) return _options.portal->get_item(path).has_value();
    // With an error code the query does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool PlatformManager::remove_absolute(const std::string& path) {
    if (_portal_data_store()) {
        _options.portal->remove_item(path);
        return true;
    }
    std::error_code ec;
    // A file that is already gone counts as removed, so callers may repeat the call.
    if (!std::filesystem::exists(path, ec)) return true;
    std::filesystem::remove(path, ec);
    if (ec) {
        engine::log::error(LOG, "Could not remove {}: error {}", path, ec.value());
        return false;
    }
    return true;
}

std::string PlatformManager::get_file_as_text(const std::string& path) const {
    ENGINE_ASSERT(_portal_data_store(), "file texts come from the portal's store only");
    if (!_portal_data_store()) return {};
    // A missing key and a stored empty text both read as empty; file_exists() tells them apart.
    return _options.portal->get_item(path).value_or(std::string());
}

void PlatformManager::save_text_to_file(const std::string& path, std::string_view content) {
    ENGINE_ASSERT(_portal_data_store(), "file texts go to the portal's store only");
    // Replaces the whole text under this key; without the portal's store nothing is written.
    if (_portal_data_store()) _options.portal->set_item(path, content);
}

}  // namespace game
