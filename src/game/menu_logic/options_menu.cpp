/*
 * Backs the options screen: it tells which rows apply to the build and device, and reads and
 * writes the values behind them. Most values live in Settings, the volumes in SoundManager and the
 * player name in the profile, so the getters ask those services afresh. Without a service the
 * getters return a neutral value and the setters do nothing. Changes take effect through the
 * setters, back() writes them to file, and leave(), which the destructor also calls, reports a
 * changed name override to the server.
 */
#include "game/menu_logic/options_menu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/data/text_mark.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/event_bus.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"
#include "game/run/sound_manager.h"

namespace game {

namespace {

// Each language as its speakers name it, so that a player finds theirs in any language.
constexpr std::pair<std::string_view, std::string_view> LANGUAGE_NAMES[] = {
    {"en", "English"},      {"de_DE", "Deutsch"},  {"fr_FR", "Français"}, {"es_ES", "Español"},   {"it_IT", "Italiano"},
    {"pt_BR", "Português"}, {"ru_RU", "Русский"},  {"pl_PL", "Polski"},   {"ja_JP", "日本語"},    {"ko_KR", "한국어"},
    {"zh_CN", "简体中文"},  {"zh_TW", "繁體中文"}, {"tr_TR", "Türkçe"},   {"nl_NL", "Nederlands"}};

// While this language is selected, visible() hides the Discord row.
constexpr std::string_view NO_DISCORD_LOCALE = "zh_CN";

}  // namespace

// Window sizes are added in index order, so an item's position equals its id;
// selected_window_size() relies on that.
OptionsMenu::OptionsMenu(const MenuContext& context, SoundManager* sound) : _context(context), _sound(sound) {
    for (int i = 0; i < Settings::WINDOW_SIZE_COUNT; ++i) {
        auto [width, height] = Settings::window_size(i);
        _window_sizes.push_back({std::to_string(width) + "x" + std::to_string(height), i});
    }
    _fill_fps_items();
    if (_context.settings) {
        _supported_locales = _context.settings->supported_locales();
        auto found =
            std::find(_supported_locales.begin(), _supported_locales.end(), _context.settings->active_locale());
        // An active locale missing from the supported list selects the first entry, which keeps
        // the index usable.
        _current_locale =
            found == _supported_locales.end() ? 0 : static_cast<size_t>(found - _supported_locales.begin());
        // Kept for leave(), which compares it with the value at the end.
        _override_name_at_start = _context.settings->values().name_override;
    } else {
        _supported_locales = {"en"};
    }
}

OptionsMenu::~OptionsMenu() {
    // leave() still reads the settings, the online manager and the platform, so these must be
    // alive when the menu is destroyed.
    leave();
}

bool OptionsMenu::visible(Row row) const {
    const BuildFeatures& features = _context.game.features();
    const bool web = features.has("web");
    const bool deck = _context.platform && _context.platform->is_running_on_steam_deck();
    switch (row) {
        case Row::PLAYER_NAME:
            // The name can be edited here when no platform is connected to supply one.
            return !_context.platform || _context.platform->connected_platform() == PlatformManager::Platform::NONE;
        case Row::BACKGROUND_BLUR: return !web;
        case Row::FULLSCREEN: return !web && !features.has("mobile") && !deck;
        // The size means nothing in fullscreen, so this row comes and goes with that option;
        // set_fullscreen() emits changed for this reason.
        case Row::WINDOW_SIZE: return !web && !deck && !fullscreen();
        case Row::NAME_OVERRIDE: return !features.has("mobile");
        case Row::DISCORD_POST: return _supported_locales[_current_locale] != NO_DISCORD_LOCALE;
        case Row::UNSPENT_RESOURCES_WARNING: return !features.has("demo");
        default: return true;
    }
}

bool OptionsMenu::enabled(Row row) const {
    if (row == Row::WINDOW_SIZE) return !fullscreen();
    return true;
}

// The texts are marked for translation here and translated at each call, so an explanation asked
// for after a language switch comes in the new language. Rows that need no explanation give
// nullopt.
std::optional<std::string> OptionsMenu::explanation(Row row) const {
    const char* text = nullptr;
    switch (row) {
        case Row::DISCORD_POST:
            text = mark_text(
                "When you win a game, your name and your team will be posted to the Hall of Fame on our "
                "discord.");
            break;
        case Row::TOOLTIP_SNAP_DURATION:
            text = mark_text("The time it takes for tooltips to snap into position and be hoverable.");
            break;
        case Row::ANONYMOUS_OPPONENTS:
            text = mark_text("Hide the profile picture and name of opponent players.");
            break;
        case Row::NAME_OVERRIDE: text = mark_text("Overwrite your own name and hide your profile picture."); break;
        default: return std::nullopt;
    }
    return _context.translate(text);
}

// ---- language -------------------------------------------------------------------

std::string OptionsMenu::language_name(std::string_view locale) {
    for (const auto& [code, name] : LANGUAGE_NAMES) {
        if (code == locale) return std::string(name);
    }
    // A locale without an entry in the table is shown by its code, so a newly supported language
    // still gets a label.
    return std::string(locale);
}

std::string OptionsMenu::language_name() const {
    return language_name(_supported_locales[_current_locale]);
}

void OptionsMenu::previous_language() {
    // The list wraps round. The index is unsigned, so 0 must be caught before subtracting: with
    // three languages, going back from 0 gives 2.
    _switch_language(_current_locale == 0 ? _supported_locales.size() - 1 : _current_locale - 1);
}

void OptionsMenu::next_language() {
    // Going on from the last entry returns to 0: with three languages, index 2 gives 2 + 1 >= 3
    // and so 0.
    _switch_language(_current_locale + 1 >= _supported_locales.size() ? 0 : _current_locale + 1);
}

// The order matters: the settings take the new locale first, then the list with translated text is
// rebuilt, and the signals come last, so that listeners read texts in the new language.
void OptionsMenu::_switch_language(size_t index) {
    _current_locale = index;
    if (!_context.settings) return;
    const std::string& locale = _supported_locales[index];
    // The table and the stored choice, the fonts, then the lists and every open text.
    _context.settings->set_locale(locale);
    _context.settings->set_active_locale(locale, false);
    _fill_fps_items();
    if (_context.events) _context.events->language_changed.emit();
    changed.emit();
}

// ---- the options ------------------------------------------------------------------

double OptionsMenu::sfx_volume() const {
    return _sound ? _sound->sfx_volume() : 0.0;
}
double OptionsMenu::music_volume() const {
    return _sound ? _sound->music_volume() : 0.0;
}
void OptionsMenu::set_sfx_volume(double volume) {
    // Values outside the range are pulled to its ends, so a step up from 0.98 by 0.05 gives 1.0
    // and not 1.03.
    if (_sound) _sound->set_sfx_volume(std::clamp(volume, 0.0, 1.0));
}
void OptionsMenu::set_music_volume(double volume) {
    if (_sound) _sound->set_music_volume(std::clamp(volume, 0.0, 1.0));
}
double OptionsMenu::volume_step(bool mouse_is_active) {
    return mouse_is_active ? MOUSE_VOLUME_STEP : CONTROLLER_VOLUME_STEP;
}

std::string OptionsMenu::player_name() const {
    return _context.profile ? _context.profile->player_name() : std::string();
}
void OptionsMenu::set_player_name(std::string name) {
    if (_context.profile) _context.profile->set_player_name(std::move(name));
}
std::string OptionsMenu::name_override() const {
    return _context.settings ? _context.settings->values().name_override : std::string();
}
void OptionsMenu::set_name_override(std::string name) {
    // Changes the settings at once; the server hears of it in leave(), not at each edit.
    if (_context.settings) _context.settings->set_name_override(std::move(name));
}

bool OptionsMenu::background_blur() const {
    return _context.settings && _context.settings->values().background_blur_enabled;
}
void OptionsMenu::set_background_blur(bool on) {
    if (_context.settings) _context.settings->set_background_blur_enabled(on);
}
bool OptionsMenu::unspent_resources_warning() const {
    return _context.settings && _context.settings->values().unspent_resources_warning_enabled;
}
void OptionsMenu::set_unspent_resources_warning(bool on) {
    if (_context.settings) _context.settings->set_unspent_resources_warning_enabled(on);
}
bool OptionsMenu::discord_post() const {
    return _context.settings && _context.settings->values().discord_post_enabled;
}
void OptionsMenu::set_discord_post(bool on) {
    if (_context.settings) _context.settings->set_discord_post_enabled(on);
}
bool OptionsMenu::fullscreen() const {
    return _context.settings && _context.settings->values().fullscreen_enabled;
}
void OptionsMenu::set_fullscreen(bool on) {
    if (!_context.settings) return;
    _context.settings->set_fullscreen_enabled(on);
    // Tells the screen to ask again for visible() and enabled(), as the window size row depends on
    // this value.
    changed.emit();
}
bool OptionsMenu::anonymous_opponents() const {
    return _context.settings && _context.settings->values().anonymous_opponents_enabled;
}
void OptionsMenu::set_anonymous_opponents(bool on) {
    if (_context.settings) _context.settings->set_anonymous_opponents_enabled(on);
}
bool OptionsMenu::screen_shake() const {
    return _context.settings && _context.settings->values().screen_shake;
}
void OptionsMenu::set_screen_shake(bool on) {
    if (_context.settings) _context.settings->set_screen_shake(on);
}
int OptionsMenu::controller_sensitivity() const {
    return _context.settings ? _context.settings->values().controller_sensitivity : 0;
}
void OptionsMenu::set_controller_sensitivity(int pixels_per_second) {
    if (_context.settings) _context.settings->set_controller_sensitivity(pixels_per_second);
}
double OptionsMenu::tooltip_snap_duration() const {
    return _context.settings ? _context.settings->values().tooltip_snap_duration : 0.0;
}
void OptionsMenu::set_tooltip_snap_duration(double seconds) {
    if (_context.settings) _context.settings->set_tooltip_snap_duration(seconds);
}

size_t OptionsMenu::selected_window_size() const {
    // Without settings there is no stored choice, and the second size stands in for it.
    if (!_context.settings) return 1;
    return static_cast<size_t>(
        std::clamp(_context.settings->values().window_size_index, 0, Settings::WINDOW_SIZE_COUNT - 1));
}
void OptionsMenu::choose_window_size(size_t index) {
    // The call is refused in fullscreen even if the row is still on screen.
    if (!_context.settings || index >= _window_sizes.size() || !enabled(Row::WINDOW_SIZE)) return;
    _context.settings->set_window_size_index(_window_sizes[index].id);
}

// Rebuilt after a language switch because "Max" is translated. The order stays the same, so an
// index held by the screen remains valid.
void OptionsMenu::_fill_fps_items() {
    _fps_items.clear();
    for (int limit : FPS_LIMITS) _fps_items.push_back({std::to_string(limit), limit});
    // The id 0 stands for no limit and is what gets stored when this item is chosen.
    _fps_items.push_back({_context.translate("Max"), 0});
}
size_t OptionsMenu::selected_fps_item() const {
    const int stored = _context.settings ? _context.settings->values().fps_limit : 0;
    for (size_t i = 0; i < _fps_items.size(); ++i) {
        if (_fps_items[i].id == stored) return i;
    }
    // A stored limit that is not in the list shows as the last item, "Max"; the stored value
    // itself is left alone.
    return _fps_items.size() - 1;
}
void OptionsMenu::choose_fps_item(size_t index) {
    if (!_context.settings || index >= _fps_items.size()) return;
    _context.settings->set_fps_limit(_fps_items[index].id);
}

// Turns a stick's deflection into pixels for one frame of `delta` seconds, using the controller
// sensitivity as pixels per second. Full deflection at 900 over 0.0165 seconds gives 14.85, which
// the cast cuts to 14; the opposite direction gives -14. Movement below one pixel becomes 0 and is
// not carried to the next frame.
int OptionsMenu::scroll_pixels(double deflection, double delta) const {
    if (std::abs(deflection) <= SCROLL_DEAD_ZONE) return 0;
    return static_cast<int>(deflection * controller_sensitivity() * delta);
}

// Both files are written before the signal, so a listener that destroys this menu does so with
// everything saved.
void OptionsMenu::back() {
    if (_context.settings) _context.settings->save_to_file();
    if (_context.profile) _context.profile->save_to_file();
    back_pressed.emit();
}

void OptionsMenu::leave() {
    // The flag makes a second call harmless, as when the menu is left explicitly and then
    // destroyed.
    if (_left) return;
    _left = true;
    if (!_context.settings || !_context.online || !_context.platform) return;
    // The value at the end counts, not the edits: changing the name and then restoring it sends
    // nothing.
    if (_context.settings->values().name_override == _override_name_at_start) return;
    // The local settings are saved already; the server reports its own failure.
    _context.online->send_player_update(_context.platform->get_player_id());
}

}  // namespace game
