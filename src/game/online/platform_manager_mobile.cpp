// The mobile games services' half of the platform layer, with the choice
// between the cloud copy of the profile and the local file.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer_awaiter.h"
#include "game/online/avatar_images.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"

namespace game {

namespace {
// Signs the player in to the mobile games services and settles which copy of the profile is used.
// The service callbacks store the player, friends and picture, and the player's answer starts
// either a snapshot request with a time limit or a load of the local file. `_cloud_loaded` is the
// flag shared by the snapshot's answer and the timer: once it is set, the timer does nothing.
// `_cloud_available` is set only when a snapshot was read or none existed yet. Saves travel the
// other way, from the profile into the snapshot.
constexpr std::string_view LOG = "platform";
}

void PlatformManager::_mobile_init() {
    if (!_options.mobile) {
        engine::log::error(LOG, "The mobile games services are missing");
        return;
    }
    _connected_platform = Platform::GOOGLE;
    has_google_play_services = true;
    MobileGamesServices& services = *_options.mobile;
    // Each callback that touches the layer holds this weak pointer and tests it first, because the
    // services are shared and can outlive the layer.
    const std::weak_ptr<int> alive = _alive;
    MobileGamesServices::Callbacks callbacks;
    callbacks.user_authenticated = [this, alive](bool authenticated) {
        if (!alive.expired()) google_user_authenticated.emit(authenticated);
    };
    callbacks.player_loaded = [this, alive](std::optional<MobileGamesServices::Player> player) {
        if (!alive.expired()) _on_mobile_player(std::move(player));
    };
    callbacks.friends_loaded = [this, alive](std::vector<MobileGamesServices::Friend> friends) {
        if (!alive.expired()) _google_friends = std::move(friends);
    };
    callbacks.game_loaded = [this, alive](std::optional<MobileGamesServices::Snapshot> snapshot) {
        if (alive.expired()) return;
        // Applied at the end of the frame, as the services' answer is.
        if (_options.tree != nullptr) {
            // The layer can be destroyed between the answer and the end of the frame, so the
            // deferred call tests `alive` again. The lambda is mutable so that the captured
            // snapshot can be moved out.
            _options.tree->call_deferred([this, alive, snapshot = std::move(snapshot)]() mutable {
                if (!alive.expired()) _on_mobile_snapshot(std::move(snapshot));
            });
        } else {
            _on_mobile_snapshot(std::move(snapshot));
        }
    };
    callbacks.game_saved = [](bool saved, std::string_view name, std::string_view) {
        engine::log::debug(LOG, "Cloud save {}: {}", name, saved ? "saved" : "not saved");
    };
    callbacks.conflict = [](std::string_view origin, std::string_view id) {
        engine::log::warning(LOG, "The cloud save has a conflict ({}, {}); it is left as it is", origin, id);
    };
    callbacks.image_stored = [this, alive](std::string_view path) {
        // Only the signed-in player's large picture becomes the avatar. Pictures stored before the
        // player is known, or under another path, are ignored.
        if (alive.expired() || !_google_player || path != _google_player->hi_res_image_path) return;
        _load_mobile_picture(std::string(path));
    };
    // The callbacks are set before the requests below, so an early answer already finds its
    // handler.
    services.set_callbacks(std::move(callbacks));
    services.sign_in();
    services.load_current_player();
    services.load_friends();
}

void PlatformManager::_on_mobile_player(std::optional<MobileGamesServices::Player> player) {
    MobileGamesServices& services = *_options.mobile;
    // An empty id counts as no player: the device's id stands in for it and the local file is
    // loaded at once.
    if (!player || player->id.empty()) {
        _cloud_loaded = true;
        _cloud_available = false;
        _google_id = services.device_unique_id();
        _load_local_profile(false);
    } else {
        // Id and name are read before `player` is moved into `_google_player`.
        _google_id = player->id;
        _set_username(player->display_name);
        _google_player = std::move(player);
        if (services.has_snapshots_client()) {
            services.load_snapshot(GOOGLE_SAVE_FILE_PATH);
            if (_options.tree != nullptr) {
                // The lambda captures nothing and takes its pointers as parameters, since a
                // coroutine keeps parameters in its own frame while captures would die with the
                // temporary lambda. The wait also runs while the game is paused.
                _tasks.start([](PlatformManager* self, engine::SceneTree* tree) -> engine::Task<> {
                    co_await tree->wait_seconds(GOOGLE_CLOUD_WAIT_SECONDS, engine::Node::PauseMode::ALWAYS, true);
                    if (self->_cloud_loaded) co_return;
                    engine::log::info(LOG, "No cloud save in time; the local profile is used");
                    self->_cloud_loaded = true;
                    self->_load_local_profile(false);
                }(this, _options.tree));
            }
        } else {
            // Without a cloud the local file is the profile; never leave it unloaded.
            _cloud_loaded = true;
            _load_local_profile(false);
        }
    }
    // Reached with or without a signed-in player, so the device's id is sent to the server under
    // the same provider name.
    request_or_create_player_id_from_external("google", _google_id);
}

void PlatformManager::_on_mobile_snapshot(std::optional<MobileGamesServices::Snapshot> snapshot) {
    _cloud_loaded = true;
    if (!snapshot) {
        // The player's first cloud save: the local profile becomes it.
        _cloud_available = true;
        _load_local_profile(true);
        return;
    }
    if (!snapshot->content || snapshot->content->empty()) {
        _load_local_profile(false);
        return;
    }
    // Parsing with exceptions off gives a discarded value for broken text. Text such as `[]`
    // parses but is no object, so it also leads to the local profile.
    const auto data = nlohmann::ordered_json::parse(*snapshot->content, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::log::warning(LOG, "The cloud save is not a profile; the local one is used");
        _load_local_profile(false);
        return;
    }
    _cloud_available = true;
    if (_profile == nullptr) return;
    // While this is set, `save_cloud_profile` returns early, so a save triggered by the loading
    // does not write the snapshot back to the cloud.
    _is_loading_cloud = true;
    _profile->load_from_dictionary(data);
    _is_loading_cloud = false;
}

void PlatformManager::_load_local_profile(bool save_after) {
    if (_profile == nullptr) return;
    // Loading comes first: saving first would overwrite the file with what is in memory before it
    // was read.
    _profile->load_from_file();
    if (save_after) _profile->save_to_file();
}

void PlatformManager::_load_mobile_picture(const std::string& path) {
    std::error_code ec;
    // The error code overload keeps file system errors from throwing; they count as a missing file
    // and the current avatar stays.
    if (!std::filesystem::exists(path, ec)) return;
    if (auto image = AvatarImages::read_file(path)) _set_avatar(std::move(*image));
}

void PlatformManager::save_cloud_profile(std::string_view compact_json) {
    // Does nothing without the `mobile` tag, a client or snapshot support, so callers need not
    // check the platform first.
    if (!_options.features.has("mobile") || _is_loading_cloud || !_options.mobile ||
        !_options.mobile->has_snapshots_client()) {
        return;
    }
    _options.mobile->save_snapshot(GOOGLE_SAVE_FILE_PATH, GOOGLE_SAVE_DESCRIPTION, compact_json);
}

}  // namespace game
