/*
 * Passes each request of a screen straight on to the one Services object it holds by reference, so
 * nothing is stored here and a result is as current as the call. The methods are const yet several
 * return mutable references, because constness does not reach through a reference member. The
 * Services object therefore has to outlive this one. Besides the plain getters, a few methods go
 * through a second service or build a new object for the caller.
 */
#include "game/ui/views/screen_services.h"

#include "game/online/profile_shop_statistics.h"
#include "game/run/run_replay_bookings.h"
#include "game/services.h"

namespace game {

const GameManager& ScreenServices::game_manager() const {
    return _services.game_manager();
}

const PlayerProfile& ScreenServices::player_profile() const {
    return _services.player_profile();
}

const DeckManager& ScreenServices::deck_manager() const {
    return _services.deck_manager();
}

const FileHelper& ScreenServices::file_helper() const {
    return _services.file_helper();
}

const Translations& ScreenServices::translations() const {
    return _services.translations();
}

const SoundEffects& ScreenServices::sound_effects() const {
    return _services.sound_effects();
}

EventBus& ScreenServices::event_bus() const {
    return _services.event_bus();
}

const std::filesystem::path& ScreenServices::assets_dir() const {
    return _services.assets_dir();
}

// The text is looked up through the settings, not through the object translations() returns.
std::string ScreenServices::translate(std::string_view text) const {
    return _services.settings().translate(text);
}

bool ScreenServices::debug_build() const {
    return _services.file_helper().is_debug_build();
}

Settings& ScreenServices::settings() const {
    return _services.settings();
}

SoundManager& ScreenServices::sound_manager() const {
    return _services.sound_manager();
}

TooltipManager& ScreenServices::tooltip_manager() const {
    return _services.tooltip_manager();
}

SceneTransition& ScreenServices::scene_transition() const {
    return _services.scene_transition();
}

PlatformManager& ScreenServices::platform_manager() const {
    return _services.platform_manager();
}

AvatarImages& ScreenServices::avatar_images() const {
    return _services.avatar_images();
}

TutorialManager& ScreenServices::tutorial_manager() const {
    return _services.tutorial_manager();
}

GamepadControls& ScreenServices::gamepad_controls() const {
    return _services.gamepad_controls();
}

StatsPerRound& ScreenServices::stats_per_round() const {
    return _services.stats_per_round();
}

// Handed out by reference because each draw advances the generator's state: two screens drawing
// from it continue one sequence, where copies would repeat the same numbers.
engine::Random& ScreenServices::cosmetic_random() const {
    return _services.cosmetic_random();
}

Shop::Services ScreenServices::shop_rules(ShopPresenter& presenter, ShopReplay& replay) const {
    return _services.shop_rules(presenter, replay);
}

MenuContext ScreenServices::menu_rules() const {
    return _services.menu_rules();
}

// Each call makes a new object, so two callers share one only by passing the pointer on.
std::shared_ptr<ReplayBookings> ScreenServices::run_bookings() const {
    return std::make_shared<RunReplayBookings>(_services.game_manager(), &_services.run_online());
}

// A new object that belongs to the caller, bound to the profile the services hold.
std::unique_ptr<ShopStatistics> ScreenServices::shop_statistics() const {
    return std::make_unique<ProfileShopStatistics>(_services.player_profile());
}

// Asked of the handle at each call and may be null, so test the result before use.
Lobby* ScreenServices::lobby() const {
    return _services.lobby_handle().lobby();
}

}  // namespace game
