#pragma once
// The player's options, kept in "settings.config" in the per-user folder as
// plain text in every build. Assigning an option runs its effect at once
// (window mode, frame cap, notifications); saving happens only when asked.
// Also the shared services built on the options: animation times scaled by
// the chosen speed, translation, and the names shown for players.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "game/build_features.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/settings_display.h"
#include "game/run/translations.h"

namespace game {

class EventBus;
class SoundManager;

class Settings {
public:
    enum class AnimationSpeed : int { NORMAL = 0, FAST = 1, INSTANT = 2 };

    static constexpr std::string_view SAVE_PATH = "settings.config";
    static constexpr int BASE_WIDTH = 640;
    static constexpr int BASE_HEIGHT = 360;
    // Window sizes: the base resolution times 1 to 6.
    static constexpr int WINDOW_SIZE_COUNT = 6;
    static constexpr int DEFAULT_FONT_SIZE = 36;
    static constexpr int CJK_CYRILLIC_FONT_SIZE = 28;
    static constexpr std::array<std::string_view, 5> SMALL_FONT_LOCALES = {"ru_RU", "ja_JP", "ko_KR", "zh_CN", "zh_TW"};
    // The frame caps a player can choose; 0 means none.
    static constexpr std::array<int, 8> FPS_LIMITS = {0, 30, 60, 72, 90, 120, 144, 240};
    // One range each for what is set (a file's value is clamped into it) and what the options offer.
    static constexpr int MIN_CONTROLLER_SENSITIVITY = 50;
    static constexpr int MAX_CONTROLLER_SENSITIVITY = 10000;
    static constexpr double MIN_TOOLTIP_SNAP_DURATION = 0.05;
    static constexpr double MAX_TOOLTIP_SNAP_DURATION = 10.0;
    static constexpr int MAX_STATISTICS_TAB_INDEX = 63;

    // The options with their defaults, in the order they are saved.
    struct Values {
        AnimationSpeed shop_animation_speed = AnimationSpeed::NORMAL;
        AnimationSpeed battle_animation_speed = AnimationSpeed::NORMAL;
        bool combat_log = false;
        bool auto_combat = true;
        // Empty: the system's language.
        std::string locale;
        bool tutorials_visible = false;
        bool tutorials_visible_in_battle = false;
        bool statistics_visibile_in_shop = false;
        bool statistics_visibile_in_battle = false;
        int statistics_selected_tab_index = 0;
        bool background_blur_enabled = true;
        bool unspent_resources_warning_enabled = true;
        bool discord_post_enabled = true;
        std::string name_override;
        bool anonymous_opponents_enabled = false;
        bool fullscreen_enabled = true;
        int window_size_index = 1;
        int fps_limit = 0;
        // Controller cursor speed in pixels per second at full stick, also the stick's scroll speed.
        int controller_sensitivity = 750;
        double tooltip_snap_duration = 0.5;
        bool screen_shake = true;
    };

    struct Dependencies {
        FileHelper& files;
        // Holds the two volumes; started before the settings load.
        SoundManager* sound = nullptr;
        const Translations* translations = nullptr;
        BuildFeatures features;
        // The live scene, for the animation speed; the main menu when empty.
        std::function<GameManager::GameScene()> game_scene;
        // The platform's user name and the profile's name, for the display name.
        std::function<std::string()> platform_username;
        std::function<std::string()> profile_player_name;
        // The system's locale ("de_DE", or a list by preference "de_AT:fr"); read from the environment when empty.
        std::function<std::string()> system_locale;
        // Where a change of language is announced (language_changed), so that open texts are redone; may be null.
        EventBus* events = nullptr;
    };

    explicit Settings(Dependencies dependencies);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Loads the file and picks the language and its font sizes.
    void start();
    // Reads the file's dictionary: every known key of the right type is assigned.
    void load_from_file();
    // Assigns what a settings dictionary holds, as load_from_file does with the file's.
    void load_from_dictionary(const FileHelper::Dictionary& data);
    // Writes every option and the sound's volumes; false when the file was not written.
    bool save_to_file();
    // The dictionary save_to_file writes.
    FileHelper::Dictionary to_dictionary() const;

    // The window and fonts follow the options from now on; the current ones are applied at once.
    void attach_display(SettingsDisplay* display);

    const Values& values() const { return _values; }

