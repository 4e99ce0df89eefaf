/*
 * Holds the player's options, checks them when they are loaded, and passes changes on to the
 * display, the sound service and signals. One table of keys drives both loading and saving: each
 * entry reads through the setter of its option, so a loaded value takes the same path as one
 * chosen in the game. The active language is kept apart from the saved choice, and decides the
 * translation table and the font sizes. The display may be attached later than the options are
 * loaded; until then the values are only held.
 */
#include "game/run/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/run/event_bus.h"
#include "game/run/sound_manager.h"

namespace game {

namespace {

namespace fields = engine::json_fields;
using Dictionary = FileHelper::Dictionary;
using Values = Settings::Values;
using AnimationSpeed = Settings::AnimationSpeed;

constexpr std::string_view LOG = "save";

// Integers as 64-bit values; a real only when it holds a whole number.
std::optional<int64_t> read_integer(const Dictionary& value) {
    if (auto n = fields::integer(value)) return n;
    if (value.is_number_float()) {
        double real = value.get<double>();
        // The bound lies just under 2^53, up to which a double holds every whole number exactly,
        // and well within int64_t, so the cast is defined. 2.0 gives 2, while 2.5 gives nothing.
        if (std::isfinite(real) && std::trunc(real) == real && std::fabs(real) < 9.0e15) {
            return static_cast<int64_t>(real);
        }
    }
    return std::nullopt;
}

std::optional<AnimationSpeed> read_speed(const Dictionary& value) {
    auto n = read_integer(value);
    // Checked before the cast, which would turn any number into an AnimationSpeed without
    // complaint.
    if (!n || *n < 0 || *n > 2) return std::nullopt;
    return static_cast<AnimationSpeed>(*n);
}

std::optional<int> read_int_in(const Dictionary& value, int64_t low, int64_t high) {
    auto n = read_integer(value);
    // Compared as 64-bit values, so a number too large for int is refused rather than cut down to
    // one that seems to fit. The callers' bounds must themselves lie within int.
    if (!n || *n < low || *n > high) return std::nullopt;
    return static_cast<int>(*n);
}

// One saved option: its key, how it is written and how a file's value is assigned.
// Read returns false when the value is of the wrong kind or out of bounds.
struct Key {
    // The key as it stands in the saved file. With another spelling, the value in files already
    // saved would no longer be found.
    std::string_view name;
    // Plain function pointers, so the lambdas of the table can capture nothing and work only on
    // their arguments.
    Dictionary (*write)(const Values& values);
    bool (*read)(Settings& settings, const Dictionary& value);
};

template <typename T, typename Setter>
bool assign(std::optional<T> value, Settings& settings, Setter setter) {
    // An unreadable value never reaches the setter, so the option stays as it was.
    if (!value) return false;
    (settings.*setter)(std::move(*value));
    // True means that the value could be read; the setter may still have clamped it.
    return true;
}

// Every option in the order it is saved; the two volumes follow, written by the sound service.
const Key KEYS[] = {
    {"shop_animation_speed", [](const Values& v) { return Dictionary(static_cast<int>(v.shop_animation_speed)); },
     [](Settings& s, const Dictionary& j) { return assign(read_speed(j), s, &Settings::set_shop_animation_speed); }},
    {"battle_animation_speed", [](const Values& v) { return Dictionary(static_cast<int>(v.battle_animation_speed)); },
     [](Settings& s, const Dictionary& j) { return assign(read_speed(j), s, &Settings::set_battle_animation_speed); }},
    {"combat_log", [](const Values& v) { return Dictionary(v.combat_log); },
     [](Settings& s, const Dictionary& j) { return assign(fields::boolean(j), s, &Settings::set_combat_log); }},
    {"auto_combat", [](const Values& v) { return Dictionary(v.auto_combat); },
     [](Settings& s, const Dictionary& j) { return assign(fields::boolean(j), s, &Settings::set_auto_combat); }},
    {"locale", [](const Values& v) { return Dictionary(v.locale); },
     [](Settings& s, const Dictionary& j) { return assign(fields::text(j), s, &Settings::set_locale); }},
    {"tutorials_visible", [](const Values& v) { return Dictionary(v.tutorials_visible); },
     [](Settings& s, const Dictionary& j) { return assign(fields::boolean(j), s, &Settings::set_tutorials_visible); }},
    {"tutorials_visible_in_battle", [](const Values& v) { return Dictionary(v.tutorials_visible_in_battle); },
     [](Settings& s, const Dictionary& j) {
         return assign(fields::boolean(j), s, &Settings::set_tutorials_visible_in_battle);
     }},
    {"statistics_visibile_in_shop", [](const Values& v) { return Dictionary(v.statistics_visibile_in_shop); },
     [](Settings& s, const Dictionary& j) {
         return assign(fields::boolean(j), s, &Settings::set_statistics_visibile_in_shop);
     }},
    {"statistics_visibile_in_battle", [](const Values& v) { return Dictionary(v.statistics_visibile_in_battle); },
     [](Settings& s, const Dictionary& j) {
         return assign(fields::boolean(j), s, &Settings::set_statistics_visibile_in_battle);
     }},
    {"statistics_selected_tab_index", [](const Values& v) { return Dictionary(v.statistics_selected_tab_index); },
     [](Settings& s, const Dictionary& j) {
         // An index beyond the last tab is refused here, not clamped: the setter's clamp serves
         // its other callers.
         return assign(read_int_in(j, 0, Settings::MAX_STATISTICS_TAB_INDEX), s,
                       &Settings::set_statistics_selected_tab_index);
     }},
    {"background_blur_enabled", [](const Values& v) { return Dictionary(v.background_blur_enabled); },
     [](Settings& s, const Dictionary& j) {
         return assign(fields::boolean(j), s, &Settings::set_background_blur_enabled);
     }},
    {"unspent_resources_warning_enabled",
     [](const Values& v) { return Dictionary(v.unspent_resources_warning_enabled); },
     [](Settings& s, const Dictionary& j) {
         return assign(fields::boolean(j), s, &Settings::set_unspent_resources_warning_enabled);
     }},
    {"discord_post_enabled", [](const Values& v) { return Dictionary(v.discord_post_enabled); },
     [](Settings& s, const Dictionary& j) {
         return assign(fields::boolean(j), s, &Settings::set_discord_post_enabled);
     }},
    {"name_override", [](const Values& v) { return Dictionary(v.name_override); },
     [](Settings& s, const Dictionary& j) { return assign(fields::text(j), s, &Settings::set_name_override); }},
    {"anonymous_opponents_enabled", [](const Values& v) { return Dictionary(v.anonymous_opponents_enabled); },
     [](Settings& s, const Dictionary& j) {
         return assign(fields::boolean(j), s, &Settings::set_anonymous_opponents_enabled);
     }},
    {"fullscreen_enabled", [](const Values& v) { return Dictionary(v.fullscreen_enabled); },
     [](Settings& s, const Dictionary& j) { return assign(fields::boolean(j), s, &Settings::set_fullscreen_enabled); }},
    // Out of range is clamped, as the options screen would.
    {"window_size_index", [](const Values& v) { return Dictionary(v.window_size_index); },
     [](Settings& s, const Dictionary& j) {
         // The bounds are those of a 32-bit int, so the clamping is left to the setter and only a
         // number that would not fit is refused.
         return assign(read_int_in(j, INT32_MIN, INT32_MAX), s, &Settings::set_window_size_index);
     }},
    {"fps_limit", [](const Values& v) { return Dictionary(v.fps_limit); },
     [](Settings& s, const Dictionary& j) {
         // These bounds only make the cast to int sound. Which limits are allowed is decided by
         // the setter, whose false counts as an invalid value here.
         auto fps = read_int_in(j, 0, 1000);
         return fps && s.set_fps_limit(*fps);
     }},
    {"controller_sensitivity", [](const Values& v) { return Dictionary(v.controller_sensitivity); },
     [](Settings& s, const Dictionary& j) {
         // From 1 up to the minimum the setter raises the value; 0, a negative number or one above
         // the maximum is refused.
         return assign(read_int_in(j, 1, Settings::MAX_CONTROLLER_SENSITIVITY), s,
                       &Settings::set_controller_sensitivity);
     }},
    {"tooltip_snap_duration", [](const Values& v) { return Dictionary(v.tooltip_snap_duration); },
     [](Settings& s, const Dictionary& j) {
         auto seconds = fields::real(j);
         // Written as a negated > so that NaN is refused as well. A tiny positive duration passes
         // and is raised to the minimum by the setter.
         if (!seconds || !(*seconds > 0.0) || *seconds > Settings::MAX_TOOLTIP_SNAP_DURATION) return false;
         s.set_tooltip_snap_duration(*seconds);
         return true;
     }},
    {"screen_shake", [](const Values& v) { return Dictionary(v.screen_shake); },
     [](Settings& s, const Dictionary& j) { return assign(fields::boolean(j), s, &Settings::set_screen_shake); }},
};

}  // namespace

Settings::Settings(Dependencies dependencies) : _deps(std::move(dependencies)) {}

// The order matters: the file is loaded first, then the web's fixed choices override it, then the
// language is settled. _started is set last, so the set_active_locale calls here do not emit
// language_changed.
void Settings::start() {
    load_from_file();
    if (_deps.features.has("web")) {
        set_background_blur_enabled(false);
        set_fullscreen_enabled(false);
    }
    // An empty locale means that the player has chosen none. The system's language is then made
    // active but not written into _values, so it is looked up afresh at the next start.
    if (_values.locale.empty()) {
        set_active_locale(system_language(_deps.system_locale ? _deps.system_locale() : environment_locale()));
    } else {
        set_active_locale(_values.locale);
    }
    _started = true;
}

void Settings::load_from_file() {
    load_from_dictionary(_deps.files.load(SAVE_PATH).data);
}

// Options missing from data keep their present value, so a file with fewer keys still loads. The
// exception is fullscreen, which is switched on when its key is missing.
void Settings::load_from_dictionary(const Dictionary& data) {
    for (const Key& key : KEYS) {
        auto found = data.find(key.name);
        if (found == data.end()) continue;
        // A bad entry costs only itself: it is logged and the loop goes on with the next key.
        if (!key.read(*this, *found)) {
            engine::log::warning(LOG, "{}: \"{}\" is not a valid value, the default is kept", SAVE_PATH, key.name);
        }
    }
    // Applies the window mode also when the file does not say.
    if (!data.contains("fullscreen_enabled")) set_fullscreen_enabled(true);
    if (_deps.sound) _deps.sound->load_from_file(data);
}

Dictionary Settings::to_dictionary() const {
    Dictionary data = Dictionary::object();
    for (const Key& key : KEYS) data[std::string(key.name)] = key.write(_values);
    // The sound service keeps its own values and adds them to the same dictionary, from which
    // load_from_dictionary hands them back to it.
    if (_deps.sound) _deps.sound->save_to_file(data);
    return data;
}

bool Settings::save_to_file() {
    return _deps.files.save(SAVE_PATH, to_dictionary(), false);
}

// Catches a new display up with all that was set before it came. Null detaches it, after which the
// setters only store. The pointer is kept, so the display must live until it is detached or
// replaced.
void Settings::attach_display(SettingsDisplay* display) {
    _display = display;
    if (!_display) return;
    apply_window();
    _display->set_fps_limit(_values.fps_limit);
    _display->set_font_sizes(_font_sizes);
}

void Settings::set_statistics_visibile_in_shop(bool on) {
    _values.statistics_visibile_in_shop = on;
    // The second argument tells the two views apart: false for the shop, true for the battle. The
    // signal is sent even if the value stays the same.
    statistics_visibility_changed.emit(on, false);
}

void Settings::set_statistics_visibile_in_battle(bool on) {
    _values.statistics_visibile_in_battle = on;
    statistics_visibility_changed.emit(on, true);
}

void Settings::set_statistics_selected_tab_index(int index) {
    _values.statistics_selected_tab_index = std::clamp(index, 0, MAX_STATISTICS_TAB_INDEX);
}

void Settings::set_background_blur_enabled(bool on) {
    // Setting the same value again is silent, so listeners hear only real changes.
    if (_values.background_blur_enabled == on) return;
    _values.background_blur_enabled = on;
    background_blur_changed.emit(on);
}

void Settings::set_name_override(std::string name) {
    if (_values.name_override == name) return;
    _values.name_override = std::move(name);
    // Listeners get the name to show, not the raw option. When the override is cleared it is
    // already empty here, so get_player_display_name moves on to the platform's name, the
    // profile's or "Guest".
    name_override_changed.emit(_values.name_override.empty() ? get_player_display_name() : _values.name_override);
}

void Settings::set_anonymous_opponents_enabled(bool on) {
    if (_values.anonymous_opponents_enabled == on) return;
    _values.anonymous_opponents_enabled = on;
    anonymous_opponents_changed.emit(on);
}

// Has no early return for an unchanged value: load_from_dictionary relies on this call to apply
// the window mode.
void Settings::set_fullscreen_enabled(bool on) {
    _values.fullscreen_enabled = on;
    apply_window();
}

void Settings::set_window_size_index(int index) {
    _values.window_size_index = std::clamp(index, 0, WINDOW_SIZE_COUNT - 1);
    // In fullscreen the size is only stored; it takes effect when fullscreen is switched off,
    // through apply_window.
    if (!_values.fullscreen_enabled) apply_window();
}

bool Settings::set_fps_limit(int fps) {
    // Only the listed limits are taken. Any other leaves both the option and the display as they
    // were.
    if (std::find(FPS_LIMITS.begin(), FPS_LIMITS.end(), fps) == FPS_LIMITS.end()) return false;
    _values.fps_limit = fps;
    if (_display) _display->set_fps_limit(fps);
    return true;
}

void Settings::set_controller_sensitivity(int pixels_per_second) {
    _values.controller_sensitivity =
        std::clamp(pixels_per_second, MIN_CONTROLLER_SENSITIVITY, MAX_CONTROLLER_SENSITIVITY);
}

void Settings::set_tooltip_snap_duration(double seconds) {
    // Catches NaN too, which std::clamp would let through, since every comparison with it is
    // false.
    if (!(seconds > 0.0)) return;
    _values.tooltip_snap_duration = std::clamp(seconds, MIN_TOOLTIP_SNAP_DURATION, MAX_TOOLTIP_SNAP_DURATION);
}

std::pair<int, int> Settings::window_size(int index) {
    // The index counts from 0 and the factor from 1: index 1 gives twice the base width and
    // height, and a negative index gives the base size.
    int factor = std::clamp(index, 0, WINDOW_SIZE_COUNT - 1) + 1;
    return {BASE_WIDTH * factor, BASE_HEIGHT * factor};
}

void Settings::apply_window() {
    if (!_display) return;
    if (_values.fullscreen_enabled) {
        _display->set_fullscreen(true);
        return;
    }
    _display->set_fullscreen(false);
    auto [width, height] = window_size(_values.window_size_index);
    _display->set_windowed_size(width, height);
}

// Falls back to English when there is no table for the locale, so the result can differ from what
// was asked. The returned reference is to the member and shows later changes. The saved choice in
// _values is not touched.
const std::string& Settings::set_active_locale(std::string_view locale, bool announce) {
    // A copy, since the member is overwritten before the two are compared.
    const std::string before = _active_locale;
    const Translation* table = _deps.translations ? _deps.translations->find(locale) : nullptr;
    if (table) {
        _active_locale = std::string(locale);
        _translation = table;
    } else {
        _active_locale = std::string(Translations::ENGLISH);
        // English is the language of the messages themselves, so no table is needed: translate
        // then returns its argument.
        _translation = nullptr;
    }
    // Done before the event, so those who react to language_changed already find the new font
    // sizes.
    update_default_font_for_locale(_active_locale);
    if (announce && _started && _active_locale != before && _deps.events) _deps.events->language_changed.emit();
    return _active_locale;
}

std::vector<std::string> Settings::supported_locales() const {
    // English is put in by hand, as it is there even without translations.
    std::vector<std::string> out{std::string(Translations::ENGLISH)};
    if (_deps.translations) {
        for (auto& locale : _deps.translations->locales()) out.push_back(std::move(locale));
    }
    return out;
}

std::string Settings::translate(std::string_view message, std::string_view context) const {
    if (_translation) {
        std::string_view found = _translation->get(message, context);
        // An empty result counts as untranslated and shows the original message instead of a
        // blank.
        if (!found.empty()) return std::string(found);
    }
    return std::string(message);
}

std::string Settings::translate_plural(std::string_view singular, std::string_view plural, uint64_t n,
                                       std::string_view context) const {
    if (_translation) return std::string(_translation->get_plural(singular, plural, n, context));
    // The English rule: 1 takes the singular, 0 and all others the plural. With a table the choice
    // of the form is left to it.
    return std::string(n == 1 ? singular : plural);
}

// The other two sizes follow from the default one: at DEFAULT_FONT_SIZE they are 54 and 45,
// otherwise both are 36. The display is told each time, but the signal is sent only when a size
// differs.
void Settings::update_default_font_for_locale(std::string_view locale) {
    bool small = std::find(SMALL_FONT_LOCALES.begin(), SMALL_FONT_LOCALES.end(), locale) != SMALL_FONT_LOCALES.end();
    SettingsDisplay::FontSizes sizes;
    sizes.default_size = small ? CJK_CYRILLIC_FONT_SIZE : DEFAULT_FONT_SIZE;
    sizes.main_menu_button = sizes.default_size == DEFAULT_FONT_SIZE ? 54 : 36;
    sizes.rich_text_bold = sizes.default_size == DEFAULT_FONT_SIZE ? 45 : 36;
    const bool changed = !(sizes == _font_sizes);
    _font_sizes = sizes;
    if (_display) _display->set_font_sizes(_font_sizes);
    if (changed) font_sizes_changed.emit(_font_sizes);
}

std::string Settings::environment_locale() {
    // LANGUAGE is a list of languages by preference ("de_AT:de:en"); the others name one locale.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is unset or empty is passed over, as is one that yields no entry below;
        // the first usable one wins and they are never mixed.
        if (!value || !*value) continue;
        std::string out;
        std::string_view list(value);
        while (!list.empty()) {
            std::string_view item = list.substr(0, list.find(':'));
            list = item.size() < list.size() ? list.substr(item.size() + 1) : std::string_view{};
            // Cuts off encoding and variant: "de_AT.UTF-8" becomes "de_AT", and "C.UTF-8" becomes
            // "C", which the next lines turn into English.
            item = item.substr(0, item.find_first_of(".@"));
            if (item.empty()) continue;
            if (item == "C" || item == "POSIX") item = Translations::ENGLISH;
            if (!out.empty()) out += ':';
            out += item;
        }
        if (!out.empty()) return out;
    }
    return std::string(Translations::ENGLISH);
}

