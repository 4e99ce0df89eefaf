#pragma once
// The options screen's rules. Every option writes straight into the settings
// (the volumes into the sound service, the player's name into the profile) and
// acts at once; Back saves the settings file and the profile. The screen works
// over the pause menu, so nothing here waits on the game's own time.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class SoundManager;

class OptionsMenu {
public:
    enum class Row {
        SOUND_VOLUME,
        MUSIC_VOLUME,
        LANGUAGE,
        PLAYER_NAME,
        NAME_OVERRIDE,
        BACKGROUND_BLUR,
        UNSPENT_RESOURCES_WARNING,
        DISCORD_POST,
        FULLSCREEN,
        WINDOW_SIZE,
        FPS_LIMIT,
        CONTROLLER_SENSITIVITY,
        ANONYMOUS_OPPONENTS,
        TOOLTIP_SNAP_DURATION,
        SCREEN_SHAKE,
        COUNT
    };
    static constexpr size_t ROW_COUNT = static_cast<size_t>(Row::COUNT);
    // One entry of the window-size or frame-rate list: what it says and what choosing it stores.
    struct Item {
        std::string text;
        int id = 0;
    };

    // The frame-rate limits in the list's order; "Max" (0) follows them.
    static constexpr std::array<int, 7> FPS_LIMITS = {30, 60, 72, 90, 120, 144, 240};
    static constexpr double MOUSE_VOLUME_STEP = 0.01;
    static constexpr double CONTROLLER_VOLUME_STEP = 0.1;
    // The right stick scrolls only beyond this deflection.
    static constexpr double SCROLL_DEAD_ZONE = 0.2;

    // Opens with the current values; nothing is announced. `sound` holds the volumes.
    OptionsMenu(const MenuContext& context, SoundManager* sound);
    explicit OptionsMenu(const MenuContext& context) : OptionsMenu(context, context.sound) {}
    ~OptionsMenu();
    OptionsMenu(const OptionsMenu&) = delete;
    OptionsMenu& operator=(const OptionsMenu&) = delete;

    bool visible(Row row) const;
    // The window-size list is disabled while fullscreen is on.
    bool enabled(Row row) const;
    // The explanation shown when pointing at the row (translated), for the four that have one.
    std::optional<std::string> explanation(Row row) const;

    // ---- language -------------------------------------------------------------
    const std::vector<std::string>& supported_locales() const { return _supported_locales; }
    size_t current_locale() const { return _current_locale; }
    // The active language in its own words ("Deutsch"), or its code when it has none.
    std::string language_name() const;
    static std::string language_name(std::string_view locale);
    void previous_language();
    void next_language();

    // ---- the options ------------------------------------------------------------
    double sfx_volume() const;
    double music_volume() const;
    void set_sfx_volume(double volume);
    void set_music_volume(double volume);
    // The step of both volume sliders: fine by mouse, coarse by controller.
    static double volume_step(bool mouse_is_active);

    std::string player_name() const;
    void set_player_name(std::string name);
    std::string name_override() const;
    void set_name_override(std::string name);

    bool background_blur() const;
    void set_background_blur(bool on);
    bool unspent_resources_warning() const;
    void set_unspent_resources_warning(bool on);
    bool discord_post() const;
    void set_discord_post(bool on);
    bool fullscreen() const;
    void set_fullscreen(bool on);
    bool anonymous_opponents() const;
    void set_anonymous_opponents(bool on);
    bool screen_shake() const;
    void set_screen_shake(bool on);
    int controller_sensitivity() const;
    void set_controller_sensitivity(int pixels_per_second);
    double tooltip_snap_duration() const;
    void set_tooltip_snap_duration(double seconds);

    // "640x360" to "3840x2160", with the index as id.
    const std::vector<Item>& window_sizes() const { return _window_sizes; }
    size_t selected_window_size() const;
    void choose_window_size(size_t index);
    // The limits, then the translated "Max" (id 0).
    const std::vector<Item>& fps_items() const { return _fps_items; }
    // The item whose id is the stored limit; "Max" when none is.
    size_t selected_fps_item() const;
    void choose_fps_item(size_t index);

    // Whole pixels the list scrolls this frame for the right stick's vertical deflection.
    int scroll_pixels(double deflection, double delta) const;

    // Back: saves the settings and the profile, then announces back_pressed.
    void back();
    // The screen leaves the display: the game server hears of a changed name override, once.
    void leave();

    engine::Signal<> back_pressed;
    // A value or a row's visibility changed by the rules themselves (a language, fullscreen).
    engine::Signal<> changed;

private:
    void _fill_fps_items();
    void _switch_language(size_t index);

    MenuContext _context;
    SoundManager* _sound = nullptr;
    std::vector<std::string> _supported_locales;
    size_t _current_locale = 0;
    std::string _override_name_at_start;
    std::vector<Item> _window_sizes;
    std::vector<Item> _fps_items;
    bool _left = false;
};

}  // namespace game
