#pragma once
// The services the menus reach. Any pointer may be null where a test or a
// build has no such service; the menus then do without it.

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Random;
class SceneTree;
}  // namespace engine

namespace game {

class DeckManager;
class EventBus;
class GameManager;
class LobbyHandle;
class MenuScenes;
class OnlineManager;
class PlatformManager;
class PlayerProfile;
class RunOnline;
class Settings;
class TutorialManager;

// The menu music and its fades, by track name ("menu"), and the menus' own sounds.
class MenuMusic {
public:
    virtual ~MenuMusic() = default;
    virtual void play_music(std::string_view track) = 0;
    virtual void fade_out_music() = 0;
    virtual void stop_music() = 0;
    // A sound effect by its file under the assets ("sounds/interface/bell.wav"); silent by default.
    virtual void play_sound(std::string_view file) { (void)file; }
};

struct MenuContext {
    GameManager& game;
    PlayerProfile* profile = nullptr;
    PlatformManager* platform = nullptr;
    OnlineManager* online = nullptr;
    // Rating changes: into the profile, saved, and sent to the game server.
    RunOnline* run_online = nullptr;
    Settings* settings = nullptr;
    DeckManager* decks = nullptr;
    LobbyHandle* lobby = nullptr;
    MenuScenes* scenes = nullptr;
    MenuMusic* music = nullptr;
    // The game-wide notifications (a change of language, a lobby joined).
    EventBus* events = nullptr;
    // Pauses the game (pause menu, life-back pop-up).
    engine::SceneTree* tree = nullptr;
    // The rules' generator (the deck editor's random heroes); none: the screen seeds its own.
    engine::Random* random = nullptr;
    // Debug builds have the makers' panels and controls.
    bool debug_build = false;
    // The deck menu's preview and its help.
    TutorialManager* tutorials = nullptr;

    // The translation of a text; the text itself without settings.
    std::string translate(std::string_view text) const;
    // Whether the platform shows advertisements (the web portal).
    bool supports_ads() const;
    // Runs `then` after a mid-game advertisement where the platform shows them, at once elsewhere;
    // the music stops at once for an advertisement and fades out otherwise.
    void after_midgame_ad(std::function<void()> then) const;
    // Opens an http or https link in the system's browser (or the store's overlay); false when refused.
    bool open_link(std::string_view url) const;
    void set_paused(bool paused) const;
};

}  // namespace game
