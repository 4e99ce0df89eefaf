#pragma once
// The makers' tools on the main menu: the cheat panel (one unlock key a press),
// shown by "toggle_cheats" in debug and cheat builds, and the debug panel of
// debug builds, whose toggle folds away its controls (start at a round, reset
// statistics and achievements). Also the "reset_state" action.

#include <functional>
#include <string>

#include "game/menu_logic/menu_context.h"

namespace game {

class DeveloperPanelsPresenter;

class DeveloperPanels {
public:
    static constexpr double LABEL_SECONDS = 2.0;

    // What resetting needs of the tutorials; a hook left empty is skipped.
    struct TutorialReset {
        // Clears has_finished_tutorial.
        std::function<void()> clear_finished;
        // The kiosk's reset: the tutorial file deleted, its flags cleared, its list built again and saved.
        std::function<void()> reset_all;
    };

    DeveloperPanels(const MenuContext& context, DeveloperPanelsPresenter& presenter, TutorialReset tutorial = {});

    // Debug builds and builds with "cheats_enabled".
    bool has_cheat_panel() const;
    bool cheat_panel_visible() const { return _cheats_visible; }
    // The input action "toggle_cheats" was released.
    void toggle_cheats();
    // The cheat panel's button: one more unlock key, saved.
    void grant_unlock_key();

    bool has_debug_panel() const { return _context.debug_build; }
    bool controls_shown() const { return _controls_shown; }
    void set_controls_shown(bool shown);

    // "Start at round": the round in debug builds, 1 in others; then the deck menu.
    void start_at_round(int round);
    void reset_stats_and_achievements();
    // The input action "reset_state" was released.
    void reset_state();

private:
    MenuContext _context;
    DeveloperPanelsPresenter& _presenter;
    TutorialReset _tutorial;
    bool _cheats_visible = false;
    bool _controls_shown = false;
};

class DeveloperPanelsPresenter {
public:
    virtual ~DeveloperPanelsPresenter() = default;
    // The panels' visibility or the folded state changed.
    virtual void refresh_developer_panels() = 0;
    virtual void open_deck_menu() = 0;
    // A short notice in the interface style "InGameLabel", gone after `seconds`.
    virtual void show_timed_label(const std::string& text, double seconds) = 0;
};

}  // namespace game
