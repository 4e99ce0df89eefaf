// The desktop store's half of the platform layer.
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "game/build_settings.h"
#include "game/online/avatar_images.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"

namespace game {

namespace {
// Starts the desktop store, identifies the player by its account, and matches the store's later
// answers to whoever asked. Avatars and account information wait in two request lists, which the
// callbacks search by account. Statistics and achievements are merged once, after the first valid
// answer. The handheld's text input is tied to a ticket, and its answer counts only while the
// field still holds that ticket. `_steam_init` has to succeed first, since the other operations
// depend on the connected platform and the callbacks it sets.
constexpr std::string_view LOG = "platform";
}

bool PlatformManager::_steam_init() {
    ENGINE_ASSERT(!_steam_started, "Called steam_init twice");
    if (_steam_started || !_options.store) return false;
    // Set before the start is tried, so a failed start is not tried again.
    _steam_started = true;

    const BuildFeatures& tags = _options.features;
    // The playtest tag is tested first: a build tagged both playtest and demo starts with the
    // playtest id.
    _steam_app_id = tags.has("steam_playtest") ? build_settings::STORE_PLAYTEST_APP_ID
                    : tags.has("demo")         ? build_settings::STORE_DEMO_APP_ID
                                               : build_settings::STORE_APP_ID;
    DesktopStore& store = *_options.store;
    const DesktopStore::StartAnswer answer = store.start(_steam_app_id);
    engine::log::info(LOG, "Steam Initialization: status {} {}", answer.status, answer.text);
    if (answer.status != 0) return false;

    _steam_id = store.account_id();
    // An account of 0 means no identity. Returning before `_connected_platform` is set leaves the
    // layer without a platform, so friends, preloading and text input give their neutral answers.
    if (_steam_id == 0) {
        engine::log::error(LOG, "The desktop store gave no account");
        return false;
    }
    _connected_platform = Platform::STEAM;
    _set_username(store.persona_name());
    request_or_create_player_id_from_external("steam", std::to_string(_steam_id));

    // The client may outlive this layer: its late answers are dropped.
    const std::weak_ptr<int> alive = _alive;
    DesktopStore::Callbacks callbacks;
    callbacks.avatar_loaded = [this, alive](uint64_t account, int size, const std::vector<uint8_t>& rgba) {
        if (!alive.expired()) _on_store_avatar(account, size, rgba);
    };
    callbacks.persona_state_changed = [this, alive](uint64_t account, int flags) {
        if (!alive.expired()) _on_store_persona(account, flags);
    };
    callbacks.user_stats_received = [this, alive](int64_t game, int result, uint64_t account) {
        if (!alive.expired()) _on_store_user_stats(game, result, account);
    };
    callbacks.global_stats_received = [this, alive](int64_t game, std::string_view result) {
        if (!alive.expired()) _on_store_global_stats(game, result);
    };
    callbacks.text_input_dismissed = [this, alive](bool submitted, std::string_view text, int64_t) {
        if (alive.expired()) return;
        // The stored actions and the ticket's state are taken out and cleared before anything is
        // called, because `submit` may open a new input that fills the same members. `field_waits`
        // is read once, so `dismissed` still runs when `submit` makes the field drop its ticket.
        auto submit = std::move(_text_input_submit);
        auto dismissed = std::move(_text_input_dismissed);
        const bool field_waits = !_text_input_ticket.expired();
        _text_input_ticket.reset();
        _text_input_submit = nullptr;
        _text_input_dismissed = nullptr;
        if (submitted && field_waits && submit) submit(std::string(text));
        if (field_waits && dismissed) dismissed();
    };
    store.set_callbacks(std::move(callbacks));

    // The player's own picture becomes `avatar` when it arrives.
    _avatar_requests.push_back({_steam_id, [](const engine::Image&) {}, {}});
    // The request queued above has an action that does nothing, but it must be there:
    // `_on_store_avatar` returns before setting the avatar when no request matches the account.
    store.request_medium_avatar(_steam_id);
    store.request_user_stats(_steam_id);
    store.request_global_stats(30);
    return true;
}

void PlatformManager::_request_store_avatar(uint64_t account, OnImage on_loaded, engine::WeakOwner owner) {
    DesktopStore& store = *_options.store;
    _avatar_requests.push_back({account, std::move(on_loaded), std::move(owner)});
    // True means the information is still to come, so the picture is requested from the persona
    // answer; false means it can be requested right away.
    if (store.request_user_information(account, false)) {
        // The picture can be asked for once the account's information is there.
        _persona_requests.push_back({account, [this](uint64_t id, int) {
                                         if (_options.store) _options.store->request_medium_avatar(id);
                                     }});
    } else {
        store.request_medium_avatar(account);
    }
}

void PlatformManager::_on_store_avatar(uint64_t account, int size, const std::vector<uint8_t>& rgba) {
    // A picture that cannot be read leaves those who asked with the default avatar.
    const std::optional<engine::Image> read = AvatarImages::read_pixels(size, rgba);
    // `image` refers to `read` or to the default avatar, and both stay in place while the actions
    // below run.
    const engine::Image& image = read ? *read : _default_avatar;

    // The actions may queue new requests: take the matching ones out first.
    std::vector<AvatarRequest> matching;
    // One answer serves every request for its account. With requests for accounts 7, 9 and 7, an
    // answer for 7 takes out two and leaves the one for 9 waiting.
    for (auto it = _avatar_requests.begin(); it != _avatar_requests.end();) {
        if (it->account == account) {
            matching.push_back(std::move(*it));
            it = _avatar_requests.erase(it);
        } else {
            ++it;
        }
    }
    if (matching.empty()) {
        // The player's own picture may arrive unasked, so only other accounts are worth a warning.
        if (account != _steam_id) engine::log::warning(LOG, "The desktop store sent an avatar nobody asked for");
        return;
    }
    const std::weak_ptr<int> alive = _alive;
    // An unreadable picture leaves the player's avatar unchanged, although those who asked still
    // receive the default one.
    if (account == _steam_id && read) _set_avatar(image);
    for (auto& request : matching) {
        // An action may destroy this layer, so `alive` is tested before each further call; the
        // list being walked is a local and survives that.
        if (alive.expired()) return;
        if (request.owner.gone()) continue;
        if (request.on_loaded) request.on_loaded(image);
    }
}

void PlatformManager::_on_store_persona(uint64_t account, int flags) {
    if (account == _steam_id || _persona_requests.empty()) return;
    for (auto it = _persona_requests.begin(); it != _persona_requests.end(); ++it) {
        // Each answer serves only the oldest request for its account; further ones wait for
        // answers of their own.
        if (it->account != account) continue;
        // The action is moved out and its entry erased before the call, since an action that
        // queues another request would invalidate the iterator.
        auto action = std::move(it->action);
        _persona_requests.erase(it);
        if (action) action(account, flags);
        return;
    }
    engine::log::warning(LOG, "The desktop store sent account information nobody asked for");
}

void PlatformManager::_on_store_user_stats(int64_t game, int result, uint64_t account) {
    if (game != _steam_app_id || account != _steam_id) {
        engine::log::warning(LOG, "The desktop store sent statistics of another game or account; ignored");
        return;
    }
    if (result != DesktopStore::RESULT_OK) {
        engine::log::error(LOG, "Error receiving steam stats: {}", result);
        return;
    }
    // The merge runs once. A later answer would otherwise replace local counts with the store's
    // again.
    if (_user_stats_handled) return;
    _user_stats_handled = true;
    engine::log::info(LOG, "Received USER steam stats");
    DesktopStore& store = *_options.store;
    for (auto& [name, count] : _local_stats) {
        const auto value = store.get_stat(name);
        // The store's count wins over the local one; a statistic it does not have keeps its local
        // count.
        if (value) count = static_cast<int>(*value);
        engine::log::info(LOG, "{}: {}", name, count);
    }
    if (_profile != nullptr) {
        // An achievement unlocked on either side ends unlocked on both.
        std::vector<std::string> ids;
        // The ids are copied first, so that `set_achieved` does not change the container while it
        // is being walked.
        for (const auto& [id, achieved] : _profile->achievements()) ids.push_back(id);
        for (const std::string& id : ids) {
            const DesktopStore::AchievementState state = store.get_achievement(id);
            // Only a difference needs work. Unlocked in the store but not in the profile, or the
            // reverse, both sides are set; equal states and ids unknown to the store are skipped.
            if (!state.known || state.achieved == _profile->is_achieved(id)) continue;
            _profile->set_achieved(id, false);
            set_achievement(id);
        }
    }
    engine::log::info(LOG, "Steam achievements loaded");
}

void PlatformManager::_on_store_global_stats(int64_t game, std::string_view result) {
    if (game != _steam_app_id) {
        engine::log::warning(LOG, "The desktop store sent global statistics of another game; ignored");
        return;
    }
    if (result != "ok") {
        engine::log::error(LOG, "Error receiving GLOBAL steam stats: {}", result);
        return;
    }
    engine::log::info(LOG, "Received GLOBAL steam stats");
    // Global numbers are only logged, with 0 for a missing one; the local counts do not change.
    for (const auto& [name, count] : _local_stats) {
        engine::log::info(LOG, "{}: {}", name, _options.store->get_global_stat(name).value_or(0));
    }
}

std::vector<uint64_t> PlatformManager::get_steam_friends() const {
    if (_connected_platform != Platform::STEAM || !_options.store) return {};
    return _options.store->immediate_friends();
}

void PlatformManager::preload_steam_user(uint64_t account) {
    if (_connected_platform != Platform::STEAM || !_options.store) return;
    if (_options.store->request_user_information(account, false)) {
        // The empty action marks the answer as expected, so `_on_store_persona` finds an entry for
        // it instead of warning.
        _persona_requests.push_back({account, [](uint64_t, int) {}});
    }
}

bool PlatformManager::is_running_on_steam_deck() const {
    return _connected_platform == Platform::STEAM && _options.store && _options.store->is_on_handheld();
}

std::shared_ptr<const void> PlatformManager::show_text_input(TextField field) {
    if (!is_running_on_steam_deck()) return nullptr;
    auto ticket = std::make_shared<int>(0);
    DesktopStore::TextInput input;
    input.password = field.password;
    input.one_line = true;
    // A field without a maximum gets the keyboard's default: 0 becomes 20, while 12 stays 12.
    input.max_length = field.max_length > 0 ? field.max_length : KEYBOARD_DEFAULT_MAX_LENGTH;
    input.text = field.text;
    // The members are replaced only once the input is shown, so a refused request leaves an
    // earlier field's actions in place.
    if (!_options.store->show_text_input(input)) return nullptr;
    // Only a weak reference is kept. The caller holds the sole strong one, so dropping the
    // returned ticket is enough to cancel the answer.
    _text_input_ticket = ticket;
    _text_input_submit = std::move(field.submit);
    _text_input_dismissed = std::move(field.dismissed);
    return ticket;
}

}  // namespace game