    void set_shop_animation_speed(AnimationSpeed speed) { _values.shop_animation_speed = speed; }
    void set_battle_animation_speed(AnimationSpeed speed) { _values.battle_animation_speed = speed; }
    void set_combat_log(bool on) { _values.combat_log = on; }
    void set_auto_combat(bool on) { _values.auto_combat = on; }
    // The options screen also switches the active language (set_active_locale).
    void set_locale(std::string locale) { _values.locale = std::move(locale); }
    void set_tutorials_visible(bool on) { _values.tutorials_visible = on; }
    void set_tutorials_visible_in_battle(bool on) { _values.tutorials_visible_in_battle = on; }
    void set_statistics_visibile_in_shop(bool on);
    void set_statistics_visibile_in_battle(bool on);
    void set_statistics_selected_tab_index(int index);
    void set_background_blur_enabled(bool on);
    void set_unspent_resources_warning_enabled(bool on) { _values.unspent_resources_warning_enabled = on; }
    void set_discord_post_enabled(bool on) { _values.discord_post_enabled = on; }
    void set_name_override(std::string name);
    void set_anonymous_opponents_enabled(bool on);
    void set_fullscreen_enabled(bool on);
    // Clamped to 0..WINDOW_SIZE_COUNT-1.
    void set_window_size_index(int index);
    // One of FPS_LIMITS; any other value is refused (false).
    bool set_fps_limit(int fps);
    // Clamped to MIN_CONTROLLER_SENSITIVITY..MAX_CONTROLLER_SENSITIVITY.
    void set_controller_sensitivity(int pixels_per_second);
    // Seconds above 0, clamped to MIN_TOOLTIP_SNAP_DURATION..MAX_TOOLTIP_SNAP_DURATION.
    void set_tooltip_snap_duration(double seconds);
    void set_screen_shake(bool on) { _values.screen_shake = on; }

    // Width and height of a window size index (clamped).
    static std::pair<int, int> window_size(int index);

    // --- language --------------------------------------------------------------
    // "en" or the locale of a loaded table.
    const std::string& active_locale() const { return _active_locale; }
    // Makes the locale active when it is supported (else "en") and applies its fonts;
    // returns the locale that became active. A change after start() is announced unless
    // `announce` is false (the options screen announces it once its own lists are redone).
    const std::string& set_active_locale(std::string_view locale, bool announce = true);
    // "en" and the loaded locales.
    std::vector<std::string> supported_locales() const;
    // The translation of the message, or the message itself.
    std::string translate(std::string_view message, std::string_view context = {}) const;
    // The form of a counted text for `n` by the language's plural rule ("1 coin", "3 coins").
    std::string translate_plural(std::string_view singular, std::string_view plural, uint64_t n,
                                 std::string_view context = {}) const;
    void update_default_font_for_locale(std::string_view locale);
    const SettingsDisplay::FontSizes& font_sizes() const { return _font_sizes; }
    // The system's languages from the environment, without encodings: the list in LANGUAGE
    // ("de_AT:fr"), else the locale of LC_ALL, LC_MESSAGES or LANG; "en" for C and POSIX.
    static std::string environment_locale();
    // The first of the ':'-separated languages that a loaded table serves, its region aside
    // ("de_AT" finds "de_DE"); "en" when English comes first or none is served.
    std::string system_language(std::string_view candidates) const;

    // --- animation speed -------------------------------------------------------
    static double get_animation_scale(AnimationSpeed speed);
    // The shop's speed in the shop, the battle's in battle, 1.0 elsewhere.
    double get_current_animation_scale() const;
    // A time at normal speed, for the current scene's speed.
    double scale_duration(double seconds) const { return seconds / get_current_animation_scale(); }

    // --- shared decisions ------------------------------------------------------
    bool can_post_to_discord() const;
    std::string get_opponent_name(std::string_view name) const;
    std::string get_player_display_name() const;

    engine::Signal<bool> background_blur_changed;
    // The language's text sizes changed (a language of other sizes became active).
    engine::Signal<const SettingsDisplay::FontSizes&> font_sizes_changed;
    engine::Signal<const std::string&> name_override_changed;
    engine::Signal<bool> anonymous_opponents_changed;
    // The value, and whether it is the battle's panel.
    engine::Signal<bool, bool> statistics_visibility_changed;

private:
    void apply_window();

    Dependencies _deps;
    Values _values;
    SettingsDisplay* _display = nullptr;
    std::string _active_locale = std::string(Translations::ENGLISH);
    // The language picked at start is no change anybody must follow.
    bool _started = false;
    const Translation* _translation = nullptr;
    SettingsDisplay::FontSizes _font_sizes;
};

}  // namespace game
