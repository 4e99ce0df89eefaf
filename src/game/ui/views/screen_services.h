#pragma once
// What a screen reaches of the game's services. The run, the player's
// profile and decks, the content and the files are there to read: a view
// that writes one of them does not build. What a view drives itself is there
// whole: the sounds, the tooltips, the scene changes, the avatars, the
// tutorials' panel, the cosmetic generator and the settings the player
// changes on screen (a speed, a panel shown). What changes the run goes
// through a controller, which takes its services from the ones below
// (shop_rules, run_bookings; a menu's through MenuRules), never through the view.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "game/menu_logic/menu_context.h"
#include "game/shop/shop.h"

namespace game {

class AvatarImages;
class DeckManager;
class EventBus;
class FileHelper;
class GameManager;
class GamepadControls;
class Lobby;
class LobbyHandle;
class MenuRules;
class PlatformManager;
class PlayerProfile;
class ReplayBookings;
class SceneTransition;
class Services;
class Settings;
class ShopStatistics;
class SoundEffects;
class SoundManager;
class StatsPerRound;
class TooltipManager;
class Translations;
class TutorialManager;

class ScreenServices {
public:
    // Implicit: every screen is handed the game's services so.
    ScreenServices(Services& services) : _services(services) {}  // NOLINT

    // ---- To read ----
    const GameManager& game_manager() const;
    const PlayerProfile& player_profile() const;
    const DeckManager& deck_manager() const;
    const FileHelper& file_helper() const;
    const Translations& translations() const;
    const SoundEffects& sound_effects() const;
    const std::filesystem::path& assets_dir() const;
    // A text in the player's language.
    std::string translate(std::string_view text) const;
    // Debug builds have the makers' panels and tools.
    bool debug_build() const;

    // ---- Driven by the views ----
    Settings& settings() const;
    SoundManager& sound_manager() const;
    TooltipManager& tooltip_manager() const;
    SceneTransition& scene_transition() const;
    // Avatars and the store's overlay are asked for; the player's achievements shown.
    PlatformManager& platform_manager() const;
    AvatarImages& avatar_images() const;
    TutorialManager& tutorial_manager() const;
    GamepadControls& gamepad_controls() const;
    // The game-wide notifications, listened to and announced.
    EventBus& event_bus() const;
    // What a battle shown records per round for the statistics.
    StatsPerRound& stats_per_round() const;
    // The only generator a screen draws from.
    engine::Random& cosmetic_random() const;

    // ---- Handed to the controllers ----
    Shop::Services shop_rules(ShopPresenter& presenter, ShopReplay& replay) const;
    // Where the run's shop and battle book what the player's heroes gain.
    std::shared_ptr<ReplayBookings> run_bookings() const;
    // Where the shop counts what the player buys, into the profile.
    std::unique_ptr<ShopStatistics> shop_statistics() const;
    // The run's online lobby, which the shop's rules play in; none outside one.
    Lobby* lobby() const;

private:
    // The menus' controllers are made through MenuRules, which hands a view none of what they take.
    friend class MenuRules;
    MenuContext menu_rules() const;

    Services& _services;
};

}  // namespace game
