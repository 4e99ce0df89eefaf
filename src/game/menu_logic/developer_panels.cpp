/*
 * Carries out the menu's developer actions, each behind a check of the debug flag or a named build
 * feature that leaves everything untouched when it fails. What passes changes the profile, run,
 * platform or settings reached through the context, and the presenter shows the outcome where
 * there is one to show. Profile, platform, settings and both tutorial hooks may be missing; the
 * step that needs one is then skipped.
 */
#include "game/menu_logic/developer_panels.h"

#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"

namespace game {

DeveloperPanels::DeveloperPanels(const MenuContext& context, DeveloperPanelsPresenter& presenter,
                                 TutorialReset tutorial)
    : _context(context), _presenter(presenter), _tutorial(std::move(tutorial)) {}

bool DeveloperPanels::has_cheat_panel() const {
    return _context.debug_build || _context.game.features().has("cheats_enabled");
}

void DeveloperPanels::toggle_cheats() {
    if (!has_cheat_panel()) return;
    _cheats_visible = !_cheats_visible;
    _presenter.refresh_developer_panels();
}

void DeveloperPanels::grant_unlock_key() {
    if (!has_cheat_panel() || !_context.profile) return;
    _context.profile->set_unlocks(_context.profile->unlocks() + 1);
    _context.profile->save_to_file();
}

void DeveloperPanels::set_controls_shown(bool shown) {
    // Asking for the state already shown returns early, so the presenter redraws only on a real
    // change.
    if (!has_debug_panel() || shown == _controls_shown) return;
    _controls_shown = shown;
    _presenter.refresh_developer_panels();
}

void DeveloperPanels::start_at_round(int round) {
    if (!has_debug_panel()) return;
    // The profile's before-run markers stay: this is no new game of the player's.
    _context.game.run().set_start_round(_context.debug_build ? round : 1);
    _presenter.open_deck_menu();
}

void DeveloperPanels::reset_stats_and_achievements() {
    if (!has_debug_panel() || !_context.platform) return;
    _context.platform->reset_stats_and_achievements();
}

void DeveloperPanels::reset_state() {
    const BuildFeatures& features = _context.game.features();
    // This branch is tested before the kiosk one and returns: a debug build that also has
    // "vandrel" clears only the finished tutorial and keeps its progress and settings.
    if (_context.debug_build || features.has("dev_server")) {
        if (_tutorial.clear_finished) _tutorial.clear_finished();
        _presenter.show_timed_label(_context.translate("Tutorial reset"), LABEL_SECONDS);
        return;
    }
    if (!features.has("vandrel")) return;
    // The trade-fair kiosk: every visitor starts as a new player, in English.
    if (_context.profile) {
        _context.profile->reset_progress();
        _context.profile->save_to_file();
    }
    if (_tutorial.reset_all) _tutorial.reset_all();
    if (_context.settings) {
        _context.settings->set_tutorials_visible(true);
        _context.settings->set_locale("en");
        _context.settings->set_active_locale("en");
        _context.settings->save_to_file();
    }
    _presenter.show_timed_label(_context.translate("State reset"), LABEL_SECONDS);
}

}  // namespace game