// Goes through the candidates by preference and takes the first one that match finds a table for.
// For "de_AT:fr", "fr" is tried only if nothing matches "de_AT".
std::string Settings::system_language(std::string_view candidates) const {
    while (!candidates.empty()) {
        std::string_view item = candidates.substr(0, candidates.find(':'));
        // The list is shortened before any continue below, so the loop comes to an end.
        candidates = item.size() < candidates.size() ? candidates.substr(item.size() + 1) : std::string_view{};
        item = item.substr(0, item.find_first_of(".@"));
        // English has no table to find, so it must stop the search itself: "en_GB:de" gives
        // English, even where a German table exists.
        if (item == Translations::ENGLISH || item.starts_with("en_") || item == "C" || item == "POSIX") break;
        if (!_deps.translations) continue;
        std::string found = _deps.translations->match(item);
        if (!found.empty()) return found;
    }
    return std::string(Translations::ENGLISH);
}

double Settings::get_animation_scale(AnimationSpeed speed) {
    switch (speed) {
        case AnimationSpeed::FAST: return 2.0;
        case AnimationSpeed::INSTANT: return 5.0;
        case AnimationSpeed::NORMAL: break;
    }
    // Reached by NORMAL, and by any value that is none of the three.
    return 1.0;
}

double Settings::get_current_animation_scale() const {
    // Without a source for the scene the main menu is assumed, which runs at 1.0. With the shop on
    // FAST and the battle on INSTANT, the scale is 2.0 in one and 5.0 in the other.
    GameManager::GameScene scene = _deps.game_scene ? _deps.game_scene() : GameManager::GameScene::MAIN_MENU;
    switch (scene) {
        case GameManager::GameScene::SHOP: return get_animation_scale(_values.shop_animation_speed);
        case GameManager::GameScene::BATTLE: return get_animation_scale(_values.battle_animation_speed);
        case GameManager::GameScene::MAIN_MENU: break;
    }
    return 1.0;
}

bool Settings::can_post_to_discord() const {
    // Goes by the active language rather than the saved choice, so one taken from the system
    // counts as well.
    return _values.discord_post_enabled && _active_locale != "zh_CN" && !_deps.features.has("vandrel");
}

std::string Settings::get_opponent_name(std::string_view name) const {
    // Comes first, so with the option on, a squad without a name is shown as anonymous too.
    if (_values.anonymous_opponents_enabled) return translate("Anonymous");
    // A squad whose owner the server does not know comes without a name: it is shown as such, not blank.
    if (name.find_first_not_of(" \t") == std::string_view::npos) return translate("Unnamed");
    return std::string(name);
}

std::string Settings::get_player_display_name() const {
    // An empty name never ends the search: the override, the platform and the profile are asked in
    // turn, and the last resort is translated at each call, so it follows the language.
    if (!_values.name_override.empty()) return _values.name_override;
    if (_deps.platform_username) {
        std::string name = _deps.platform_username();
        if (!name.empty()) return name;
    }
    if (_deps.profile_player_name) {
        std::string name = _deps.profile_player_name();
        if (!name.empty()) return name;
    }
    return translate("Guest");
}

}  // namespace game
