// The web portal's half of the platform layer. The portal's user token is a
// login secret: it goes to the game server and nowhere else, never into a log.
#include "engine/core/log.h"
#include "game/online/avatar_images.h"
#include "game/online/platform_manager.h"

namespace game {

namespace {
// Connects the web portal, turns its user, token and picture answers into the player's name, id
// and avatar, and runs its advertisements. User and token are requested separately and neither
// answer waits for the other. For an advertisement, the request records the input state and the
// caller's continuation, the start records sound and pause, and the finish puts them back before
// the caller goes on. `_ad` carries this state between the callbacks and has room for one request
// at a time.
constexpr std::string_view LOG = "platform";
}

void PlatformManager::_portal_init() {
    if (!_options.portal) {
        engine::log::error(LOG, "The web portal's SDK is missing");
        return;
    }
    _connected_platform = Platform::CRAZY_GAMES;
    WebPortal& portal = *_options.portal;
    portal.init();
    const std::weak_ptr<int> alive = _alive;
    // Without account support neither request is made, so no name, picture or server id comes from
    // here; the advertisement callbacks are set up all the same.
    if (portal.is_user_account_available()) {
        portal.get_user([this, alive](std::optional<WebPortal::User> user) {
            if (!alive.expired()) _on_portal_user(std::move(user));
        });
        portal.get_user_token([this, alive](std::string token) {
            if (!alive.expired()) _on_portal_token(std::move(token));
        });
    }
    // Built once and kept in a member, because every advertisement request passes the same set.
    // What differs per request lives in `_ad`.
    _ad_callbacks.ad_started = [this, alive] {
        if (!alive.expired()) _on_ad_started();
    };
    _ad_callbacks.ad_finished = [this, alive] {
        if (!alive.expired()) _on_ad_finished();
    };
    _ad_callbacks.ad_error = [this, alive] {
        if (!alive.expired()) _on_ad_error();
    };
}

void PlatformManager::_on_portal_user(std::optional<WebPortal::User> user) {
    if (!user) {
        _set_username("Guest");
        return;
    }
    // The name is set before the download starts, so it appears even when the picture fails.
    _set_username(user->username);
    const std::weak_ptr<int> alive = _alive;
    const bool started = _options.portal->download(user->profile_picture_url, [this, alive](WebPortal::Download d) {
        if (!alive.expired()) _on_portal_picture(std::move(d));
    });
    if (!started) {
        engine::log::error(LOG, "An error occurred when requesting the CrazyGames profile picture at: {}",
                           user->profile_picture_url);
    }
}

void PlatformManager::_on_portal_token(std::string token) {
    // Without a token the server is not asked, and the player id stays as it was.
    if (token.empty()) {
        engine::log::error(LOG, "Didn't receive CrazyGames User Token");
        return;
    }
    _crazy_games_user_token = std::move(token);
    request_or_create_player_id_from_external("crazygames", _crazy_games_user_token);
}

void PlatformManager::_on_portal_picture(WebPortal::Download download) {
    if (!download.transfer_ok) {
        engine::log::error(LOG, "Image couldn't be downloaded.");
        return;
    }
    for (const auto& [name, value] : download.headers) engine::log::debug(LOG, "{}: {}", name, value);
    const auto type = download.headers.find("content-type");
    // A missing content type is passed on as an empty view. When no image can be read from the
    // body, the current avatar is kept.
    std::optional<engine::Image> image =
        AvatarImages::read_picture(type == download.headers.end() ? std::string_view() : type->second, download.body);
    if (!image) return;
    _set_avatar(std::move(*image));
}

// ---- Advertisements ----

void PlatformManager::request_rewarded_ad(Action on_success, Owner owner) {
    _request_ad(WebPortal::AdKind::REWARDED, std::move(on_success), std::move(owner));
}

void PlatformManager::request_midgame_ad(Action on_success, Owner owner) {
    _request_ad(WebPortal::AdKind::MIDGAME, std::move(on_success), std::move(owner));
}

void PlatformManager::_request_ad(WebPortal::AdKind kind, Action on_success, Owner owner) {
    // The owner is tested when the answer comes, not when the request is made, so a screen freed
    // during the advertisement is not called back.
    Action guarded = [on_success = std::move(on_success), owner = engine::WeakOwner(std::move(owner))] {
        if (owner.gone()) return;
        if (on_success) on_success();
    };
    if (!supports_ads() || !_options.portal) {
        // No advertisements here: the caller goes on at once.
        guarded();
        return;
    }
    // Read at the request rather than at the start, so finish and error can both restore it.
    // Without the hook, input counts as enabled.
    _ad.input_enabled = _options.hooks.is_input_enabled ? _options.hooks.is_input_enabled() : true;
    _ad.on_success = guarded;
    // A failed advertisement goes on as a watched one would, so nothing waits for ever.
    _ad.on_error = guarded;
    _options.portal->request_ad(kind, _ad_callbacks);
}

void PlatformManager::_on_ad_started() {
    // A repeated start must not record again: it would read the muted and paused state set here as
    // the player's own, and the finish would leave the game muted and paused.
    if (_ad.running) return;
    engine::log::info(LOG, "Crazy Games ad started");
    _ad.running = true;
    const GameHooks& hooks = _options.hooks;
    _ad.was_audio_muted = hooks.is_audio_muted ? hooks.is_audio_muted() : false;
    if (hooks.set_audio_muted) hooks.set_audio_muted(true);
    _ad.was_paused = hooks.is_paused ? hooks.is_paused() : false;
    if (hooks.set_paused) hooks.set_paused(true);
}

void PlatformManager::_on_ad_finished() {
    if (!_ad.running) return;
    engine::log::info(LOG, "Crazy Games ad finished");
    _ad.running = false;
    const GameHooks& hooks = _options.hooks;
    // Restores the recorded value instead of simply unmuting: a player who had muted the sound
    // before the advertisement still has it muted afterwards.
    if (hooks.set_audio_muted) hooks.set_audio_muted(_ad.was_audio_muted);
    if (hooks.set_paused) hooks.set_paused(_ad.was_paused);
    if (hooks.set_input_enabled) hooks.set_input_enabled(_ad.input_enabled);
    // Both actions are cleared before the call. The action may request the next advertisement,
    // whose new actions would be lost if the clearing came afterwards.
    Action action = std::exchange(_ad.on_success, nullptr);
    _ad.on_error = nullptr;
    if (action) action();
}

void PlatformManager::_on_ad_error() {
    const GameHooks& hooks = _options.hooks;
    if (hooks.set_input_enabled) hooks.set_input_enabled(_ad.input_enabled);
    engine::log::info(LOG, "Crazy Games ad error");
    // Takes the continuation stored for errors and drops its twin, so a later finish cannot run
    // the same request a second time.
    Action action = std::exchange(_ad.on_error, nullptr);
    _ad.on_success = nullptr;
    if (action) action();
}

}  // namespace game
